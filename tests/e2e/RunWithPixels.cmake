# Runs a windowed script that writes before.png and hit.png beside itself, then checks the pixels of the
# two with the PNG statistics program.
#   cmake -DGAME=... -DSTATS=... -DSCRIPT=... -DWORK_DIR=... -DSTATS_ARGS="a^^b^^..." -P RunWithPixels.cmake
include("${CMAKE_CURRENT_LIST_DIR}/RunSupport.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
splat_copy_script("${SCRIPT}" "${WORK_DIR}" script)
set(args --seed 7 --fixed-dt 0.0166667 --size 720x1280 --data-dir "${WORK_DIR}/data" --script "${script}")
splat_run(exit_code out "${WORK_DIR}" "${GAME}" ${args})
splat_expect_exit("${exit_code}" 0)
string(REPLACE "^^" ";" stats_args "${STATS_ARGS}")
splat_run(stats_code stats_out "${WORK_DIR}" "${STATS}" "${WORK_DIR}/before.png" "${WORK_DIR}/hit.png" ${stats_args})
if(NOT stats_code EQUAL 0)
  message(FATAL_ERROR "the screenshot after the hit does not show the splat and the HUD")
endif()
