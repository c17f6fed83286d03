# Read by cpack before it builds a package. A Debian package built without dpkg-shlibdeps would
# not depend on the libraries its programs need, so cpack -G DEB stops and says what is missing.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(DERELICT_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT DERELICT_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "cpack -G DEB needs dpkg-shlibdeps: apt-get install dpkg-dev")
  endif()
endif()
