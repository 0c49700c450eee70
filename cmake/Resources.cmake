# Compiles a resource script with windres (with the host's cpp as its preprocessor, our
# constants header and the resource ids beside the script) and embeds the compiled .res
# and the module definition in a library, with the table of the exported procedures: the
# header declares them, and the library links with the code that defines them.
# The icons that the script names are drawn at build time by resources/tools/make-icons.cpp.
find_program(WINDRES NAMES x86_64-w64-mingw32-windres windres REQUIRED)

function(ruva_add_resources target rc def exports_header code)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}.res)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${target}_image.cpp)
  set(icondir ${CMAKE_CURRENT_BINARY_DIR}/icons)
  set(icons ${icondir}/spheres.ico ${icondir}/mouse-pen.ico ${icondir}/ruvadidav.png)
  get_filename_component(rcdir ${CMAKE_CURRENT_SOURCE_DIR}/${rc} DIRECTORY)

  if(NOT TARGET ruva_make_icons)
    add_executable(ruva_make_icons ${CMAKE_CURRENT_SOURCE_DIR}/resources/tools/make-icons.cpp)
  endif()
  add_custom_command(
    OUTPUT ${icons}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icondir}
    COMMAND ruva_make_icons ${icondir}
    DEPENDS ruva_make_icons
    COMMENT "Drawing the icons")

  add_custom_command(
    OUTPUT ${res}
    COMMAND ${WINDRES} --preprocessor=cpp --preprocessor-arg=-xc --preprocessor-arg=-P
            -I ${CMAKE_CURRENT_SOURCE_DIR}/platform/include -I ${rcdir} -I ${icondir}
            -O res -o ${res} ${CMAKE_CURRENT_SOURCE_DIR}/${rc}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${rc} ${CMAKE_CURRENT_SOURCE_DIR}/platform/include/winconst.h
            ${rcdir}/ids.h ${icons} ${RUVA_RESOURCE_DEPENDS}
    WORKING_DIRECTORY ${icondir}
    COMMENT "Compiling resources ${rc}")
  add_custom_command(
    OUTPUT ${gen}
    COMMAND ${CMAKE_COMMAND} -DRES=${res} -DDEF=${CMAKE_CURRENT_SOURCE_DIR}/${def} -DOUT=${gen}
            -DEXPORTS_HEADER=${CMAKE_CURRENT_SOURCE_DIR}/${exports_header}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EmbedModule.cmake
    DEPENDS ${res} ${CMAKE_CURRENT_SOURCE_DIR}/${def} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EmbedModule.cmake
    COMMENT "Embedding module image")
  add_library(${target} STATIC ${gen})
  target_link_libraries(${target} PUBLIC ruva_api ${code})
endfunction()
