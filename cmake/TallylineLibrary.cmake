# Every library of the tree is made by tallyline_add_library:
#
# tallyline_add_library(<target> [INTERFACE] [AUTOMOC] <source>...)
#
# A static library, or a header-only one with INTERFACE, always with its alias (the first
# "_" of the name becomes "::": tallyline_table_input is tallyline::table_input,
# tallydesk_host_common is tallydesk::host_common) and with the tree's `src` folder as its
# include folder. AUTOMOC is for the libraries that define Qt objects. What holds for every
# target is set once in the top-level CMakeLists.txt instead: the language standard,
# position-independent code and the warnings.
function(tallyline_add_library target)
  cmake_parse_arguments(ARG "INTERFACE;AUTOMOC" "" "" ${ARGN})
  string(FIND ${target} "_" underscore)
  string(SUBSTRING ${target} 0 ${underscore} prefix)
  math(EXPR rest "${underscore} + 1")
  string(SUBSTRING ${target} ${rest} -1 name)
  set(alias ${prefix}::${name})
  if(ARG_INTERFACE)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  else()
    add_library(${target} STATIC ${ARG_UNPARSED_ARGUMENTS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  endif()
  add_library(${alias} ALIAS ${target})
  if(ARG_AUTOMOC)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
endfunction()
