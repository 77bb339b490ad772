# npm needs a version in page/package.json; it must be CMake's project
# version, which the build hands to the page. Fails when the two differ.
file(READ ${PACKAGE_JSON} package)
string(JSON package_version GET "${package}" version)
if(NOT package_version STREQUAL EXPECTED)
  message(FATAL_ERROR "page/package.json has version ${package_version}; "
                      "the project version in CMakeLists.txt is ${EXPECTED}")
endif()
