# One GoogleTest binary for a test folder: its *_test.cpp and *_support.cpp
# files, with the shared test helpers (tests/common) on the include path and
# the build's library folder as PRT_RESOURCE_DIR; every test runs through
# ctest with the leak checker's suppressions for system libraries (also
# built into the binary, for test discovery: tests/common/leak_check_options.cpp) and a
# time limit, so a hang fails its test instead of the whole run.
#   prt_add_test_binary(NAME LIBRARIES lib... [DEPENDS target...] [DEFINITIONS def...])
find_package(GTest REQUIRED)

function(prt_add_test_binary name)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;DEPENDS;DEFINITIONS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*_support.cpp)
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/common/leak_check_options.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE PRT_RESOURCE_DIR="${CMAKE_LIBRARY_OUTPUT_DIRECTORY}"
    PRT_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/lsan.supp" ${ARG_DEFINITIONS})
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 120 ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
endfunction()
