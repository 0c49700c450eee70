# Compiles a resource script with windres (with the host's cpp as its preprocessor and our
# constants header) and embeds the compiled .res and the module definition in a library.
find_program(WINDRES NAMES x86_64-w64-mingw32-windres windres REQUIRED)

function(ruva_add_resources target rc def)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}.res)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${target}_image.cpp)
  get_filename_component(rcdir ${CMAKE_CURRENT_SOURCE_DIR}/${rc} DIRECTORY)
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${WINDRES} --preprocessor=cpp --preprocessor-arg=-xc --preprocessor-arg=-P
            -I ${CMAKE_CURRENT_SOURCE_DIR}/platform/include -I ${rcdir} -I ${CMAKE_CURRENT_BINARY_DIR}
            -O res -o ${res} ${CMAKE_CURRENT_SOURCE_DIR}/${rc}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${rc} ${CMAKE_CURRENT_SOURCE_DIR}/platform/include/winconst.h
            ${RUVA_RESOURCE_DEPENDS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Compiling resources ${rc}")
  add_custom_command(
    OUTPUT ${gen}
    COMMAND ${CMAKE_COMMAND} -DRES=${res} -DDEF=${CMAKE_CURRENT_SOURCE_DIR}/${def} -DOUT=${gen}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EmbedModule.cmake
    DEPENDS ${res} ${CMAKE_CURRENT_SOURCE_DIR}/${def} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EmbedModule.cmake
    COMMENT "Embedding module image")
  add_library(${target} STATIC ${gen})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/platform/include)
endfunction()
