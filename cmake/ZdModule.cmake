# One static library per module: every .cpp, .h, .inc (data included by a .cpp) and .qrc in the module's folder (not
# its subfolders but those DIRS names) belongs to it.
#   zd_add_module(<target> [DIRS <subfolders...>] [DEPS <targets...>])
function(zd_add_module target)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(patterns)
  foreach(dir . ${ARG_DIRS})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h
                         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.inc ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  zd_precompile_headers(${target})
endfunction()

# The Qt and standard headers that nearly every file includes are parsed once per target, not once
# per file: most of a file's compile time is spent in them. The widget headers only for a target
# that links QtWidgets, the test framework's only for tests.
option(ZD_PRECOMPILE_HEADERS "Precompile the common Qt and standard headers of each target" ON)
set(_zd_pch_core <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash>
    <QtCore/QByteArray> <QtCore/QPointer> <QtCore/QFuture>
    <algorithm> <chrono> <functional> <memory> <optional> <stdexcept> <string> <vector>)
set(_zd_pch_widgets <QtGui/QColor> <QtGui/QPainter> <QtGui/QPainterPath> <QtWidgets/QWidget> <QtWidgets/QBoxLayout>)
set(_zd_pch_tests <gtest/gtest.h> <gmock/gmock.h> <QtTest/QTest>)

# Whether <target> links QtWidgets, directly or through the targets it links.
function(_zd_links_widgets target out)
  set(pending ${target})
  set(seen)
  set(found FALSE)
  while(pending)
    list(POP_FRONT pending item)
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    if(item STREQUAL "Qt6::Widgets")
      set(found TRUE)
      break()
    endif()
    get_target_property(imported ${item} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(links ${item} LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

#   zd_precompile_headers(<target> [TESTS])
function(zd_precompile_headers target)
  if(NOT ZD_PRECOMPILE_HEADERS)
    return()
  endif()
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  set(headers ${_zd_pch_core})
  _zd_links_widgets(${target} widgets)
  if(widgets)
    list(APPEND headers ${_zd_pch_widgets})
  endif()
  if(ARG_TESTS)
    list(APPEND headers ${_zd_pch_tests})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# What every test runs with: the offscreen platform and the sanitizers' settings. The sanitizers
# name the source lines of a report through llvm-symbolizer, which Debian installs under its
# versioned name only.
find_program(ZD_LLVM_SYMBOLIZER NAMES llvm-symbolizer-16 llvm-symbolizer)
set(ZD_TEST_ENVIRONMENT QT_QPA_PLATFORM=offscreen
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
if(ZD_LLVM_SYMBOLIZER)
  list(APPEND ZD_TEST_ENVIRONMENT ASAN_OPTIONS=external_symbolizer_path=${ZD_LLVM_SYMBOLIZER})
endif()

# One test program per folder of tests: every .cpp in it, linked with GoogleTest's main
# unless the folder brings its own main.cpp. Tests run under the offscreen platform.
#   zd_add_tests(<target> [DEPS <targets...>])
function(zd_add_tests target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock Qt6::Test)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  zd_precompile_headers(${target} TESTS)
  target_compile_definitions(${target} PRIVATE
    ZD_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ZD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZD_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      TIMEOUT 120
      ENVIRONMENT "${ZD_TEST_ENVIRONMENT}")
endfunction()
