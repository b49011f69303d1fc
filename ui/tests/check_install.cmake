# Installs everything (stripped, as the package holds it) into a scratch prefix and checks what a
# user and a desktop find there: the programs run from the prefix as they do staged, without a
# display; no installed file names the build folder; the launchers and the metainfo validate; the
# manual pages and the licence are there; and an installed nimbra-cli leaves the prefix untouched.
#   -DBINARY_DIR=... -DPREFIX=... -DSTAGE=... -DVERSION=... -DINSTALL_DIR=lib/halvo [-DSANITIZED=ON]
cmake_minimum_required(VERSION 3.25)
set(failures 0)
macro(fail message)
  message(SEND_ERROR "${message}")
  math(EXPR failures "${failures} + 1")
endmacro()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${PREFIX} --strip
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
set(folder ${PREFIX}/${INSTALL_DIR})

# The desktop files, the manual pages, the licence, the marker of an installed tree and a building
# picture (its name has two blanks, which the install rules must keep).
set(man share/man/man1)
foreach(f share/applications/halvo.desktop share/applications/nimbra.desktop
          share/mime/packages/orvathane-halvo.xml share/metainfo/halvo.metainfo.xml
          share/icons/hicolor/scalable/apps/halvo.svg share/icons/hicolor/scalable/apps/nimbra.svg
          share/icons/hicolor/scalable/mimetypes/application-x-halvo-project.svg
          share/icons/hicolor/16x16/apps/halvo.png share/icons/hicolor/256x256/apps/nimbra.png
          share/icons/hicolor/48x48/mimetypes/application-x-halvo-project.png
          ${man}/halvo.1.gz ${man}/halvo-cli.1.gz ${man}/nimbra.1.gz ${man}/nimbra-cli.1.gz
          share/doc/halvo/copyright share/doc/halvo/changelog.gz
          ${INSTALL_DIR}/installed-tree "${INSTALL_DIR}/Pictures/Buildings/Commercial  YNY.bmp")
  if(NOT EXISTS ${PREFIX}/${f})
    fail("missing ${f}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/halvo.desktop desktop)
foreach(line "Exec=halvo %F" "MimeType=application/x-halvo-project;" "Icon=halvo")
  string(FIND "${desktop}" "${line}" at)
  if(at LESS 0)
    fail("halvo.desktop lacks ${line}")
  endif()
endforeach()
file(READ ${PREFIX}/share/mime/packages/orvathane-halvo.xml mime)
foreach(text "pattern=\"*.hvf\"" "value=\"Halvo File Ver 1.\"" "<comment>Halvo Document</comment>")
  string(FIND "${mime}" "${text}" at)
  if(at LESS 0)
    fail("the MIME package lacks ${text}")
  endif()
endforeach()
file(READ ${PREFIX}/share/metainfo/halvo.metainfo.xml metainfo)
string(FIND "${metainfo}" "<release version=\"${VERSION}\"" at)
if(at LESS 0)
  fail("the metainfo's release is not ${VERSION}")
endif()

# The validators are installed by tools/deps.sh; a missing one fails the check rather than skip it.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
  fail("desktop-file-validate or appstreamcli is missing (tools/deps.sh installs both)")
else()
  foreach(launcher halvo nimbra)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/${launcher}.desktop
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
      fail("desktop-file-validate ${launcher}.desktop: ${out}")
    endif()
  endforeach()
  # Warnings are allowed (the component id is not a reverse domain name while the project has no
  # address); an error is not.
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${PREFIX}/share/metainfo/halvo.metainfo.xml
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(out MATCHES "(^|\n)E: " OR NOT out MATCHES "(Validation was successful|warnings: [0-9]+)")
    fail("appstreamcli validate: ${out}")
  endif()
endif()

# Without a display: the four programs' --version.
foreach(program halvo halvo-cli nimbra nimbra-cli)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            --unset=HALVO_HOME ${PREFIX}/bin/${program} --version
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "${program} ${VERSION}\n")
    fail("installed ${program} --version: exit ${rc}, \"${out}${err}\"")
  endif()
