# SPDX-License-Identifier: MIT
# Run by cpack once it has installed the tree, before it packs it (CPACK_PRE_BUILD_SCRIPTS).
# Every file and folder of the tree gets the release's time, which the installer stores with each
# file (so does the list below). For the installer it writes, beside the tree, what tessaline.nsi includes, every list
# sorted so that the installer depends on the files alone:
#   files.nsh      the folders and files to install (SetOutPath, File)
#   uninstall.lst  the list of the installed files that the installation keeps: each file, then
#                  each folder (ending in \) from the deepest up, as paths inside the install folder
#   shipped.nsh    the function IsShipped: whether a path of such a list is one of this release's
#   values.nsh     the tree's size and the longest install folder that it fits in
# The tree is the component's folder (one component, game: CMakeLists.txt).
set(tree "${CPACK_TEMPORARY_DIRECTORY}/game")
if(NOT IS_DIRECTORY "${tree}")
  message(FATAL_ERROR "No tree of the component game in ${CPACK_TEMPORARY_DIRECTORY}")
endif()

# touch_release PATH...: gives the paths (and what folders hold) the release's time.
function(touch_release)
  execute_process(COMMAND find ${ARGN} -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()
touch_release("${tree}")

if(NOT CPACK_GENERATOR STREQUAL "NSIS64")
  return()
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${tree}" "${tree}/*")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${tree}" "${tree}/*")
set(folders "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${tree}/${entry}")
    list(APPEND folders "${entry}")
  endif()
endforeach()
list(SORT files)
list(SORT folders)

# Windows paths of the tree's files, by their folders; the longest of them; the size in KiB.
set(install "")
set(listed "")
set(shipped "")
set(longest 0)
set(bytes 0)
foreach(folder IN ITEMS "" ${folders})
  string(REPLACE "/" "\\" windows_folder "${folder}")
  if(folder STREQUAL "")
    string(APPEND install "SetOutPath \"$INSTDIR\"\n")
  else()
    string(APPEND install "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
  endif()
  foreach(file IN LISTS files)
    cmake_path(GET file PARENT_PATH parent)
    if(NOT parent STREQUAL folder)
      continue()
    endif()
    string(APPEND install "File \"${tree}/${file}\"\n")
    string(REPLACE "/" "\\" windows_file "${file}")
    string(APPEND listed "${windows_file}\r\n")
    string(APPEND shipped "  StrCmp $R9 \"${windows_file}\" shipped\n")
    string(LENGTH "${windows_file}" length)
    if(length GREATER longest)
      set(longest ${length})
    endif()
    file(SIZE "${tree}/${file}" size)
    math(EXPR bytes "${bytes} + ${size}")
  endforeach()
endforeach()
list(REVERSE folders)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND listed "${windows_folder}\\\r\n")
  string(APPEND shipped "  StrCmp $R9 \"${windows_folder}\\\" shipped\n")
endforeach()

set(nsis "${CPACK_TOPLEVEL_DIRECTORY}")
file(WRITE "${nsis}/files.nsh" "${install}")
file(WRITE "${nsis}/uninstall.lst" "${listed}")
touch_release("${nsis}/uninstall.lst")
file(WRITE "${nsis}/shipped.nsh" "; IsShipped: $R9 is a path of a list of installed files; it becomes 1
; when the path is one of this release's files or folders (without regard to case), else 0.
Function IsShipped
${shipped}  StrCpy $R9 0
  Return
  shipped:
  StrCpy $R9 1
FunctionEnd
")
# Windows opens no path longer than MAX_PATH (260) characters with its closing NUL, so every file
# of the tree opens, and the game's working folder can be set, only in a folder of at most
# 259 - 1 - the longest path inside it characters.
math(EXPR kib "(${bytes} + 1023) / 1024")
math(EXPR max_folder "259 - 1 - ${longest}")
file(WRITE "${nsis}/values.nsh" "!define INSTALLED_KB ${kib}
!define MAX_FOLDER_LENGTH ${max_folder}
!define LICENSE_TXT \"${tree}/LICENSE.txt\"
")
