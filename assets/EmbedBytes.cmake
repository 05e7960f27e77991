# cmake -DINPUT=file -DOUTPUT=file.cpp -DFUNCTION=name -DHEADER=path [-DROOM=ON] -P EmbedBytes.cmake
# Writes a C++ source whose function `zimbalo::<FUNCTION>()` returns the bytes of
# INPUT as a span over a constant array. With ROOM, the array is a zeroed room of
# INPUT's size instead, which `<FUNCTION>Room()` gives to whoever fills it with
# those bytes at run time: the program does not carry them.
if(ROOM)
  file(SIZE "${INPUT}" byteCount)
  file(WRITE "${OUTPUT}.tmp"
  "// Made for ${INPUT} at build time; do not edit.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace zimbalo {\n\n"
  "namespace {\n"
  "std::uint8_t bytes[${byteCount}];\n"
  "} // namespace\n\n"
  "std::span<const std::uint8_t> ${FUNCTION}()\n{\n    return bytes;\n}\n\n"
  "std::span<std::uint8_t> ${FUNCTION}Room()\n{\n    return bytes;\n}\n\n"
  "} // namespace zimbalo\n")
  file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUTPUT}.tmp")
  return()
endif()
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR byteCount "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT} at build time; do not edit.\n"
"#include \"${HEADER}\"\n\n"
"namespace zimbalo {\n\n"
"namespace {\n"
"const std::uint8_t bytes[${byteCount}] = {\n${bytes}\n};\n"
"} // namespace\n\n"
"std::span<const std::uint8_t> ${FUNCTION}()\n{\n    return bytes;\n}\n\n"
"} // namespace zimbalo\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
