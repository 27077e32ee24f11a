# Runs the game once with a script and checks how it ended.
#   cmake -DGAME=... -DSCRIPT=... -DWORK_DIR=... -DEXPECT_EXIT=N [-DWINDOWED=ON] [-DSIZE=WxH]
#         [-DEXPECT_OUTPUT=regex] [-DEXPECT_PNG=file] -P RunGame.cmake
# The run uses a fresh data directory under WORK_DIR (saves from an earlier run must not leak in), WORK_DIR
# as its working directory and a copy of the script in WORK_DIR, so the script's relative outputs land there.
foreach(required GAME SCRIPT WORK_DIR EXPECT_EXIT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "RunGame.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
get_filename_component(script_name "${SCRIPT}" NAME)
file(COPY "${SCRIPT}" DESTINATION "${WORK_DIR}")
set(args --seed 7 --data-dir "${WORK_DIR}/data" --script "${WORK_DIR}/${script_name}")
if(WINDOWED)
  list(APPEND args --size "${SIZE}")
else()
  list(PREPEND args --headless)
endif()

execute_process(COMMAND "${GAME}" ${args}
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${GAME} ${args}\n${out}")

if(NOT exit_code STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "exit code ${exit_code}, expected ${EXPECT_EXIT}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT out MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "the output does not match: ${EXPECT_OUTPUT}")
endif()

if(DEFINED EXPECT_PNG)
  set(png "${WORK_DIR}/${EXPECT_PNG}")
  if(NOT EXISTS "${png}")
    message(FATAL_ERROR "no screenshot at ${png}")
  endif()
  # The signature, then the IHDR chunk: width and height as big-endian 32-bit numbers at bytes 16..23.
  file(READ "${png}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${png} is not a PNG (starts ${signature})")
  endif()
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT "${width}x${height}" STREQUAL "${SIZE}")
    message(FATAL_ERROR "${png} is ${width}x${height}, expected ${SIZE}")
  endif()
endif()
