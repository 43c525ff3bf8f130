# SPDX-License-Identifier: MIT
# The tests of the Windows release, in the Windows build (packaging/windows/CMakeLists.txt):
#   windows_package         cpack writes the installer and the zip (the fixture of the others)
#   windows_tree            the zip's tree, unpacked beside them, passes check_tree.sh (its report
#                           in tree-check.txt there)
#   windows_tree_check      check_tree.sh fails on each fault made in a copy of that tree
#   windows_reproducible    a second build of a copy of the sources, elsewhere, gives the same
#                           installer and zip, byte for byte
#   windows_installer       the installer and the game under Wine in a real X server
#                           (installer_test.sh)
# The installer test reads the game's grid with grid_probe and uses the hostile pictures, both
# made for this machine by the Linux test build (TESSALINE_HOST_BUILD; windows_host_tools builds
# them there).
set(release ${TESSALINE_WINDOWS_RELEASE_DIR}/${release_name})
set(TESSALINE_HOST_BUILD "${PROJECT_SOURCE_DIR}/build/test"
    CACHE PATH "The Linux test build that makes the host tools of the Windows installer's test")
set(host_tests ${TESSALINE_HOST_BUILD}/packaging/windows/tests)

# Programs of the test that run inside Wine, built whole (-static) so that they need no DLL.
foreach(helper run_shortcut dialog_probe hold_file)
  add_executable(${helper} ${helper}.cpp)
  target_link_options(${helper} PRIVATE -municode -static)
endforeach()
target_link_libraries(run_shortcut PRIVATE ole32 uuid shell32)

add_test(NAME windows_package
  COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR
          ${CMAKE_CPACK_COMMAND} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake)
set_tests_properties(windows_package PROPERTIES FIXTURES_SETUP windows_release TIMEOUT 300)

add_test(NAME windows_tree
  COMMAND ${CMAKE_COMMAND} -DZIP=${release}.zip -DTREE=${release}
          -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/../check_tree.sh
          -DREPORT=${TESSALINE_WINDOWS_RELEASE_DIR}/tree-check.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/tree_test.cmake)
set_tests_properties(windows_tree PROPERTIES FIXTURES_REQUIRED windows_release
                     FIXTURES_SETUP windows_tree TIMEOUT 120)
add_test(NAME windows_tree_check
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/check_tree_test.sh ${release})
set_tests_properties(windows_tree_check PROPERTIES FIXTURES_REQUIRED windows_tree TIMEOUT 300)

add_test(NAME windows_reproducible
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/reproducible_test.sh ${PROJECT_SOURCE_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/rebuild ${TESSALINE_WINDOWS_RELEASE_DIR} ${release_name}
          ${CMAKE_PREFIX_PATH})
set_tests_properties(windows_reproducible PROPERTIES FIXTURES_REQUIRED windows_release
                     TIMEOUT 1200 PROCESSORS 4)

add_test(NAME windows_host_tools
  COMMAND ${CMAKE_COMMAND} --build ${TESSALINE_HOST_BUILD} --target grid_probe wine_hostile_pictures)
set_tests_properties(windows_host_tools PROPERTIES FIXTURES_SETUP windows_host_tools TIMEOUT 600)
add_test(NAME windows_installer
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/installer_test.sh ${release}-setup.exe ${release}.zip
          ${host_tests}/grid_probe ${host_tests}/hostile_pictures ${TESSALINE_WINDOWS_RELEASE_DIR}
          $<TARGET_FILE_DIR:run_shortcut>)
set_tests_properties(windows_installer PROPERTIES
                     FIXTURES_REQUIRED "windows_release;windows_host_tools" TIMEOUT 1800 PROCESSORS 2)
