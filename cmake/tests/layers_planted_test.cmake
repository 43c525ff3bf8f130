# SPDX-License-Identifier: MIT
# The layers check on a small tree of planted includes (planted_layers/): it fails with a non-zero
# exit code and names exactly the faults below, each once, and nothing else; the same tree with
# those includes taken out passes, with exit code 0 and the number of includes left; a folder
# without the layers' folders fails.
# Run by CTest as `layers_planted` (cmake -DCHECK=<check_layers.cmake> -DPLANTED=<folder>
# -DWORK=<scratch folder> -P layers_planted_test.cmake).
cmake_minimum_required(VERSION 3.25)

# Every include against the layers in planted_layers/, as the check names it; each rule of the
# check has one at least.
set(expected
  # a relative path, at the start and inside
  [[rules/combination_rules.cpp: includes "../ui/main_window/tessaline.h" by a relative path instead of from the root]]
  [[scoretable/read_scores.cpp: includes "scoretable/../ui/main_window/tessaline.h" by a relative path instead of from the root]]
  # the program's own code and test code: testing/, tests/, the shared test support
  [[rules/combination_rules.cpp: is the program's own code and includes the test code "rules/testing/table.h"]]
  [[rules/grid.h: is the program's own code and includes the test code "rules/tests/recording_view.h"]]
  [[files/file_reader.cpp: is the program's own code and includes the test code "testsupport/fixture_path.h"]]
  # another folder's tests, also of a folder that the layer builds on
  [[rules/tests/game_state_test.cpp: includes the tests of another folder, "pictures/tests/picture_test_support.h"]]
  [[scoretable/tests/read_scores_test.cpp: includes the tests of another folder, "rules/tests/recording_view.h"]]
  # a layer above, or beside, and a folder whose name only begins like one below
  [[rules/game_state.h: includes "ui/main_window/tessaline.h", but rules/ builds on nothing of ours]]
  [[scoretable/read_scores.cpp: includes "pictures/picture_file.h", but scoretable/ builds on files, rules only]]
  [[pictures/picture_file.cpp: includes "files_v2/file_reader.h", but pictures/ builds on files only]]
  # an include written with blanks around the # and the word
  [[text/help_lines.h: includes "ui/secondary/help.h", but text/ builds on nothing of ours]]
  # test code and the testing/ folder of a layer that its folder does not build on
  [[text/tests/help_lines_test.cpp: includes "pictures/testing/jpeg_encoder.h", but text/ builds on nothing of ours]]
  # among the rooms of ui/, an include that runs back up: from the platform glue, the secondary
  # windows and the main window
  [[ui/platform/on_screen.cpp: includes "ui/main_window/tessaline.h", but ui/platform/ builds on no other room of ui/]]
  [[ui/secondary/help.cpp: includes "ui/app/game_application.h", but ui/secondary/ builds on ui/platform/ only]]
  [[ui/main_window/tessaline.h: includes "ui/app/run_game.h", but ui/main_window/ builds on ui/secondary/, ui/platform/ only]]
  # what is built around the program: the fuzz targets never use the windows
  [[fuzz/help_text_fuzzer.cpp: includes "ui/main_window/tessaline.h", but fuzz/ builds on files, scoretable, rules, pictures, text only]]
  [[tools/hostile_pictures/hostile_pictures.cpp: includes "rules/game_state.h", but tools/hostile_pictures/ builds on files, pictures only]]
)
# The includes of planted_layers/ that are not faults, counted by hand: what the clean tree keeps.
set(clean_includes 36)

foreach(variable CHECK PLANTED WORK)
  if(NOT ${variable})
    message(FATAL_ERROR "usage: cmake -DCHECK=<check_layers.cmake> -DPLANTED=<folder> "
                        "-DWORK=<scratch folder> -P layers_planted_test.cmake")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK})
set(failures "")
macro(failure text)
  string(APPEND failures "  ${text}\n")
endmacro()

# run_check(ROOT WORKING_DIRECTORY): the check's exit code and its output, standard error and
# output together.
function(run_check root directory)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
                  WORKING_DIRECTORY ${directory} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  set(code "${code}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
endfunction()

# The planted tree fails, by its exit code, and names each expected fault and no other.
run_check(${PLANTED} ${WORK})
if(code EQUAL 0)
  failure("the planted tree passes the check (exit code 0)")
endif()
string(REGEX MATCHALL "\n    [^\n]+" named "${out}")
list(TRANSFORM named REPLACE "^\n    " "")
foreach(fault IN LISTS expected)
  list(FIND named "${fault}" at)
  if(at EQUAL -1)
    failure("not named: ${fault}")
  else()
    list(REMOVE_AT named ${at})
  endif()
endforeach()
foreach(fault IN LISTS named)
  failure("named, but not a planted fault: ${fault}")
endforeach()
list(LENGTH expected count)
if(NOT out MATCHES "\n  ${count} include\\(s\\) against the layers:")
  failure("the count of faults is not ${count}")
endif()

# A copy without the faulty includes passes, with exit code 0, checked from a relative folder.
file(REMOVE_RECURSE ${WORK}/clean)
file(COPY ${PLANTED}/ DESTINATION ${WORK}/clean)
foreach(fault IN LISTS expected)
  string(REGEX MATCH "^([^:]+): [^\"]*\"([^\"]+)\"" _ "${fault}")
  set(source ${WORK}/clean/${CMAKE_MATCH_1})
  file(STRINGS ${source} lines)
  list(FILTER lines EXCLUDE REGEX "\"${CMAKE_MATCH_2}\"")
  list(JOIN lines "\n" lines)
  file(WRITE ${source} "${lines}\n")
endforeach()
run_check(clean ${WORK})
if(NOT code EQUAL 0)
  failure("the clean tree fails the check (exit code ${code}):\n${out}")
elseif(NOT out MATCHES "layers kept: ${clean_includes} includes checked")
  failure("the clean tree is not checked with ${clean_includes} includes: ${out}")
endif()

# A folder that holds none of the layers' folders (a wrong root) fails rather than passes unseen.
file(MAKE_DIRECTORY ${WORK}/empty/scripts)
run_check(empty ${WORK})
if(code EQUAL 0 OR NOT out MATCHES "no #include found in the folders of the layers")
  failure("a root without the layers' folders does not fail the check (exit code ${code}): ${out}")
endif()

if(failures)
  message(FATAL_ERROR "The layers check misses its planted faults:\n${failures}")
endif()
message(STATUS "the layers check names the ${count} planted faults and passes the clean tree")
