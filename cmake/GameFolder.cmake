# Lays out a ready game folder in the build tree: game/image (pictures, models, sounds, music)
# and game/System (stages, bullet shapes), made by our own content tools.
set(GAME_FOLDER ${CMAKE_BINARY_DIR}/game)
if(MIRUBANE_GAME_FOLDER AND TARGET mirubane-gen)
  file(GLOB_RECURSE CONTENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  list(FILTER CONTENT_SOURCES EXCLUDE REGEX "/content/stages/")
  # Beside the game folder, the lines of text lettered into its pictures, for the tests.
  add_custom_command(
    OUTPUT ${GAME_FOLDER}/.stamp
    BYPRODUCTS ${CMAKE_BINARY_DIR}/picture-labels.tsv
    COMMAND mirubane-gen --labels ${CMAKE_BINARY_DIR}/picture-labels.tsv ${GAME_FOLDER}
            ${CMAKE_SOURCE_DIR}/content
    COMMAND ${CMAKE_COMMAND} -E touch ${GAME_FOLDER}/.stamp
    DEPENDS mirubane-gen ${CONTENT_SOURCES}
    COMMENT "Generating the game folder")
  add_custom_target(game_folder ALL DEPENDS ${GAME_FOLDER}/.stamp)
endif()

# The 29 bullet shape files (System/SystemData001..029.bdst), made by their own tool.
if(MIRUBANE_GAME_FOLDER AND TARGET mirubane-shapes)
  set(SHAPE_FILES)
  foreach(n RANGE 1 29)
    string(LENGTH "${n}" digits)
    if(digits EQUAL 1)
      set(n "00${n}")
    else()
      set(n "0${n}")
    endif()
    list(APPEND SHAPE_FILES ${GAME_FOLDER}/System/SystemData${n}.bdst)
  endforeach()
  add_custom_command(
    OUTPUT ${SHAPE_FILES}
    COMMAND mirubane-shapes ${GAME_FOLDER}
    DEPENDS mirubane-shapes
    COMMENT "Writing the bullet shape files")
  add_custom_target(bullet_shapes ALL DEPENDS ${SHAPE_FILES})
  if(TARGET game_folder)
    add_dependencies(game_folder bullet_shapes)
  endif()
endif()

# Stages: each content/stages/<name>.txt becomes game/System/<name>.bdst with the built-in mark,
# recompiled when its text changes.
if(MIRUBANE_GAME_FOLDER AND TARGET mirubane-stage)
  file(GLOB STAGE_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/stages/*.txt)
  set(STAGE_FILES)
  foreach(text ${STAGE_TEXTS})
    get_filename_component(name ${text} NAME_WE)
    set(stage_file ${GAME_FOLDER}/System/${name}.bdst)
    add_custom_command(
      OUTPUT ${stage_file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_FOLDER}/System
      COMMAND mirubane-stage compile --builtin ${text} ${stage_file}
      DEPENDS mirubane-stage ${text}
      COMMENT "Compiling stage ${name}"
      VERBATIM)
    list(APPEND STAGE_FILES ${stage_file})
  endforeach()
  add_custom_target(game_stages ALL DEPENDS ${STAGE_FILES})
endif()

# Optionally the pictures, models and sounds packed into image.pack beside image/; the game then
# reads every asset from the archive, which hides the folder.
option(MIRUBANE_IMAGE_PACK "Pack the game folder's image/ into image.pack" OFF)
if(MIRUBANE_IMAGE_PACK AND TARGET game_folder AND TARGET mirubane-pack)
  add_custom_command(
    OUTPUT ${GAME_FOLDER}/image.pack
    COMMAND mirubane-pack build ${GAME_FOLDER}/image ${GAME_FOLDER}/image.pack
    DEPENDS mirubane-pack ${GAME_FOLDER}/.stamp
    COMMENT "Packing image/ into image.pack")
  add_custom_target(image_pack ALL DEPENDS ${GAME_FOLDER}/image.pack)
endif()
