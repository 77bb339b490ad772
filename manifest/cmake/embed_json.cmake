# Writes OUTPUT, a C++ source holding every file of INPUTS (JSON files
# separated by "|") as a named raw string, after checking that each is valid JSON.
# Run with: cmake -DOUTPUT=<file.cpp> -DINPUTS=<a.json|b.json> -P embed_json.cmake
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(entries "")
foreach(input IN LISTS INPUTS)
  file(READ "${input}" text)
  string(JSON kind ERROR_VARIABLE json_error TYPE "${text}")
  if(json_error)
    message(FATAL_ERROR "${input} is not valid JSON: ${json_error}")
  endif()
  if(text MATCHES "\\)json\"")
    message(FATAL_ERROR "${input} holds the raw-string delimiter )json\"")
  endif()
  get_filename_component(name "${input}" NAME)
  get_filename_component(folder "${input}" DIRECTORY)
  get_filename_component(folder "${folder}" NAME)
  string(APPEND entries "    {\"${folder}/${name}\", R\"json(${text})json\"},\n")
endforeach()
set(source "// Generated from manifest/permissions and manifest/capabilities; do not edit.
#include \"permission_data.h\"

namespace manifest {
namespace {
const DataFile kFiles[] = {
${entries}};
} // namespace

std::span<const DataFile> permission_data_files() { return kFiles; }

} // namespace manifest
")
file(WRITE "${OUTPUT}.new" "${source}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
