# Runs the game once with arguments and checks how it ended: exit code, output, files it wrote.
#   cmake -DGAME=... -DWORK_DIR=... -DARGS="--a^^b" -DEXPECT_EXIT=N [-DEXPECT_STDOUT=regex]
#         [-DEXPECT_OUTPUT=regex] [-DEXPECT_FILE=name -DEXPECT_FILE_MATCHES="regex^^regex"] -P RunCommand.cmake
# ARGS separates arguments with ^^ ("@WORK@" in one is replaced by WORK_DIR). The run starts in a fresh
# WORK_DIR; output is stdout and stderr together, stdout alone for EXPECT_STDOUT.
foreach(required GAME WORK_DIR EXPECT_EXIT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "RunCommand.cmake needs -D${required}=...")
  endif()
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/RunSupport.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
string(REPLACE "@WORK@" "${WORK_DIR}" args "${ARGS}")
string(REPLACE "^^" ";" args "${args}")

execute_process(COMMAND "${GAME}" ${args} WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE exit_code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
message("${GAME} ${args}\n--- stdout\n${stdout}--- stderr\n${stderr}")
splat_expect_exit("${exit_code}" "${EXPECT_EXIT}")
if(DEFINED EXPECT_STDOUT AND NOT stdout MATCHES "${EXPECT_STDOUT}")
  message(FATAL_ERROR "standard output does not match: ${EXPECT_STDOUT}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT "${stdout}${stderr}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "the output does not match: ${EXPECT_OUTPUT}")
endif()
if(DEFINED EXPECT_FILE)
  set(file "${WORK_DIR}/${EXPECT_FILE}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "no ${file}")
  endif()
  file(READ "${file}" content)
  string(REPLACE "^^" ";" patterns "${EXPECT_FILE_MATCHES}")
  foreach(pattern IN LISTS patterns)
    if(NOT content MATCHES "${pattern}")
      message(FATAL_ERROR "${file} has nothing matching ${pattern}")
    endif()
  endforeach()
endif()
