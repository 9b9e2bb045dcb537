# tallyline_add_qt_test(name SOURCES a.cpp b.cpp LIBS lib...)
# A GoogleTest executable whose main creates a QApplication on the offscreen platform,
# so widget tests run without a display. Discovered by CTest like the other tests.
# Included by every test folder that needs it: Qt's imported targets are visible only
# in the folder that found them.
find_package(Qt6 6.4 REQUIRED COMPONENTS Network Widgets Test)

if(NOT TARGET tallyline_qt_gtest_main)
  add_library(tallyline_qt_gtest_main STATIC ${PROJECT_SOURCE_DIR}/tests/qt_support/qt_gtest_main.cpp)
  target_link_libraries(tallyline_qt_gtest_main PUBLIC Qt6::Widgets Qt6::Test GTest::gmock GTest::gtest)
  target_include_directories(tallyline_qt_gtest_main PUBLIC ${PROJECT_SOURCE_DIR}/tests/qt_support)
endif()

function(tallyline_add_qt_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tallyline_qt_gtest_main)
  target_compile_definitions(${name} PRIVATE
    TALLYLINE_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TALLYLINE_ASSET_ROOT="${PROJECT_SOURCE_DIR}")
  # No test may reach a real keyring or desktop: a keychain call with a display but no
  # unlocked keyring waits for a password prompt forever.
  # One variable per property: a list in one property would be split into separate
  # arguments on the way through test discovery, dropping the second variable.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION "DBUS_SESSION_BUS_ADDRESS=set:disabled:")
endfunction()
