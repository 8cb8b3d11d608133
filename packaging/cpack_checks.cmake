# Read by cpack before each generator runs. A Debian package must carry the
# library dependencies dpkg-shlibdeps finds, so without its tools cpack stops.
# A program is one that may be run, as for CPackDeb's own search.
cmake_policy(SET CMP0109 NEW)
if(CPACK_GENERATOR STREQUAL "DEB")
    foreach(_tool IN ITEMS file dpkg-shlibdeps)
        find_program(_found_${_tool} ${_tool})
        if(NOT _found_${_tool})
            message(FATAL_ERROR
                "cpack: ${_tool} is not installed, and without it the package would lack its library "
                "dependencies. Install the Debian packages file and dpkg-dev (bash scripts/dev.sh package does).")
        endif()
    endforeach()
endif()
