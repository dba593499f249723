# Qt 6 for the window targets. Headless targets never link it.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets OpenGL OpenGLWidgets Svg Test)

# Suppressions for leaks that Qt, fontconfig and Mesa keep until exit; the project's own code is
# never suppressed.
set(MP_LSAN_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
# __tls_get_addr is not intercepted: this compiler's sanitizer runtime misreads the thread-local
# blocks that glibc gives dlopen'ed libraries (Mesa, LLVM) from its static reserve, and the leak
# check at exit then crashes. Those libraries' own thread-local data is then not scanned.
set(MP_QT_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0"
    "LSAN_OPTIONS=suppressions=${MP_LSAN_SUPPRESSIONS}:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1"
    "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/xdg-runtime)
file(CHMOD ${CMAKE_BINARY_DIR}/xdg-runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# AUTOUIC takes every include of a "ui_*.h" for a form's uic output, the UI service's header
# (platform/runtime/ui_service.h) too: the files of the current folder that include it are not
# scanned for forms.
macro(mp_skip_autouic_for_ui_service)
  file(GLOB _mp_scanned CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_mp_file IN LISTS _mp_scanned)
    file(STRINGS ${_mp_file} _mp_includes REGEX "#include \"platform/runtime/ui_service.h\"")
    if(_mp_includes)
      set_source_files_properties(${_mp_file} PROPERTIES SKIP_AUTOUIC ON)
    endif()
  endforeach()
endmacro()

# mp_qt_library(NAME [DEPS ...]): static library of window code from the current folder's .cpp,
# .ui and .qrc files, with moc, uic and rcc.
function(mp_qt_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  # uic only where there are forms: it takes every include named ui_*.h (such as
  # platform/runtime/ui_service.h) for a generated form header.
  list(FILTER sources INCLUDE REGEX "\\.ui$")
  if(sources)
    set_target_properties(${name} PROPERTIES AUTOUIC ON)
    mp_skip_autouic_for_ui_service()
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Qt6::Widgets)
endfunction()

# mp_qt_tests(NAME [DEPS ...]): widget test program NAME from tests/*.cpp; GoogleTest with a
# QApplication on the offscreen platform (QTest drives the widgets).
function(mp_qt_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qt_test_main Qt6::Test GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE MP_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
                             EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${MP_QT_TEST_ENVIRONMENT}")
endfunction()

# mp_window_manager_tests(NAME [FILTER gtest-filter]): the widget test program NAME run again as
# NAME_window_manager on a virtual X display of 1366 x 768 with a window manager (Xvfb and openbox,
# cmake/with-window-manager.sh), where tests meet what only a real display shows: the window
# manager places, maximizes and activates the windows, the 3-D view draws through the display's
# OpenGL, the desktop opens folders. Left out where Xvfb, openbox or xprop are missing.
find_program(MP_XVFB Xvfb)
find_program(MP_OPENBOX openbox)
find_program(MP_XPROP xprop)
function(mp_window_manager_tests name)
  cmake_parse_arguments(ARG "" "FILTER" "" ${ARGN})
  if(NOT TARGET ${name} OR NOT (MP_XVFB AND MP_OPENBOX AND MP_XPROP))
    return()
  endif()
  set(filter)
  if(ARG_FILTER)
    set(filter --gtest_filter=${ARG_FILTER})
  endif()
  add_test(NAME ${name}_window_manager
           COMMAND ${PROJECT_SOURCE_DIR}/cmake/with-window-manager.sh $<TARGET_FILE:${name}> --gtest_brief=1 ${filter})
  set(environment ${MP_QT_TEST_ENVIRONMENT})
  list(FILTER environment EXCLUDE REGEX "^(QT_QPA_PLATFORM|ASAN_OPTIONS)=")
  # The X libraries keep blocks to the end whose callers the leak check cannot name; the same
  # tests run offscreen with it.
  list(APPEND environment "QT_QPA_PLATFORM=xcb" "ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0")
  set_tests_properties(${name}_window_manager PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# mp_screenshots(NAME SOURCES ... [DEPS ...]): program NAME that renders windows to PNG files
# (see base/ui/testing/screenshot.h); `scripts/screenshots` builds and runs every one of them.
function(mp_screenshots name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} screenshot_main)
  target_compile_definitions(${name} PRIVATE EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")
  set_property(GLOBAL APPEND PROPERTY MP_SCREENSHOT_PROGRAMS ${name})
endfunction()

# The offscreen platform with a small screen, 1366 x 768, the smallest every dialog must fit: the
# screenshots show the windows on it (grab_window refuses one that does not fit) and the dialogs'
# tests run on it.
set(MP_SMALL_SCREEN_ENVIRONMENT ${MP_QT_TEST_ENVIRONMENT})
list(FILTER MP_SMALL_SCREEN_ENVIRONMENT EXCLUDE REGEX "^QT_QPA_PLATFORM=")
list(APPEND MP_SMALL_SCREEN_ENVIRONMENT
     "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/cmake/offscreen-1366x768.json")

# Called once at the end of the top-level file: target `screenshots` runs every program.
function(mp_screenshots_target)
  get_property(programs GLOBAL PROPERTY MP_SCREENSHOT_PROGRAMS)
  get_filename_component(out ${CMAKE_BINARY_DIR}/../screenshots ABSOLUTE)
  set(commands)
  foreach(p IN LISTS programs)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E env ${MP_SMALL_SCREEN_ENVIRONMENT}
         $<TARGET_FILE:${p}> --out ${out})
  endforeach()
  add_custom_target(screenshots ${commands} DEPENDS ${programs}
                    COMMENT "Rendering windows to ${out}" VERBATIM)
endfunction()
