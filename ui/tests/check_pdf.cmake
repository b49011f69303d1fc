# halvo --pdf, --version and --help on a machine without a display: run the staged program with
# DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset and look at the PDF with poppler's tools.
# -DHALVO=... -DHALVO_CLI=... -DSTAGE=... -DFOUR_WALLS_JSON=... -DWORK=...
find_program(PDFINFO pdfinfo REQUIRED)
find_program(PDFTOTEXT pdftotext REQUIRED)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(warehouse ${WORK}/warehouse.hvf)
file(COPY_FILE ${STAGE}/examples/warehouse-makeup-air.hvf ${warehouse})

set(failures 0)
macro(check condition message)
  if(NOT (${condition}))
    message(SEND_ERROR "${message}")
    math(EXPR failures "${failures} + 1")
  endif()
endmacro()

# halvo ARGS..., without a display; sets rc, out, err.
function(halvo)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ${HALVO} ${ARGN}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE r OUTPUT_VARIABLE o ERROR_VARIABLE e)
  set(rc ${r} PARENT_SCOPE)
  set(out "${o}" PARENT_SCOPE)
  set(err "${e}" PARENT_SCOPE)
endfunction()

function(pages pdf)
  execute_process(COMMAND ${PDFINFO} ${pdf} OUTPUT_VARIABLE info)
  string(REGEX MATCH "Pages: +([0-9]+)" _ "${info}")
  set(count "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

function(page_text pdf page)
  execute_process(COMMAND ${PDFTOTEXT} -layout -f ${page} -l ${page} ${pdf} - OUTPUT_VARIABLE t)
  set(text "${t}" PARENT_SCOPE)
endfunction()

# What halvo-cli says of the same project: the total energy and the simple payback texts.
function(cli_figures months)
  execute_process(COMMAND ${HALVO_CLI} simulate --months ${months} ${warehouse}
                  OUTPUT_VARIABLE o RESULT_VARIABLE r)
  string(REGEX MATCH "\n  Total +[0-9.]+ +([0-9.]+)" _ "${o}")
  set(energy "${CMAKE_MATCH_1}" PARENT_SCOPE)
  string(REGEX MATCH "Simple Payback \\(yrs\\) +([^\n]+)" _ "${o}")
  string(STRIP "${CMAKE_MATCH_1}" payback)
  set(payback "${payback}" PARENT_SCOPE)
endfunction()

# The warehouse example: three pages, the title and the Annual Results page's payback on page 1.
halvo(--pdf report.pdf warehouse.hvf)
check("rc EQUAL 0" "warehouse: exit ${rc}: ${err}")
pages(${WORK}/report.pdf)
check("count EQUAL 3" "warehouse: ${count} pages")
page_text(${WORK}/report.pdf 1)
cli_figures(all)
check("NOT payback STREQUAL \"\"" "halvo-cli gave no payback")
string(FIND "${text}" "HALVO ENERGY SAVINGS ANALYSIS" at)
check("at GREATER -1" "page 1 has no title")
string(FIND "${text}" "${payback}" at)
check("at GREATER -1" "page 1 lacks the payback ${payback}")
string(FIND "${text}" "${energy}" at)
check("at GREATER -1" "page 1 lacks the total energy ${energy}")

# The months counted change page 1 as they change halvo-cli's figures.
halvo(--pdf half.pdf --months 1-6 warehouse.hvf)
check("rc EQUAL 0" "--months 1-6: exit ${rc}: ${err}")
page_text(${WORK}/half.pdf 1)
set(all_energy ${energy})
cli_figures(1-6)
check("NOT energy STREQUAL all_energy" "the first half year saves as much as the year")
string(FIND "${text}" "${energy}" at)
check("at GREATER -1" "--months 1-6: page 1 lacks ${energy}")

# Imperial units.
halvo(--pdf ip.pdf --units ip warehouse.hvf)
check("rc EQUAL 0" "--units ip: exit ${rc}")
page_text(${WORK}/ip.pdf 3)
string(FIND "${text}" "(MMBTU)" at)
check("at GREATER -1" "--units ip: page 3 has no (MMBTU)")

# Four walls: seven pages.
execute_process(COMMAND ${HALVO_CLI} new --from ${FOUR_WALLS_JSON} ${WORK}/four.hvf RESULT_VARIABLE r ERROR_VARIABLE e)
check("r EQUAL 0" "halvo-cli new: ${e}")
halvo(--pdf four.pdf four.hvf)
check("rc EQUAL 0" "four walls: exit ${rc}: ${err}")
pages(${WORK}/four.pdf)
check("count EQUAL 7" "four walls: ${count} pages")

# Failures leave no file, or the old one as it was.
file(WRITE ${WORK}/broken.hvf "not a project")
file(WRITE ${WORK}/old.pdf "old bytes")
halvo(--pdf old.pdf broken.hvf)
check("rc EQUAL 3" "unreadable project: exit ${rc}")
check("err MATCHES \"^halvo: broken.hvf: \"" "unreadable project: message ${err}")
file(READ ${WORK}/old.pdf old)
check("old STREQUAL \"old bytes\"" "the old PDF was touched")
halvo(--pdf none.pdf broken.hvf)
check("NOT EXISTS ${WORK}/none.pdf" "a failed run left a PDF")

file(READ ${FOUR_WALLS_JSON} json)
string(REPLACE "Toronto.wsw" "Atlantis.wsw" json "${json}")
file(WRITE ${WORK}/nowhere.json "${json}")
execute_process(COMMAND ${HALVO_CLI} new --from ${WORK}/nowhere.json ${WORK}/nowhere.hvf)
halvo(--pdf nowhere.pdf nowhere.hvf)
check("rc EQUAL 3" "missing weather: exit ${rc}")
check("err MATCHES \"Weather File Cannot be Found\"" "missing weather: ${err}")

halvo(--pdf ${WORK}/no/such/folder/out.pdf warehouse.hvf)
check("rc EQUAL 1" "unwritable folder: exit ${rc}")

# Usage.
foreach(args "--pdf;x.pdf;--months;13;warehouse.hvf" "--pdf;x.pdf;--units;metric;warehouse.hvf"
             "--pdf;x.pdf" "--pdf;x.pdf;a.hvf;b.hvf" "--pdf" "--bogus" "--units;ip;warehouse.hvf")
  halvo(${args})
  check("rc EQUAL 2" "${args}: exit ${rc}")
endforeach()
check("NOT EXISTS ${WORK}/x.pdf" "a usage error wrote a PDF")

halvo(--version)
check("rc EQUAL 0 AND out MATCHES \"^halvo ${VERSION}\"" "--version: exit ${rc}, ${out}${err}")
halvo(--help)
check("rc EQUAL 0 AND out MATCHES \"--pdf\"" "--help: exit ${rc}")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} checks failed")
endif()
