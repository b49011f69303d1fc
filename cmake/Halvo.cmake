# Shared build settings and helpers for every target of the tree.

# The staged program folder: executables, shared libraries and every data file the programs
# find "relative to their own folder", side by side, so a build runs as an install does.
set(HALVO_STAGE_DIR ${CMAKE_BINARY_DIR}/stage CACHE INTERNAL "staged program folder")
set(HALVO_INSTALL_DIR lib/halvo CACHE STRING "program folder below the install prefix")
file(MAKE_DIRECTORY ${HALVO_STAGE_DIR})

add_library(halvo_warnings INTERFACE)
target_compile_options(halvo_warnings INTERFACE -Wall -Wextra)
target_include_directories(halvo_warnings INTERFACE ${PROJECT_SOURCE_DIR})

if(HALVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A static library of the core; links the warnings and the repository root include path.
function(halvo_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC halvo_warnings)
endfunction()

# A deliverable that lives in the program folder (executable or shared library).
function(halvo_stage target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${HALVO_STAGE_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${HALVO_STAGE_DIR}
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target}
    RUNTIME DESTINATION ${HALVO_INSTALL_DIR}
    LIBRARY DESTINATION ${HALVO_INSTALL_DIR})
endfunction()

# An executable in the program folder with a link in <prefix>/bin.
function(halvo_stage_program target)
  halvo_stage(${target})
  install(CODE "
    file(MAKE_DIRECTORY \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin)
    file(CREATE_LINK ../${HALVO_INSTALL_DIR}/$<TARGET_FILE_NAME:${target}>
         \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/$<TARGET_FILE_NAME:${target}> SYMBOLIC)")
endfunction()

# Copies a data file or tree into the staged program folder at build time and installs it.
#   halvo_stage_data(<target-name> SOURCE <file-or-dir> DESTINATION <relative dir in program folder>)
function(halvo_stage_data name)
  cmake_parse_arguments(A "" "SOURCE;DESTINATION" "" ${ARGN})
  set(dst ${HALVO_STAGE_DIR}/${A_DESTINATION})
  if(IS_DIRECTORY ${A_SOURCE})
    file(GLOB_RECURSE deps CONFIGURE_DEPENDS ${A_SOURCE}/*)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dst}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${A_SOURCE} ${dst}
      COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp
      DEPENDS ${deps} VERBATIM)
    install(DIRECTORY ${A_SOURCE}/ DESTINATION ${HALVO_INSTALL_DIR}/${A_DESTINATION})
  else()
    get_filename_component(fname ${A_SOURCE} NAME)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dst}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${A_SOURCE} ${dst}/${fname}
      COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp
      DEPENDS ${A_SOURCE} VERBATIM)
    install(FILES ${A_SOURCE} DESTINATION ${HALVO_INSTALL_DIR}/${A_DESTINATION})
  endif()
  add_custom_target(${name} ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
endfunction()

# The main of every test suite: each test process works in a fresh folder of its own.
if(HALVO_BUILD_TESTS)
  add_library(halvo_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/testmain/test_main.cpp)
  target_link_libraries(halvo_test_main PUBLIC GTest::gtest)
  # The same for the desktop suites, with a QApplication on the offscreen platform.
  if(HALVO_BUILD_UI)
    add_library(halvo_qt_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/testmain/qt_test_main.cpp)
    target_link_libraries(halvo_qt_test_main PUBLIC GTest::gtest Qt6::Widgets Qt6::Test)
  endif()
endif()
set(HALVO_LSAN_QT_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan-qt.supp CACHE INTERNAL "")

# A GoogleTest suite run by CTest. HALVO_HOME points the programs at the staged folder, HALVO_DATA
# at a user data folder of the suite's own (no test touches a real home), and the
# working directory is a per-suite scratch folder, and each test process moves into a fresh folder
# below it (halvo_test_main), so tests running side by side never see each other's files.
# QT: a desktop suite (Qt test main, the LeakSanitizer told about Qt's process-lifetime data).
#   halvo_test(<name> [QT] SOURCES ... LIBS ... [ENV k=v])
function(halvo_test name)
  if(NOT HALVO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "QT" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set(main halvo_test_main)
  if(A_QT)
    set(main halvo_qt_test_main)
    if(HALVO_SANITIZE)
      list(APPEND A_ENV "LSAN_OPTIONS=suppressions=${HALVO_LSAN_QT_SUPPRESSIONS}:print_suppressions=0")
    endif()
  endif()
  list(LENGTH A_ENV n)
  if(n GREATER 1)
    message(FATAL_ERROR "halvo_test(${name}): one ENV variable at most")
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS} ${main} GTest::gtest halvo_warnings)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
  file(MAKE_DIRECTORY ${work})
  target_compile_definitions(${name} PRIVATE
    HALVO_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    HALVO_TEST_STAGE_DIR="${HALVO_STAGE_DIR}")
  # gtest_discover_tests writes each list element of a property value as an argument of its own,
  # so every property here carries exactly one variable (the Qt test main sets the platform itself).
  set(props ENVIRONMENT "HALVO_HOME=${HALVO_STAGE_DIR}"
            ENVIRONMENT_MODIFICATION "HALVO_DATA=set:${work}/user-data")
  foreach(kv ${A_ENV})
    string(REGEX REPLACE "^([^=]+)=(.*)$" "\\1=set:\\2" kv "${kv}")
    list(APPEND props ENVIRONMENT_MODIFICATION "${kv}")
  endforeach()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${work}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()

# A Google Benchmark program (built, not run by CTest).
function(halvo_benchmark name)
  if(NOT HALVO_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main halvo_warnings)
endfunction()

# A libFuzzer target, built only with clang (-fsanitize=fuzzer).
# A libFuzzer target (clang, fuzz preset). With CORPUS (a folder of the source tree), a test build
# also links the target's entry point with a small replay main and runs it on that corpus as the
# test <name>_corpus, so every build re-runs the inputs that ever found a fault without clang.
function(halvo_fuzzer name)
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(A_CORPUS AND HALVO_BUILD_TESTS)
    add_executable(${name}_replay ${A_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/fuzz/replay_main.cpp)
    target_link_libraries(${name}_replay PRIVATE ${A_LIBS} halvo_warnings)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_replay.work)
    file(MAKE_DIRECTORY ${work})
    add_test(NAME ${name}_corpus
      COMMAND ${name}_replay ${CMAKE_CURRENT_SOURCE_DIR}/${A_CORPUS}
      WORKING_DIRECTORY ${work})
    set_tests_properties(${name}_corpus PROPERTIES
      ENVIRONMENT "HALVO_HOME=${HALVO_STAGE_DIR}"
      ENVIRONMENT_MODIFICATION "HALVO_DATA=set:${work}/user-data")
  endif()
  if(NOT HALVO_BUILD_FUZZERS OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${A_LIBS} halvo_warnings)
endfunction()

# Fails the configuration when one of the given targets reaches a Qt library through its links,
# directly or through any target it links (LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES).
function(halvo_assert_no_qt)
  foreach(root ${ARGN})
    if(NOT TARGET ${root})
      message(AUTHOR_WARNING "halvo_assert_no_qt: no target ${root}")
      continue()
    endif()
    set(stack ${root})
    set(seen "")
    while(stack)
      list(POP_BACK stack t)
      if(t IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${t})
      get_target_property(aliased ${t} ALIASED_TARGET)
      if(aliased)
        list(APPEND stack ${aliased})
        continue()
      endif()
      set(links "")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
      get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
      if(iface)
        list(APPEND links ${iface})
      endif()
      foreach(item ${links})
        # $<LINK_ONLY:x> and similar wrappers around a name; directory markers carry no name.
        string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" item "${item}")
        if(item MATCHES "^::@" OR item STREQUAL "")
          continue()
        endif()
        if(item MATCHES "^Qt[0-9]*::" OR item MATCHES "(^|/)libQt[0-9]*[A-Za-z]*\\.")
          message(FATAL_ERROR "${root} must not link Qt, but reaches ${item} through ${t}")
        endif()
        if(TARGET ${item})
          list(APPEND stack ${item})
        endif()
      endforeach()
    endwhile()
  endforeach()
endfunction()

# The region folders of the weather tree, one per line of data/weather_regions.txt ("/" between
# levels, lines starting with # are comments), into the list `out`. The generator's folder table
# and the staged folders are both made from this one file; editing it re-runs CMake.
function(halvo_read_weather_regions out)
  set(file ${CMAKE_SOURCE_DIR}/data/weather_regions.txt)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} lines REGEX "^[^#]")
  set(${out} ${lines} PARENT_SCOPE)
endfunction()
