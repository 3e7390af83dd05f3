# Turns content files into a C++ source that registers each file's bytes as a text asset,
# so the game and the tests find their content wherever they run from.
function(landmarks_embed_files target root)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded_${target}.cpp")
  set(files ${ARGN})
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DROOT=${root} "-DFILES=${files}" -P ${PROJECT_SOURCE_DIR}/cmake/embed_run.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/embed_run.cmake
    COMMENT "Embedding content files"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
