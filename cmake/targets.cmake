# One CMake target per folder: the folder's *.cpp form the library, tests/*.cpp one test program.

include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" MP_LINKER_PACKS_RELATIVE_RELOCS)
set(MP_DYNAMIC_APART_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/dynamic_apart.ld)
check_linker_flag(CXX "LINKER:-T,${MP_DYNAMIC_APART_SCRIPT}" MP_LINKER_TAKES_DYNAMIC_APART)

# mp_quick_load(TARGET): links TARGET, a program or a library every command loads, with its relative
# relocations packed (DT_RELR) where the linker can: the loader then reads a few pages of them
# instead of half a megabyte. Code and data nothing reaches are left out (every function and object
# is compiled into a section of its own): fewer pages to map, relocate and fault in. The relocated
# read-only data lies apart from the dynamic section the loader reads first (dynamic_apart.ld), so
# each of its pages is written once as a first touch, and the range the loader then makes read-only
# is long enough for the kernel to flush its translations at once rather than page by page.
function(mp_quick_load target)
  if(MP_LINKER_PACKS_RELATIVE_RELOCS)
    target_link_options(${target} PRIVATE LINKER:-z,pack-relative-relocs)
  endif()
  if(MP_LINKER_TAKES_DYNAMIC_APART)
    target_link_options(${target} PRIVATE LINKER:-T,${MP_DYNAMIC_APART_SCRIPT})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${MP_DYNAMIC_APART_SCRIPT})
  endif()
  target_link_options(${target} PRIVATE LINKER:--gc-sections)
endfunction()

# mp_direct_system_libraries(TARGET): the program TARGET finds the C library and its companions
# in the compiler's own folder for them (DT_RUNPATH) before it asks the loader's cache. Reading the
# cache maps it and unmaps it again, and the unmapping flushes the TLB page by page: about 0.7 ms
# of a short command on a paravirtualised machine. A library not in that folder is still found
# through the cache, and LD_LIBRARY_PATH still comes first.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libc.so.6
                OUTPUT_VARIABLE MP_LIBC_FILE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(IS_ABSOLUTE "${MP_LIBC_FILE}" AND EXISTS "${MP_LIBC_FILE}")
  get_filename_component(MP_SYSTEM_LIBRARY_DIR "${MP_LIBC_FILE}" DIRECTORY)
  get_filename_component(MP_SYSTEM_LIBRARY_DIR "${MP_SYSTEM_LIBRARY_DIR}" REALPATH)
endif()
function(mp_direct_system_libraries target)
  if(MP_SYSTEM_LIBRARY_DIR)
    target_link_options(${target} PRIVATE LINKER:--enable-new-dtags,-rpath,${MP_SYSTEM_LIBRARY_DIR})
  endif()
endfunction()

# mp_own_runtime(TARGET): links the C++ standard library into TARGET, tarvik or a plug-in without
# windows: a command then neither loads libstdc++.so nor binds its thousands of symbols (about a
# tenth of a short command). Each module keeps a copy of its own, hidden in it; all share the C
# heap (operator new is malloc) and the unwinder (libgcc_s stays shared), so strings, streams and
# exceptions of the one compiler still pass between them. The builds with windows link Qt, which
# brings the shared library anyway. Sanitizer builds keep it shared: the sanitizers replace its
# operator new.
function(mp_own_runtime target)
  if(NOT MP_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++)
  endif()
endfunction()

# mp_library(NAME [DEPS ...]): static library from the .cpp files of the current folder.
function(mp_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# mp_tests(NAME [DEPS ...]): test program NAME from tests/*.cpp, registered with CTest.
function(mp_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE MP_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()

# mp_plugin(NAME CORE DEPS ...): a plug-in library NAME (libNAME.so) that exports only create_object
# (from create_object.cpp); every other .cpp of the folder forms the static library CORE, which the
# plug-in and the tests link. tarvik loads the plug-ins it finds in "Plugins" beside it. The plug-in
# links no window toolkit: its build with windows (mp_plugin_windows) is loaded when the host runs one.
function(mp_plugin name core)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM core_sources ${CMAKE_CURRENT_SOURCE_DIR}/create_object.cpp)
  add_library(${core} STATIC ${core_sources})
  target_include_directories(${core} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${core} PUBLIC ${ARG_DEPS})

  add_library(${name} SHARED ${CMAKE_CURRENT_SOURCE_DIR}/create_object.cpp
              ${PROJECT_SOURCE_DIR}/cmake/plugin_pure_virtual.cpp)
  target_link_libraries(${name} PRIVATE ${core})
  # Hidden visibility leaves the standard library's template instances exported; the map keeps
  # them local too.
  set(map ${PROJECT_SOURCE_DIR}/cmake/plugin_exports.map)
  target_link_options(${name} PRIVATE LINKER:--version-script=${map})
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${map})
  mp_quick_load(${name})
  mp_own_runtime(${name})
  if(TARGET tarvik)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:tarvik>/Plugins)
  endif()
endfunction()

# mp_plugin_windows(NAME DEPS ...): target NAME_window_build, the build with windows of plug-in
# NAME: Plugins/windows/libNAME_windows.so from module/create_windows_object.cpp and DEPS, exporting
# only create_windows_object (base/tapi/window_build.h). Building NAME builds it too.
function(mp_plugin_windows name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(target ${name}_window_build)
  add_library(${target} MODULE ${CMAKE_CURRENT_SOURCE_DIR}/module/create_windows_object.cpp)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  set(map ${PROJECT_SOURCE_DIR}/cmake/plugin_windows_exports.map)
  target_link_options(${target} PRIVATE LINKER:--version-script=${map})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name}_windows LINK_DEPENDS ${map}
                        LIBRARY_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:${name}>/windows)
  mp_quick_load(${target})
  add_dependencies(${name} ${target})
endfunction()
