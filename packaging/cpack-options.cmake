# Read by cpack before it builds a package. cpack -G DEB finds the libraries the programs need
# with dpkg-shlibdeps and file; without them it stops, naming the Debian packages to install.
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(tool dpkg-shlibdeps file)
    find_program(DERELICT_FOUND_${tool} ${tool})
    if(NOT DERELICT_FOUND_${tool})
      message(FATAL_ERROR "cpack -G DEB needs ${tool}: apt-get install dpkg-dev file")
    endif()
  endforeach()
endif()
