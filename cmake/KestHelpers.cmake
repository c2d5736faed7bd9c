# kest_library(NAME [DEPS ...] [SOURCES ...])
#   A static library from the folder's *.cpp (tests and *_main.cpp excluded),
#   or from SOURCES when given. Its tests are the folder's *_test.cpp files,
#   built into one executable NAME_tests and registered with CTest.
function(kest_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES;TEST_DEPS" ${ARGN})
  if(ARG_SOURCES)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER srcs EXCLUDE REGEX "(_test|_main)\\.cpp$")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  kest_library_headers(${name})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    kest_test(${name}_tests SOURCES ${tests} DEPS ${name} ${ARG_TEST_DEPS})
  endif()
endfunction()

# kest_shared_header_flags(TARGET): what a precompiled header shared between targets needs of
# them all: Qt's usage requirements (-fPIC among them) whether the target links Qt or not.
function(kest_shared_header_flags name)
  # Nothing of ours is interposed (static libraries in programs): position-independent code
  # may still inline and call directly.
  target_compile_options(${name} PRIVATE -Winvalid-pch -fPIC -fno-semantic-interposition)
  foreach(qt Qt6::Core Qt6::Gui Qt6::Widgets)
    target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:${qt},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${qt},INTERFACE_COMPILE_DEFINITIONS>)
  endforeach()
  # Code that does not use Qt must not need Qt's library for the version tag its headers add.
  target_compile_definitions(${name} PRIVATE QT_NO_VERSION_TAGGING)
endfunction()

# kest_library_headers(TARGET): a library compiled with the libraries' shared precompiled
# header (the target kest_library_headers).
function(kest_library_headers name)
  kest_shared_header_flags(${name})
  target_precompile_headers(${name} REUSE_FROM kest_library_headers)
endfunction()

# kest_test_flags(TARGET): how every test program is compiled. They all share one
# precompiled header (the target kest_test_headers), used where the flags are the same.
function(kest_test_flags name)
  # Test bodies are compiled for speed of building, not of running: the code under test keeps
  # its optimised build in its libraries. Line tables only, enough for a failure's stack.
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    target_compile_options(${name} PRIVATE -O0 -g1)
  endif()
  kest_shared_header_flags(${name})
  target_compile_definitions(${name} PRIVATE
    KEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KEST_BUILD_DIR="${CMAKE_BINARY_DIR}"
    KEST_PROG_DIR="${KEST_PROG_DIR}"
    KEST_BASE_DIR="${KEST_BASE_DIR}")
endfunction()

# kest_test(NAME SOURCES ... [DEPS ...]): a GoogleTest executable run by CTest.
# Tests run in a scratch folder of their own and see the build's tree folders. A passing
# test's folder below it is removed at its end (KEST_KEEP_SCRATCH keeps it).
# The cases of one program share that folder, so they never run at the same time.
function(kest_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kest_test_scratch GTest::gtest GTest::gtest_main GTest::gmock)
  kest_test_flags(${name})
  target_precompile_headers(${name} REUSE_FROM kest_test_headers)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
  file(MAKE_DIRECTORY ${work})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${work}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RESOURCE_LOCK ${name})
endfunction()

# kest_program(NAME SOURCES ... [DEPS ...] [GUI] [OWN_RUNTIME] [SELF_CONTAINED]): an executable
# placed in the program folder of the installation tree, so it runs in place. OWN_RUNTIME links
# the C++ runtime into a program that loads no C++ library: loading and relocating libstdc++
# costs each start more than some whole engine runs. SELF_CONTAINED links the C library too, for
# an engine started once or twice a client that loads no module: no dynamic loader runs at its
# start, and a shared library its libraries name is linked from its archive or left off.
# Sanitized builds keep the shared runtimes.
function(kest_program name)
  cmake_parse_arguments(ARG "GUI;OWN_RUNTIME;SELF_CONTAINED" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    if(ARG_SELF_CONTAINED)
      # Position-independent: a program linked -static registers its unwind tables, and its
      # first exception sorts every one of them (as many instructions as a whole PDF run).
      target_link_options(${name} PRIVATE -static-pie)
      set_property(TARGET ${name} PROPERTY RULE_LAUNCH_LINK ${CMAKE_SOURCE_DIR}/cmake/link_self_contained.sh)
    elseif(ARG_OWN_RUNTIME)
      target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KEST_PROG_DIR})
  kest_tree_part(${name})
endfunction()

# kest_program_beside_tests(TESTS PROGRAM): a link to PROGRAM in the folder of the test program
# TESTS (when the tests are built), for code that starts PROGRAM from its own program's folder.
function(kest_program_beside_tests tests program)
  if(TARGET ${tests})
    add_dependencies(${tests} ${program})
    add_custom_command(TARGET ${tests} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${program}> $<TARGET_FILE_DIR:${tests}>/${program})
  endif()
endfunction()

# kest_tree_part(TARGET ...): the targets that write into the installation tree. The target
# runnable_tree builds all of them, so a run never starts on a tree with a file missing.
function(kest_tree_part)
  set_property(GLOBAL APPEND PROPERTY KEST_TREE_TARGETS ${ARGN})
endfunction()

# kest_tool(NAME SOURCES ... [DEPS ...]): a build-time tool (compilers, dumps).
function(kest_tool name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endfunction()

# kest_subfolders(): adds every subfolder that has a CMakeLists.txt, one library each.
function(kest_subfolders)
  file(GLOB subdirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(d ${subdirs})
    if(EXISTS ${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()
