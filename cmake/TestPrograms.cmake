# Test programs are built to build quickly, not to run fast: what they test lies in the
# libraries, which keep the build type's optimisation. Their own code is mostly GoogleTest's
# macros, which cost far more to optimise than they would ever gain, and every one of their
# files begins by reading GoogleTest's headers, which one precompiled header, shared by every
# test program, reads once. Included at the end of the top-level CMakeLists.txt, when every
# target exists.
#   QUORBEL_TEST_COMPILE_OPTIONS   the test programs' own options (default -O1 -g0)
set(QUORBEL_TEST_COMPILE_OPTIONS "-O1;-g0" CACHE STRING "Compile options of the test programs")

# The precompiled header's own target. The window tests are built with options of their
# toolkit's that such a header must share (Qt's position-independent code, the Win32
# window's UNICODE and NOMINMAX), so they parse theirs anew.
function(quorbel_add_test_header)
  add_library(quorbel_test_header STATIC ${PROJECT_SOURCE_DIR}/cmake/test_header.cpp)
  target_link_libraries(quorbel_test_header PRIVATE GTest::gtest)
  target_compile_options(quorbel_test_header PRIVATE ${QUORBEL_TEST_COMPILE_OPTIONS})
  target_precompile_headers(quorbel_test_header PRIVATE <gtest/gtest.h> <filesystem> <functional> <string> <vector>)
endfunction()

function(quorbel_tune_test_programs directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(type STREQUAL "EXECUTABLE" AND "${libraries}" MATCHES "GTest::")
      # They come after the build type's flags on the command line, so they win.
      target_compile_options(${target} PRIVATE ${QUORBEL_TEST_COMPILE_OPTIONS})
      if(NOT "${libraries}" MATCHES "Qt6::|quorbel_window|quorbel_win32")
        target_precompile_headers(${target} REUSE_FROM quorbel_test_header)
      endif()
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    quorbel_tune_test_programs(${subdirectory})
  endforeach()
endfunction()

if(QUORBEL_BUILD_TESTS AND NOT MSVC)
  quorbel_add_test_header()
  quorbel_tune_test_programs(${PROJECT_SOURCE_DIR})
endif()
