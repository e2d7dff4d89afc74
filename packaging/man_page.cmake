# Writes a man page from its template and the program's own --version and
# --help, and the --help of every command that help lists, so that a new
# option or command appears in the page with no edit here.
#   cmake -DPROGRAM=build/borvik-cli -DTEMPLATE=borvik-cli.1.in -DOUTPUT=borvik-cli.1 -P man_page.cmake
# In the template: @VERSION@ is the --version line, @SYNOPSIS@ the first
# line of --help without its label ("使い方:"), @USAGE@ the lines after it,
# @COMMANDS@ a subsection with each command's own help.

# Sanitizer builds report leaks of the libraries at exit; they are no
# concern of a page.
set(ENV{ASAN_OPTIONS} detect_leaks=0)

function(run_program out)
  execute_process(COMMAND ${PROGRAM} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    string(JOIN " " words ${ARGN})
    message(FATAL_ERROR "${PROGRAM} ${words} failed (${status})")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text shown as it is: roff's escape character, the minus signs of options,
# and lines that roff would read as requests.
function(roff_literal out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The first line of a help without its label, and the lines after it.
function(split_help help synopsis_out rest_out)
  string(FIND "${help}" "\n" end)
  if(end LESS 0)
    set(first "${help}")
    set(rest "")
  else()
    string(SUBSTRING "${help}" 0 ${end} first)
    math(EXPR rest_start "${end} + 1")
    string(SUBSTRING "${help}" ${rest_start} -1 rest)
  endif()
  string(REGEX REPLACE "^[^:]*: ?" "" first "${first}")
  roff_literal(first "${first}")
  roff_literal(rest "${rest}")
  set(${synopsis_out} "${first}" PARENT_SCOPE)
  set(${rest_out} "${rest}" PARENT_SCOPE)
endfunction()

run_program(VERSION --version)
run_program(help --help)
get_filename_component(name ${PROGRAM} NAME)
split_help("${help}" SYNOPSIS USAGE)

# A command is a word after the program's name at the start of a usage line.
set(COMMANDS "")
string(REGEX MATCHALL "\n  ${name} [a-z][a-z-]*" command_lines "\n${help}")
foreach(line ${command_lines})
  string(REGEX REPLACE ".* " "" command "${line}")
  run_program(command_help ${command} --help)
  split_help("${command_help}" command_synopsis command_rest)
  string(APPEND COMMANDS ".SS ${command}\n.nf\n\\fB${command_synopsis}\\fP\n${command_rest}\n.fi\n")
endforeach()

configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
