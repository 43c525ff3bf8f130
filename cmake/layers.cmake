# SPDX-License-Identifier: MIT
# The layers of the program and what each folder builds on: the table of layers of
# docs/HACKING.md, which the test layers_readme compares with this one. The libraries of the program's folders are linked
# from it (tessaline_link_layers), and cmake/check_layers.cmake fails on an include against it.
#
# From the bottom up. Test code (a folder's tests/ and testing/) may include, besides, the
# testing/ folders of what its folder builds on, the shared test support, and the die art that
# the tests look at; the program's own code includes no test code.
set(TESSALINE_PROGRAM_LAYERS files rules scoretable pictures text ui)
set(uses_files "")
set(uses_rules "")
set(uses_scoretable files rules)
set(uses_pictures files)
set(uses_text "")
set(uses_ui files scoretable rules pictures text)
# The rooms of ui/, from the top down, and the rooms of ui/ that each builds on: the start of the
# program above the windows, the main window above the secondary windows that it opens, and the
# platform glue below them all. Test code of ui/ may include every room.
set(TESSALINE_UI_ROOMS app main_window secondary platform)
set(ui_room_uses_app main_window secondary platform)
set(ui_room_uses_main_window secondary platform)
set(ui_room_uses_secondary platform)
set(ui_room_uses_platform "")
# Around the program: the fuzz targets feed the readers, never the windows; the generator of
# hostile pictures and the generator of the die art use the decoder's encoder of test pictures; the
# benchmark measures it all.
set(uses_fuzz files scoretable rules pictures text)
set(uses_tools/hostile_pictures files pictures)
set(uses_tools/dice_art pictures)
set(uses_testsupport files rules)
set(uses_bench files scoretable rules pictures text ui)
set(shared_test_code testsupport tools/dice_art)
# What is built around the program and never shipped may use test code as the tests do.
set(around_the_program fuzz tools/hostile_pictures tools/dice_art testsupport bench)

# The library that each folder of the program builds.
set(library_files tessaline_files)
set(library_rules tessaline_rules)
set(library_scoretable tessaline_scoretable)
set(library_pictures tessaline_pictures)
set(library_text tessaline_text)
set(library_ui tessaline_ui)

# tessaline_link_layers(FOLDER): links FOLDER's library to the libraries of the folders it builds
# on, publicly, as their headers are in its own.
function(tessaline_link_layers folder)
  foreach(used IN LISTS uses_${folder})
    target_link_libraries(${library_${folder}} PUBLIC ${library_${used}})
  endforeach()
endfunction()
