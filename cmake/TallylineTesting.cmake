find_package(GTest REQUIRED)
include(GoogleTest)

# tallyline_add_test(name SOURCES a.cpp b.cpp LIBS lib...)
# One test executable, linked against GoogleTest's main and discovered by CTest.
function(tallyline_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TALLYLINE_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
