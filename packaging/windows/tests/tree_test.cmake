# SPDX-License-Identifier: MIT
# The tree that the zip ships, unpacked as a player would, passes check_tree.sh; its report goes
# to REPORT and the tree stays in TREE for the test of the check itself.
#   cmake -DZIP=RELEASE.zip -DTREE=FOLDER -DCHECK=check_tree.sh -DREPORT=FILE -P tree_test.cmake
cmake_path(GET TREE PARENT_PATH parent)
cmake_path(GET TREE FILENAME name)
set(unpacked "${parent}/${name}.unpacked")
file(REMOVE_RECURSE "${TREE}" "${unpacked}")
file(ARCHIVE_EXTRACT INPUT "${ZIP}" DESTINATION "${unpacked}")
if(NOT IS_DIRECTORY "${unpacked}/${name}")
  message(FATAL_ERROR "${ZIP} does not hold the folder ${name}")
endif()
file(RENAME "${unpacked}/${name}" "${TREE}")
file(REMOVE_RECURSE "${unpacked}")
execute_process(COMMAND bash "${CHECK}" "${TREE}" OUTPUT_FILE "${REPORT}" RESULT_VARIABLE status)
file(READ "${REPORT}" report)
message("${report}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The tree of ${ZIP} fails its check")
endif()
