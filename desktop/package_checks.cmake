# Read by cpack before it builds the package. Without dpkg-shlibdeps cpack would only warn and
# make a package that declares no dependencies; refuse that instead.
find_program(TESSALINE_SHLIBDEPS dpkg-shlibdeps)
if(NOT TESSALINE_SHLIBDEPS)
  message(FATAL_ERROR "The package's dependencies are read by dpkg-shlibdeps: install dpkg-dev "
                      "(sudo apt install dpkg-dev).")
endif()
