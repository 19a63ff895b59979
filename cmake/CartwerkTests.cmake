# cartwerk_add_test: the one way a test comes into the build, so that every
# test of a kind is built, labelled, timed and run alike.
#
#   cartwerk_add_test(NAME name KIND core|texts|ui|cli|fault|command
#                     [SOURCES file...] [LINK target...] [DEFINES definition...]
#                     [CASES case...] [COMMAND word...] [PROPERTIES property value...]
#                     [HELPER])
#
# KIND says what the program is and what it gets:
#   core, texts  a GoogleTest program on the core (or the texts) alone; each
#                of its tests is a CTest test of its own name.
#   ui           a QtTest program of the real windows (the window test kit).
#   cli          a QtTest program that runs the real cartwerk-cli.
#   fault        a QtTest program of fault cases: each of CASES is a CTest
#                test faults.<case> that runs the program on that case alone,
#                so that a case that cannot run here shows as not run, with
#                its reason, instead of passing.
#   command      no program of its own: COMMAND is run (a script, a tool).
# Every program is labelled with its kind (ctest -L fault), starts in a
# scratch home of its own (XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME
# in a directory removed at its end, so that no test reads or changes what
# the user's own program keeps), and runs on Qt's offscreen platform when it
# shows windows. cli and fault programs know the command line's path as
# CARTWERK_CLI (and its version as CARTWERK_VERSION) and are built after it.
# LINK adds libraries (cartwerk_ui_test_support for the windows), DEFINES
# compile definitions, PROPERTIES test properties. HELPER builds the program
# as a test of its kind is built but adds no test: a program a test runs.
include_guard(GLOBAL)

# Made at the start of every test program, before main.
add_library(cartwerk_test_scratch_home OBJECT ${PROJECT_SOURCE_DIR}/testkit/ScratchHome.cpp)
target_link_libraries(cartwerk_test_scratch_home PRIVATE cartwerk_options)

function(cartwerk_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 test "HELPER" "NAME;KIND" "SOURCES;LINK;DEFINES;CASES;COMMAND;PROPERTIES")
  if(NOT test_NAME OR NOT test_KIND MATCHES "^(core|texts|ui|cli|fault|command)$")
    message(FATAL_ERROR "cartwerk_add_test: a NAME and a KIND of core, texts, ui, cli, fault or command")
  endif()
  set(name ${test_NAME})
  if(test_KIND STREQUAL "command")
    add_test(NAME ${name} COMMAND ${test_COMMAND})
    set_tests_properties(${name} PROPERTIES LABELS command ${test_PROPERTIES})
    return()
  endif()

  add_executable(${name} ${test_SOURCES} $<TARGET_OBJECTS:cartwerk_test_scratch_home>)
  target_link_libraries(${name} PRIVATE cartwerk_testkit cartwerk_options ${test_LINK})
  target_compile_definitions(${name} PRIVATE ${test_DEFINES})
  if(test_KIND STREQUAL "core")
    target_link_libraries(${name} PRIVATE cartwerk_core GTest::gtest_main)
  elseif(test_KIND STREQUAL "texts")
    target_link_libraries(${name} PRIVATE cartwerk_texts GTest::gtest_main)
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    if(test_KIND STREQUAL "ui")
      target_link_libraries(${name} PRIVATE cartwerk_ui_test_support)
    else()
      target_link_libraries(${name} PRIVATE cartwerk_core cartwerk_texts Qt6::Core Qt6::Test)
      target_compile_definitions(${name} PRIVATE CARTWERK_CLI="$<TARGET_FILE:cartwerk-cli>"
                                                 CARTWERK_VERSION="${PROJECT_VERSION}")
      add_dependencies(${name} cartwerk-cli)
    endif()
  endif()
  if(test_HELPER)
    return()
  endif()

  set(environment "")
  if(test_KIND MATCHES "^(ui|fault)$" OR "cartwerk_ui_test_support" IN_LIST test_LINK)
    set(environment ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(test_KIND MATCHES "^(core|texts)$")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${test_KIND} ${test_PROPERTIES})
  elseif(test_KIND STREQUAL "fault")
    if(NOT test_CASES)
      message(FATAL_ERROR "cartwerk_add_test: the fault program ${name} lists no CASES")
    endif()
    foreach(case IN LISTS test_CASES)
      add_test(NAME faults.${case} COMMAND ${name} ${case})
      set_tests_properties(faults.${case} PROPERTIES LABELS fault TIMEOUT 300 ${environment}
                           SKIP_REGULAR_EXPRESSION "SKIP   : " ${test_PROPERTIES})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS ${test_KIND} TIMEOUT 300 ${environment} ${test_PROPERTIES})
  endif()
endfunction()
