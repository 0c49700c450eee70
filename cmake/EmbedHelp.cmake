# The help files that the platform carries, compiled into the platform library.
#
# Included from the top-level list after ruva_platform is defined, it adds a generated
# source that holds each file of platform/help as bytes. Run as a script (cmake -P) with
# OUT and FILES set, it writes that source.
if(CMAKE_SCRIPT_MODE_FILE)
  set(body "// Generated at build time from the platform's help files.\n#include \"user/HelpLibrary.h\"\n\nnamespace platform {\nnamespace {\n")
  set(table "")
  set(index 0)
  foreach(path ${FILES})
    get_filename_component(name ${path} NAME)
    file(READ ${path} hex HEX)
    string(LENGTH "${hex}" hexlen)
    math(EXPR size "${hexlen} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND body "const unsigned char file${index}[] = {${bytes} 0};\n")
    string(APPEND table "    {\"${name}\", file${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND body "}  // namespace\n\nconst std::vector<CarriedHelpFile>& CarriedHelpFiles() {\n    static const std::vector<CarriedHelpFile> files = {\n${table}    };\n    return files;\n}\n\n}  // namespace platform\n")
  file(WRITE ${OUT}.tmp "${body}")
  file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUT}.tmp)
  return()
endif()

file(GLOB RUVA_HELP_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/help/*.hlp)
set(RUVA_HELP_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/CarriedHelpFiles.cpp)
string(REPLACE ";" "\\;" RUVA_HELP_FILE_LIST "${RUVA_HELP_FILES}")
add_custom_command(
  OUTPUT ${RUVA_HELP_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DOUT=${RUVA_HELP_SOURCE} "-DFILES=${RUVA_HELP_FILE_LIST}"
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedHelp.cmake
  DEPENDS ${RUVA_HELP_FILES} ${CMAKE_CURRENT_LIST_DIR}/EmbedHelp.cmake
  COMMENT "Embedding the platform's help files")
target_sources(ruva_platform PRIVATE ${RUVA_HELP_SOURCE})
