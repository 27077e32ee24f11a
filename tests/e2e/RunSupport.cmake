# Shared steps of the end-to-end drivers (included by RunGame, RunCommand, CompareTraces, RunWithPixels).

# splat_run(EXIT_VAR OUT_VAR DIR program args...): runs a program in DIR, echoes the command and what it
# printed (stdout and stderr together), and hands back the exit code and the output.
function(splat_run exit_var out_var dir)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${dir}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REPLACE ";" " " command "${ARGN}")
  message("${command}\n${out}")
  set(${exit_var} "${code}" PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# splat_expect_exit(CODE EXPECTED [WHAT]): fails the test when a run ended otherwise.
function(splat_expect_exit code expected)
  if(NOT code STREQUAL "${expected}")
    message(FATAL_ERROR "${ARGN} exit code ${code}, expected ${expected}")
  endif()
endfunction()

# splat_copy_script(SCRIPT DIR OUT_VAR): the script copied into DIR (its relative outputs land there).
function(splat_copy_script script dir out_var)
  get_filename_component(name "${script}" NAME)
  file(COPY "${script}" DESTINATION "${dir}")
  set(${out_var} "${dir}/${name}" PARENT_SCOPE)
endfunction()
