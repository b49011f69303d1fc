# Writes the package's machine-readable copyright file: copyright.in with one stanza per data kind
# of the weather tree, each listing its files, made from the file table of data/Weather/SOURCES.md
# so that the lists follow the table. A kind's terms are its credit line in that file.
#   cmake -DSOURCES=data/Weather/SOURCES.md -DTEMPLATE=copyright.in -DOUT=copyright
#         -DMAINTAINER="Name <address>" -P make_copyright.cmake

# Per data kind: the copyright holders and the licence's short name. A kind whose line names a
# licence uses that licence's name; the others get a name of our own, whose paragraph quotes the line.
cmake_minimum_required(VERSION 3.25)

set(kinds "CWEC" "NRC-projected" "SWERA" "TMY2" "TMY3" "TMYx" "TMYx (ERA5 filled)")
set(holder_CWEC "Environment and Climate Change Canada")
set(licence_CWEC "OGL-Canada-2.0")
set(note_CWEC " The licence text: https://open.canada.ca/en/open-government-licence-canada")
set(holder_NRC-projected "National Research Council Canada")
set(licence_NRC-projected "LGPL-3.0")
set(note_NRC-projected " On Debian systems the complete text of the GNU Lesser General Public License version 3\n can be found in /usr/share/common-licenses/LGPL-3.")
set(holder_SWERA "United Nations Environment Programme, National Renewable Energy Laboratory (SWERA)")
set(licence_SWERA "SWERA-free-use")
set(holder_TMY2 "National Renewable Energy Laboratory, for the US Department of Energy")
set(licence_TMY2 "NREL-TMY2-US-federal-data")
set(holder_TMY3 "National Renewable Energy Laboratory, for the US Department of Energy")
set(licence_TMY3 "NREL-TMY3-US-federal-data")
set(holder_TMYx "Climate.OneBuilding.org, NOAA National Centers for Environmental Information")
set(licence_TMYx "TMYx-credit")
set(holder_TMYx\ (ERA5\ filled) "Climate.OneBuilding.org, NOAA National Centers for Environmental Information, Copernicus Climate Change Service")
set(licence_TMYx\ (ERA5\ filled) "TMYx-ERA5-credit")

file(STRINGS "${SOURCES}" lines ENCODING UTF-8)
foreach(kind IN LISTS kinds)
  set(files_${kind} "")
  set(terms_${kind} "")
endforeach()
foreach(line IN LISTS lines)
  if(line MATCHES "^- \\*\\*([^*]+)\\*\\*: (.+)$")
    set(kind "${CMAKE_MATCH_1}")
    if(NOT kind IN_LIST kinds)
      message(FATAL_ERROR "${SOURCES}: the data kind \"${kind}\" has no copyright holder and licence here")
    endif()
    set(terms_${kind} "${CMAKE_MATCH_2}")
  elseif(line MATCHES "^\\| `(\\\\Weather\\\\[^`]+)` \\|[^|]*\\|[^|]*\\|[^|]*\\| ([^|]+) \\|")
    set(stored "${CMAKE_MATCH_1}")
    set(kind "${CMAKE_MATCH_2}")
    if(NOT kind IN_LIST kinds)
      message(FATAL_ERROR "${SOURCES}: ${stored} has the unknown data kind \"${kind}\"")
    endif()
    # A copyright file separates patterns by white space; "?" stands for a space in a name.
    string(REPLACE "\\" "/" path "${stored}")
    string(REPLACE " " "?" path "${path}")
    string(APPEND files_${kind} " data${path}\n")
  endif()
endforeach()

set(HALVO_WEATHER_STANZAS "")
set(HALVO_WEATHER_LICENSES "")
foreach(kind IN LISTS kinds)
  if(files_${kind} STREQUAL "")
    continue()
  endif()
  if(terms_${kind} STREQUAL "")
    message(FATAL_ERROR "${SOURCES}: the data kind \"${kind}\" has files but no credit line")
  endif()
  string(REGEX REPLACE "^ " "" list "${files_${kind}}")
  string(APPEND HALVO_WEATHER_STANZAS
    "Files: ${list}Copyright: ${holder_${kind}}\nLicense: ${licence_${kind}}\n"
    "Comment: Weather files of the data kind ${kind}.\n\n")
  string(APPEND HALVO_WEATHER_LICENSES
    "License: ${licence_${kind}}\n The terms of the weather files of the data kind ${kind}, as data/Weather/SOURCES.md\n"
    " states them:\n \"${terms_${kind}}\"\n")
  if(DEFINED note_${kind})
    string(APPEND HALVO_WEATHER_LICENSES " .\n${note_${kind}}\n")
  endif()
  string(APPEND HALVO_WEATHER_LICENSES "\n")
endforeach()
set(HALVO_PACKAGE_MAINTAINER "${MAINTAINER}")
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
