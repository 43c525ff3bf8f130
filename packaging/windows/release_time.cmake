# SPDX-License-Identifier: MIT
# tessaline_release_time(SOURCE_DIR RELEASE_DATE RESULT): the time that every file of the Windows
# release carries, in seconds since 1970, so that two builds of the same sources give the same
# bytes: SOURCE_DATE_EPOCH when it is set, else the time of the sources' last commit, else (out of
# a git checkout) RELEASE_DATE, the newest changelog entry's date. Sets SOURCE_DATE_EPOCH to it
# for the tools run afterwards (strip, CPack's zip).
function(tessaline_release_time source_dir release_date result)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(epoch STREQUAL "")
    execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
      execute_process(COMMAND date -d "${release_date}" +%s OUTPUT_VARIABLE epoch
                      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  endif()
  set(${result} "${epoch}" PARENT_SCOPE)
endfunction()
