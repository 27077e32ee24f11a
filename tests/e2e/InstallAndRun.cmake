# Installs the game into a fresh prefix (cmake --install) and runs the installed program: it must find
# the installed content, and the desktop entry and icon must be in place.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstallAndRun.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" --component game
  RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${installed})")
endif()
foreach(file bin/splatduel share/splatduel/content/project.json share/splatduel/content/scenes/Duel.json
             share/applications/splatduel.desktop share/icons/hicolor/256x256/apps/splatduel.png)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
execute_process(COMMAND "${prefix}/bin/splatduel" --headless --frames 30 --data-dir "${WORK_DIR}/data"
  RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT exit_code EQUAL 0)
  message(FATAL_ERROR "the installed game ended with ${exit_code}")
endif()
if(NOT out MATCHES "content from ${prefix}/share/splatduel/content")
  message(FATAL_ERROR "the installed game did not use the installed content")
endif()
