# The version and the application ID are written once, in CMakeLists.txt, and
# configured into everything else. Fails when a configured file lacks them or
# when a source file spells either out by itself; debian/changelog, which
# Debian's tools read as it is, must name the version and its day instead.
#   cmake -DSOURCE_DIR=... -DVERSION=... -DRELEASE_DATE=... -DAPP_ID=... -DHEADER=...
#         -DMETAINFO=... -DDESKTOP=... -DMANPAGE=... -P one_version.cmake
include("${CMAKE_CURRENT_LIST_DIR}/expect.cmake")

expect("${HEADER}" "#define FERROWIND_VERSION \"${VERSION}\"")
expect("${HEADER}" "#define FERROWIND_APP_ID \"${APP_ID}\"")
expect("${METAINFO}" "<id>${APP_ID}</id>")
expect("${METAINFO}" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
expect("${METAINFO}" "<release version=\"${VERSION}\"")
expect("${DESKTOP}" "\nIcon=${APP_ID}\n")
expect("${MANPAGE}" "\"Ferrowind ${VERSION}\"")

# The newest entry of debian/changelog: its first line names the version, its
# trailer line (" -- name <address>  Fri, 18 Dec 2026 12:54:22 +0000") the day.
set(_changelog "${SOURCE_DIR}/debian/changelog")
file(STRINGS "${_changelog}" _first LIMIT_COUNT 1)
if(NOT _first MATCHES "^ferrowind \\(${VERSION}\\) ")
    string(APPEND failures "\n  ${_changelog} does not start with version ${VERSION}: ${_first}")
endif()
file(STRINGS "${_changelog}" _trailers REGEX "^ -- ")
list(GET _trailers 0 _trailer)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(_trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(_day "${CMAKE_MATCH_1}")
    set(_year "${CMAKE_MATCH_3}")
    list(FIND _months "${CMAKE_MATCH_2}" _month)
    math(EXPR _month "${_month} + 1")
    string(REGEX REPLACE "^([0-9])$" "0\\1" _day "${_day}")
    string(REGEX REPLACE "^([0-9])$" "0\\1" _month "${_month}")
    if(NOT "${_year}-${_month}-${_day}" STREQUAL "${RELEASE_DATE}")
        string(APPEND failures "\n  ${_changelog}'s newest entry is not of ${RELEASE_DATE}: ${_trailer}")
    endif()
else()
    string(APPEND failures "\n  ${_changelog}'s newest entry has no trailer line with a date: ${_trailer}")
endif()

# Every source file but CMakeLists.txt and debian/changelog: none may carry
# its own copy. Build folders are left out, as are those dpkg-buildpackage
# makes in a tree it builds in (obj-<triplet>, and below debian/ the package's
# files and debhelper's own).
file(GLOB _top RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(_sources "")
foreach(_entry IN LISTS _top)
    if(_entry MATCHES "^(build|obj-|\\.git$|\\.cache$)" OR _entry STREQUAL "CMakeLists.txt")
        continue()
    endif()
    if(IS_DIRECTORY "${SOURCE_DIR}/${_entry}")
        file(GLOB_RECURSE _found "${SOURCE_DIR}/${_entry}/*")
        list(APPEND _sources ${_found})
    else()
        list(APPEND _sources "${SOURCE_DIR}/${_entry}")
    endif()
endforeach()
foreach(_file IN LISTS _sources)
    file(RELATIVE_PATH _relative "${SOURCE_DIR}" "${_file}")
    if(_file MATCHES "\\.png$"
       OR _relative MATCHES "^debian/(changelog$|files$|[^/]*\\.substvars$|\\.debhelper/|ferrowind/|tmp/)")
        continue()
    endif()
    file(READ "${_file}" _text)
    foreach(_what IN ITEMS "${VERSION}" "${APP_ID}")
        string(FIND "${_text}" "${_what}" _at)
        if(NOT _at EQUAL -1)
            string(APPEND failures "\n  ${_file} spells out ${_what}")
        endif()
    endforeach()
endforeach()

if(failures)
    message(FATAL_ERROR "the version or application ID is not taken from CMakeLists.txt:${failures}")
endif()
list(LENGTH _sources _count)
message(STATUS "version ${VERSION} and ID ${APP_ID}: configured everywhere, spelt out in no other of ${_count} files")
