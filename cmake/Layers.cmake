# The layers of the program, one static library each. A layer's library sees the headers of its
# own folder and of the layers it links, nothing else: its include folder in the build tree,
# <build>/include/<folder>, holds a single link <folder> to the source folder, and include folders
# travel only along the links between libraries. A source that includes a header of a layer its
# library does not link fails to compile.
function(tachlyn_layer target folder)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
