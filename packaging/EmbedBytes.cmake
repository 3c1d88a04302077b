# Writes the bytes of INPUT into OUTPUT as a C++ array named NAME, with NAME_SIZE its length:
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=name -P EmbedBytes.cmake
file(READ "${INPUT}" bytes HEX)
get_filename_component(source "${INPUT}" NAME)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
       bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Made by packaging/EmbedBytes.cmake from ${source}.\n#include <cstddef>\n\n"
     "extern const unsigned char ${NAME}[] = {\n    ${bytes}\n};\n"
     "extern const std::size_t ${NAME}_SIZE = sizeof(${NAME});\n")
