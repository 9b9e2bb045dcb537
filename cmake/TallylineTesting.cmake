# Every test executable is made by tallyline_add_test:
#
# tallyline_add_test(<name>
#   SOURCES <file>...
#   [LIBS <target>...]
#   [QT_APPLICATION Core|Widgets]
#   [LABEL unit|widgets|process|timing]
#   [WHOLE] [LAUNCHER <command>...] [TIMEOUT <seconds>])
#
# QT_APPLICATION runs the cases inside one QCoreApplication or one QApplication (the
# offscreen platform), with AUTOMOC on and the test environment below; without it the
# executable uses GoogleTest's own main. LABEL sorts the tests for `ctest -L` / `-LE`:
#   unit     pure code, no event loop (the default)
#   widgets  builds windows or widgets and draws them (offscreen or under wine)
#   process  starts other programs or libraries laid out by the build
#   timing   measures elapsed time, meaningful only in the optimised build
# WHOLE makes one CTest test of the whole executable instead of one per case, run
# through LAUNCHER if given. A cross build (the Windows host under wine) always does so:
# listing the cases would run each program under the emulator at build time.
include(GoogleTest)

if(CMAKE_CROSSCOMPILING)
  # No MinGW build of GoogleTest is packaged; Debian ships its sources, built here with the
  # cross compiler. They define the same GTest:: names as the native package.
  set(TALLYLINE_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "The GoogleTest sources that a cross build compiles (Debian's googletest package)")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TALLYLINE_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()


function(tallyline_add_test name)
  cmake_parse_arguments(ARG "WHOLE" "QT_APPLICATION;LABEL;TIMEOUT" "SOURCES;LIBS;LAUNCHER" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_LABEL MATCHES "^(unit|widgets|process|timing)$")
    message(FATAL_ERROR "tallyline_add_test(${name}): unknown LABEL ${ARG_LABEL}")
  endif()

  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock)
  target_compile_definitions(${name} PRIVATE TALLYLINE_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")

  set(environment)
  if(ARG_QT_APPLICATION)
    if(NOT ARG_QT_APPLICATION MATCHES "^(Core|Widgets)$")
      message(FATAL_ERROR "tallyline_add_test(${name}): QT_APPLICATION is Core or Widgets")
    endif()
    string(TOLOWER ${ARG_QT_APPLICATION} kind)
    target_link_libraries(${name} PRIVATE tallyline_qt_${kind}_test_main)
    target_compile_definitions(${name} PRIVATE TALLYLINE_ASSET_ROOT="${PROJECT_SOURCE_DIR}")
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    # No test may reach a real keyring or desktop: a keychain call with a display but no
    # unlocked keyring waits for a password prompt forever.
    # One variable per property: a list in one property would be split into separate
    # arguments on the way through test discovery, dropping the second variable.
    set(environment
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      ENVIRONMENT_MODIFICATION "DBUS_SESSION_BUS_ADDRESS=set:disabled:")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()

  if(NOT ARG_TIMEOUT AND CMAKE_CROSSCOMPILING)
    # Only a guard against a hang: a cold wine can take seconds per program start.
    set(ARG_TIMEOUT 600)
  endif()
  set(properties LABELS ${ARG_LABEL} ${environment})
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()

  if(ARG_WHOLE OR CMAKE_CROSSCOMPILING)
    if(ARG_LAUNCHER)
      add_test(NAME ${name} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${name}>)
    else()
      # Named as a target, the program runs through the cross build's emulator (wine).
      add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${name} PROPERTIES ${properties})
  else()
    # The cases are listed when CTest runs rather than after every link, which keeps
    # starting each test program out of the build.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endif()
endfunction()