endforeach()

# The installed halvo-cli simulates the installed example exactly as the staged one does its own.
foreach(where installed staged)
  if(where STREQUAL "installed")
    set(program ${PREFIX}/bin/halvo-cli)
    set(home ${folder})
  else()
    set(program ${STAGE}/halvo-cli)
    set(home ${STAGE})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=HALVO_HOME ${program} simulate ${home}/examples/warehouse-makeup-air.hvf
    RESULT_VARIABLE rc OUTPUT_VARIABLE out_${where} ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("${where} halvo-cli simulate: exit ${rc}, ${err}")
  endif()
  string(REPLACE "${home}/" "FOLDER/" out_${where} "${out_${where}}")
endforeach()
if(NOT out_installed STREQUAL out_staged)
  fail("the installed halvo-cli simulate prints\n${out_installed}\nthe staged one\n${out_staged}")
endif()

# No installed file names the build folder (RUNPATH, debug paths, configured texts). A sanitizer
# build is never packaged, and its instrumentation records the path of every object it checks (the
# generated Qt sources among them) in the programs' data, which no strip removes: there the check
# would only find its own build.
if(NOT SANITIZED)
  execute_process(COMMAND grep -rlF ${BINARY_DIR} ${PREFIX} RESULT_VARIABLE rc OUTPUT_VARIABLE found)
  if(rc EQUAL 0)
    fail("installed files hold the build folder's path:\n${found}")
  elseif(NOT rc EQUAL 1)
    fail("grep failed (${rc}) on ${PREFIX}")
  endif()
endif()

# An installed nimbra-cli, run by a user who could write the prefix, writes into the user's tree
# and leaves every file and folder of the prefix as it was.
function(listing out)
  execute_process(COMMAND find ${PREFIX} -printf "%p %y %s %T@\\n" OUTPUT_VARIABLE l)
  string(REPLACE "\n" ";" l "${l}")
  list(SORT l)
  set(${out} "${l}" PARENT_SCOPE)
endfunction()
set(data ${PREFIX}-user-data)
file(REMOVE_RECURSE ${data})
set(sites ${PREFIX}-sites.csv)
set(header "region,subregion,abbreviation,city,latitude,hemisphere,longitude,eastwest,elevation,source")
set(row "Canada,Ontario,,Installcheck,44.2,N,76.5,W,90,1")
foreach(column rad temp rh wind)
  foreach(m RANGE 1 12)
    string(APPEND header ",${column}${m}")
  endforeach()
endforeach()
string(APPEND row ",0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,-8,-7,-2,6,13,18,21,20,15,9,3,-4")
string(APPEND row ",70,70,70,70,70,70,70,70,70,70,70,70,4,4,4,4,4,4,4,4,4,4,4,4")
file(WRITE ${sites} "${header}\n${row}\n")
listing(before)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=HALVO_HOME HALVO_DATA=${data} ${PREFIX}/bin/nimbra-cli ${sites}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
listing(after)
set(made "${data}/Weather/North America/Canada/Ontario/Installcheck.wsw")
if(NOT rc EQUAL 0 OR NOT EXISTS "${made}" OR NOT EXISTS ${data}/Weather/DIR.DIR)
  fail("installed nimbra-cli did not write into the user's tree: exit ${rc}, ${out}${err}")
else()
  file(SIZE "${made}" size)
  if(NOT size EQUAL 70936)
    fail("${made}: ${size} bytes")
  endif()
endif()
if(NOT before STREQUAL after)
  set(gone ${before})
  list(REMOVE_ITEM gone ${after})
  set(new ${after})
  list(REMOVE_ITEM new ${before})
  fail("installed nimbra-cli changed the prefix; before: ${gone}; after: ${new}")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) of the installed tree failed")
endif()
file(REMOVE_RECURSE ${PREFIX} ${data})
file(REMOVE ${sites})
