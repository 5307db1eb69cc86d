# Lays out a ready game folder in the build tree: game/image (pictures, models, sounds, music)
# and game/System (stages, bullet shapes), made by our own content tools.
set(GAME_FOLDER ${CMAKE_BINARY_DIR}/game)
if(MIRUBANE_GAME_FOLDER AND TARGET mirubane-gen)
  file(GLOB_RECURSE CONTENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  add_custom_command(
    OUTPUT ${GAME_FOLDER}/.stamp
    COMMAND mirubane-gen ${GAME_FOLDER} ${CMAKE_SOURCE_DIR}/content
    COMMAND ${CMAKE_COMMAND} -E touch ${GAME_FOLDER}/.stamp
    DEPENDS mirubane-gen ${CONTENT_SOURCES}
    COMMENT "Generating the game folder")
  add_custom_target(game_folder ALL DEPENDS ${GAME_FOLDER}/.stamp)
endif()
