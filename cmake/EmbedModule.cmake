# Writes a C++ file that holds the bytes of a compiled resource file and the text of a
# module definition, for platform::ModuleImage.
file(READ ${RES} hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(READ ${DEF} deftext)

# The exports: each line of the EXPORTS block, NAME[=INTERNAL] @ORDINAL. Naming each
# procedure here links it into the executable, and the table lets GetProcAddress find it.
# Comments go first: their semicolons would split CMake's list of lines.
string(REGEX REPLACE ";[^\n]*" "" deflines "${deftext}")
string(REPLACE "\n" ";" deflines "${deflines}")
set(entries "")
set(count 0)
set(inExports FALSE)
foreach(line IN LISTS deflines)
  string(TOUPPER "${line}" upper)
  if(upper MATCHES "^[ \t]*EXPORTS([ \t]|\r|$)")
    string(REGEX REPLACE "^[ \t]*[A-Za-z]+" "" line "${line}")
    set(inExports TRUE)
  endif()
  if(NOT inExports)
    continue()
  endif()
  if(line MATCHES "^[ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*(=[ \t]*([A-Za-z_][A-Za-z0-9_]*))?[ \t]*@")
    set(name ${CMAKE_MATCH_1})
    set(symbol ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_3)
      set(symbol ${CMAKE_MATCH_3})
    endif()
    string(APPEND entries "    {\"${name}\", reinterpret_cast<FARPROC>(&${symbol})},\n")
    math(EXPR count "${count} + 1")
  elseif(line MATCHES "[^ \t\r]")
    set(inExports FALSE)  # the next statement
  endif()
endforeach()

string(REPLACE "\\" "\\\\" deftext "${deftext}")
string(REPLACE "\"" "\\\"" deftext "${deftext}")
string(REPLACE "\n" "\\n\"\n\"" deftext "${deftext}")
file(WRITE ${OUT} "// Generated at build time from the resource script and the module definition.
#include <cstddef>

#include \"module_image.h\"
#include \"${EXPORTS_HEADER}\"
extern const unsigned char ruva_module_resources[] = {
${bytes}
};
extern const size_t ruva_module_resources_size = ${size};
extern const char ruva_module_definition[] = \"${deftext}\";
extern const platform::ModuleEntry ruva_module_exports[] = {
${entries}    {nullptr, nullptr},
};
extern const size_t ruva_module_export_count = ${count};
")
