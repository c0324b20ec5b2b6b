# Writes the manual page of quorbel-cli from the program's own help texts, with help2man:
# the general help makes the page, and each command's help a subsection of COMMANDS.
#   cmake -D HELP2MAN=... -D CLI=<quorbel-cli> -D HELPER=<cli_help.sh> -D WORK=<folder>
#         -D OUTPUT=<page> -P cli_page.cmake
set(program "sh ${HELPER} ${CLI}")
set(summary "list GTA Vice City texture dictionaries and decode their textures")

function(run_help2man output)
  execute_process(
    COMMAND ${HELP2MAN} --no-info --name ${summary} --output ${output} ${ARGN} ${program}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR errors)
    message(FATAL_ERROR "help2man failed for ${CLI}: ${errors}")
  endif()
endfunction()

# The commands, as the general help lists them: a new one comes into the page by itself.
execute_process(COMMAND sh ${HELPER} ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed")
endif()
string(REGEX REPLACE "^.*\nSubcommands:\n" "" listed "${help}")
string(REGEX MATCHALL "(^|\n)  [a-z][a-z-]*  " commands "${listed}")
list(TRANSFORM commands STRIP)

file(MAKE_DIRECTORY ${WORK})
set(section "[COMMANDS]\nEach command prints its own help with \\fB\\-\\-help\\fR.\n")
foreach(command IN LISTS commands)
  run_help2man(${WORK}/${command}.1 --help-option "${command} --help")
  file(STRINGS ${WORK}/${command}.1 lines)
  # Its synopsis names the command; its description, arguments and options follow, without
  # their own headings.
  string(APPEND section ".SS ${command}\n")
  set(part none)
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\.SH SYNOPSIS")
      set(part synopsis)
    elseif(line MATCHES "^\\.SH DESCRIPTION")
      set(part body)
      string(APPEND section ".PP\n")
    elseif(line MATCHES "^\\.S[HS] ")
      # a heading of the command's page ("OPTIONS", "Positionals:") is left out
    elseif(NOT part STREQUAL none)
      string(APPEND section "${line}\n")
    endif()
  endforeach()
endforeach()
string(APPEND section "[SEE ALSO]\n.BR quorbel (1)\n")
file(WRITE ${WORK}/commands.h2m "${section}")

run_help2man(${OUTPUT} --include ${WORK}/commands.h2m)
