# Reads every #include "..." of the program's folders and fails on one that goes against the
# layers: each folder may include itself and the folders it builds on, never one above it.
# Run by CTest as `layers` (cmake -DROOT=<source folder> -P check_layers.cmake).
#
# The layers, from the bottom up, and what each folder builds on (the README's table of layers
# draws the same house). Test code (a folder's tests/ and testing/) may include, besides, the
# testing/ folders of what its folder builds on, the shared test support, and the die art that
# the tests look at; the program's own code includes no test code.
cmake_minimum_required(VERSION 3.25)

set(uses_files "")
set(uses_rules "")
set(uses_scoretable files rules)
set(uses_pictures files)
set(uses_text "")
set(uses_windows files scoretable rules pictures text)
# Around the program: the fuzz targets feed the readers, never the windows; the generator of
# hostile pictures and the generator of the die art use the decoder's encoder of test pictures; the
# benchmark measures it all.
set(uses_fuzz files scoretable rules pictures text)
set(uses_tools/hostile_pictures files pictures)
set(uses_tools/dice_art pictures)
set(uses_testsupport files rules)
set(uses_bench files scoretable rules pictures text windows)
set(shared_test_code testsupport tools/dice_art)
# What is built around the program and never shipped may use test code as the tests do.
set(around_the_program testsupport fuzz tools/hostile_pictures tools/dice_art bench)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P check_layers.cmake")
endif()
# A relative folder is taken from the working directory.
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(layers files rules scoretable pictures text windows fuzz tools/hostile_pictures tools/dice_art
           testsupport bench)
set(faults "")
set(checked 0)
foreach(layer IN LISTS layers)
  if(NOT IS_DIRECTORY "${ROOT}/${layer}")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    set(allowed ${layer} ${uses_${layer}})
    if(source MATCHES "/(tests|testing)/" OR layer IN_LIST around_the_program)
      # The testing/ folders of what it builds on lie in those folders, and so are allowed.
      set(test_code TRUE)
      list(APPEND allowed ${shared_test_code})
    else()
      set(test_code FALSE)
    endif()
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      math(EXPR checked "${checked} + 1")
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      # A header beside the file: the same folder, always allowed.
      if(NOT header MATCHES "/")
        continue()
      endif()
      set(fault "")
      if(header MATCHES "^\\.\\./|/\\.\\./")
        set(fault "includes \"${header}\" by a relative path instead of from the root")
      elseif(NOT test_code AND header MATCHES "(^|/)(tests|testing)/|^testsupport/")
        set(fault "is the program's own code and includes the test code \"${header}\"")
      elseif(header MATCHES "(^|/)tests/" AND NOT header MATCHES "^${layer}/")
        # The tests of another folder are never shared; what is shared lies in testing/.
        set(fault "includes the tests of another folder, \"${header}\"")
      else()
        set(ok FALSE)
        foreach(use IN LISTS allowed)
          if(header MATCHES "^${use}/")
            set(ok TRUE)
          endif()
        endforeach()
        if(NOT ok)
          string(REPLACE ";" ", " uses "${uses_${layer}}")
          if(uses STREQUAL "")
            set(uses "nothing of ours")
          else()
            string(APPEND uses " only")
          endif()
          set(fault "includes \"${header}\", but ${layer}/ builds on ${uses}")
        endif()
      endif()
      if(fault)
        list(APPEND faults "${source}: ${fault}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  string(REPLACE ";" "\n  " faults "${faults}")
  message(FATAL_ERROR "${count} include(s) against the layers:\n  ${faults}")
endif()
# A tree where no include was found was not looked at: a wrong folder, not a kept house.
if(checked EQUAL 0)
  message(FATAL_ERROR "no #include found in the folders of the layers under ${ROOT}")
endif()
message(STATUS "layers kept: ${checked} includes checked")
