# Formats each manual page as man does and fails on any warning of the formatter.
#   cmake -D GROFF=<groff> -D PAGES=<page;...> -P check_pages.cmake
foreach(page IN LISTS PAGES)
  if(NOT EXISTS ${page})
    message(FATAL_ERROR "${page} has not been built")
  endif()
  execute_process(COMMAND ${GROFF} -man -ww -z -Tutf8 ${page} RESULT_VARIABLE status ERROR_VARIABLE warnings)
  if(NOT status EQUAL 0 OR warnings)
    message(FATAL_ERROR "${page}: ${warnings}")
  endif()
  message(STATUS "${page}: no warnings")
endforeach()
