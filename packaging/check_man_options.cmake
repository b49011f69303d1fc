# Checks that a manual page names every option its program's --help lists (and, with SUBCOMMANDS,
# every option of each "PROGRAM SUB --help").
#   cmake -DPROGRAM=path -DMAN=page.1 [-DSUBCOMMANDS=a;b] -P check_man_options.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${MAN}" page)
string(REPLACE "\\-" "-" page "${page}")
string(REGEX REPLACE "\\\\f[BIRP]" "" page "${page}")
set(missing "")
set(seen 0)
foreach(sub "" ${SUBCOMMANDS})
  execute_process(COMMAND "${PROGRAM}" ${sub} --help
                  OUTPUT_VARIABLE help ERROR_VARIABLE help_err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${sub} --help failed (${rc}): ${help_err}")
  endif()
  # An option starts a word, or follows "[", "|" or ",": "-h,--help", "[--home DIR]". Brackets and
  # semicolons would split CMake's lists, so they become spaces first.
  string(REGEX REPLACE "[][;|]" " " help "${help}")
  string(REGEX MATCHALL "(^|[ \t\n,])--?[A-Za-z][-A-Za-z0-9]*" found "${help}")
  foreach(option IN LISTS found)
    string(REGEX REPLACE "^[ \t\n,]" "" option "${option}")
    math(EXPR seen "${seen} + 1")
    # Named in the page as a word of its own (not only as the start of a longer option).
    if(NOT page MATCHES "(^|[^-A-Za-z0-9])${option}([^-A-Za-z0-9]|$)")
      list(APPEND missing "${sub} ${option}")
    endif()
  endforeach()
endforeach()
if(seen EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help lists no option")
endif()
if(missing)
  list(REMOVE_DUPLICATES missing)
  list(JOIN missing ", " text)
  message(FATAL_ERROR "${MAN} does not name: ${text}")
endif()
