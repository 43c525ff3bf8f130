# SPDX-License-Identifier: MIT
# Reads desktop/changelog, kept in Debian's changelog format, newest release first:
#   tessaline (VERSION) unstable; urgency=medium
#   <blank line>
#     * a change, its lines
#       going on indented by four
#   <blank line>
#    -- NAME <ADDRESS>  Day, DD Mon YYYY HH:MM:SS +ZZZZ
# and sets, in the caller's scope:
#   TESSALINE_RELEASE_VERSION  the version of the newest release (the package's version)
#   TESSALINE_RELEASE_DATE     its date as written in its last line (RFC 5322)
#   TESSALINE_RELEASE_DAY      its day as YYYY-MM-DD (the manual page's date)
#   TESSALINE_RELEASES         the <release> elements of every release, for the metainfo
# The package installs the same file as its changelog, so the two never disagree.
function(tessaline_read_changelog file)
  file(READ "${file}" text)
  # Lists are separated by ";", which the headings hold: read it as another character first.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

  set(releases "")
  set(version "")
  set(items "")
  set(item "")
  foreach(line IN LISTS lines)
    string(REPLACE "${semicolon}" ";" line "${line}")
    if(line MATCHES "^tessaline \\(([^)]+)\\) ")
      set(version "${CMAKE_MATCH_1}")
      set(items "")
      set(item "")
    elseif(line MATCHES "^  \\* (.*)$")
      if(NOT item STREQUAL "")
        string(APPEND items "          <li>${item}</li>\n")
      endif()
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    ([^ ].*)$")
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*>  ([A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) .*)$")
      string(APPEND items "          <li>${item}</li>\n")
      set(date "${CMAKE_MATCH_1}")
      set(day "${CMAKE_MATCH_2}")
      set(year "${CMAKE_MATCH_4}")
      list(FIND months "${CMAKE_MATCH_3}" month)
      if(version STREQUAL "" OR month LESS 0)
        message(FATAL_ERROR "${file}: a release without its heading, or a date not understood: "
                            "${line}")
      endif()
      math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
      if(month LESS 10)
        set(month "0${month}")
      endif()
      if(day MATCHES "^[0-9]$")
        set(day "0${day}")
      endif()
      set(iso "${year}-${month}-${day}")
      if(releases STREQUAL "")
        set(TESSALINE_RELEASE_VERSION "${version}" PARENT_SCOPE)
        set(TESSALINE_RELEASE_DATE "${date}" PARENT_SCOPE)
        set(TESSALINE_RELEASE_DAY "${iso}" PARENT_SCOPE)
      endif()
      string(REPLACE "&" "&amp;" items "${items}")
      string(REPLACE "<" "&lt;" items "${items}")
      string(REPLACE ">" "&gt;" items "${items}")
      string(REPLACE "&lt;li&gt;" "<li>" items "${items}")
      string(REPLACE "&lt;/li&gt;" "</li>" items "${items}")
      string(APPEND releases "    <release version=\"${version}\" date=\"${iso}\">\n"
                             "      <description>\n        <ul>\n${items}        </ul>\n"
                             "      </description>\n    </release>\n")
      set(version "")
      set(item "")
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR "${file}: a line not in Debian's changelog format: ${line}")
    endif()
  endforeach()
  if(releases STREQUAL "" OR NOT version STREQUAL "")
    message(FATAL_ERROR "${file}: no release, or a release without its last line")
  endif()
  set(TESSALINE_RELEASES "${releases}" PARENT_SCOPE)
endfunction()
