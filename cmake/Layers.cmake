# The game's layers (docs/architecture.md): each is a static library of whole folders of src/ that
# links only the layers below it. A layer's headers are reachable only through its own include
# root, a folder of links to its source folders in the build tree, and a layer sees the roots of
# the layers it links: a header of a higher layer is not found, so an include running upward does
# not build.
#
#   mirubane_layer(NAME FOLDERS folder... [LINKS target...])
#
# MIRUBANE_LAYER_SOURCES and MIRUBANE_LAYER_ROOTS collect every layer's sources and roots (the
# fuzzing build compiles them all again, sanitized, as one library).
set(MIRUBANE_LAYER_SOURCES "" CACHE INTERNAL "")
set(MIRUBANE_LAYER_ROOTS "" CACHE INTERNAL "")

function(mirubane_layer name)
  cmake_parse_arguments(LAYER "" "" "FOLDERS;LINKS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  set(sources "")
  foreach(folder ${LAYER_FOLDERS})
    file(REMOVE ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${LAYER_LINKS})
  set(MIRUBANE_LAYER_SOURCES ${MIRUBANE_LAYER_SOURCES} ${sources} CACHE INTERNAL "")
  set(MIRUBANE_LAYER_ROOTS ${MIRUBANE_LAYER_ROOTS} ${root} CACHE INTERNAL "")
endfunction()
