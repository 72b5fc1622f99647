# Writes the program icon's small sizes as raw RGBA arrays in a C++ source, so that the window
# icon is at hand at start-up without decoding a PNG:
#   cmake -DCONVERT=convert -DICONS=<packaging/icons> -DSIZES="16;32" -DOUTPUT=<file.cpp> -P IconPixels.cmake
foreach(variable CONVERT ICONS SIZES OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "IconPixels.cmake needs -D${variable}=")
  endif()
endforeach()

set(arrays "")
set(entries "")
foreach(size ${SIZES})
  set(raw ${OUTPUT}.${size}.rgba)
  execute_process(COMMAND ${CONVERT} ${ICONS}/${size}x${size}/bg.example.LessonLinprog.png -depth 8 RGBA:${raw}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CONVERT} could not read the ${size}x${size} icon")
  endif()
  file(SIZE ${raw} bytes)
  math(EXPR expected "${size} * ${size} * 4")
  if(NOT bytes EQUAL expected)
    message(FATAL_ERROR "the ${size}x${size} icon gave ${bytes} bytes, not ${expected}")
  endif()
  file(READ ${raw} hex HEX)
  file(REMOVE ${raw})
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(APPEND arrays "alignas(4) const unsigned char pixels${size}[] = {\n${hex}};\n")
  string(APPEND entries "    {${size}, pixels${size}},\n")
endforeach()

file(WRITE ${OUTPUT}.new "// Made at build time by cmake/IconPixels.cmake from packaging/icons.
#include \"ui/ProgramIconPixels.h\"

namespace ui {
namespace {
${arrays}
const IconPixels programIconPixels[] = {
${entries}};

} // namespace

std::span<const IconPixels> smallProgramIcons() { return programIconPixels; }

} // namespace ui
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
