# Writes a C++ file that holds the bytes of a compiled resource file and the text of a
# module definition, for platform::ModuleImage.
file(READ ${RES} hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(READ ${DEF} deftext)
string(REPLACE "\\" "\\\\" deftext "${deftext}")
string(REPLACE "\"" "\\\"" deftext "${deftext}")
string(REPLACE "\n" "\\n\"\n\"" deftext "${deftext}")
file(WRITE ${OUT} "// Generated at build time from the resource script and the module definition.
#include <cstddef>
extern const unsigned char ruva_module_resources[] = {
${bytes}
};
extern const size_t ruva_module_resources_size = ${size};
extern const char ruva_module_definition[] = \"${deftext}\";
")
