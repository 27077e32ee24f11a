# Runs a windowed script that writes before.png and hit.png beside itself, then checks the pixels of the
# two with the PNG statistics program.
#   cmake -DGAME=... -DSTATS=... -DSCRIPT=... -DWORK_DIR=... -DSTATS_ARGS="a^^b^^..." -P RunWithPixels.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
get_filename_component(script_name "${SCRIPT}" NAME)
file(COPY "${SCRIPT}" DESTINATION "${WORK_DIR}")
set(args --seed 7 --fixed-dt 0.0166667 --size 720x1280 --data-dir "${WORK_DIR}/data"
    --script "${WORK_DIR}/${script_name}")
execute_process(COMMAND "${GAME}" ${args} WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${GAME} ${args}\n${out}")
if(NOT exit_code EQUAL 0)
  message(FATAL_ERROR "exit code ${exit_code}, expected 0")
endif()
string(REPLACE "^^" ";" stats_args "${STATS_ARGS}")
execute_process(COMMAND "${STATS}" "${WORK_DIR}/before.png" "${WORK_DIR}/hit.png" ${stats_args}
  RESULT_VARIABLE stats_code OUTPUT_VARIABLE stats_out ERROR_VARIABLE stats_out)
message("${stats_out}")
if(NOT stats_code EQUAL 0)
  message(FATAL_ERROR "the screenshot after the hit does not show the splat and the HUD")
endif()
