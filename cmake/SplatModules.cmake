# Helpers shared by every module's CMakeLists.txt.

# Adds every folder below ROOT that has a CMakeLists.txt of its own.
function(splat_add_leaf_dirs ROOT)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${ROOT}/*/CMakeLists.txt" "${CMAKE_SOURCE_DIR}/${ROOT}/CMakeLists.txt")
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(dir "${list_file}" DIRECTORY)
    add_subdirectory("${dir}")
  endforeach()
endfunction()

# splat_module(NAME [DEPS targets...] [PUBLIC_LIBS libs...])
# A static library made of every .cpp in the calling folder. Headers are included from the repo root
# ("engine/core/Vector3.h").
function(splat_module NAME)
  cmake_parse_arguments(M "" "" "DEPS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${NAME} STATIC ${sources})
    target_include_directories(${NAME} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${NAME} PUBLIC ${M_DEPS} ${M_PUBLIC_LIBS} PRIVATE ${M_PRIVATE_LIBS})
  else()
    add_library(${NAME} INTERFACE)
    target_include_directories(${NAME} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${NAME} INTERFACE ${M_DEPS} ${M_PUBLIC_LIBS})
  endif()
endfunction()

# splat_test(NAME [SOURCES files...] DEPS targets...)
# A GoogleTest program of every .cpp in the calling folder, registered with ctest.
function(splat_test NAME)
  cmake_parse_arguments(T "" "" "DEPS;SOURCES;LABELS" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB T_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_executable(${NAME} ${T_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(properties ENVIRONMENT "SPLAT_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content")
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()

# splat_bench(NAME DEPS targets...): a Google Benchmark program of every .cpp in the calling folder.
function(splat_bench NAME)
  cmake_parse_arguments(B "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT B_SOURCES)
    file(GLOB B_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_executable(${NAME} ${B_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
