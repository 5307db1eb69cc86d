# cmake --install: the programs in bin, the game's data in share/mirubane, the desktop entry, the
# icons, the AppStream metadata and the manual page (docs/install.md). The game finds its data at
# ../share/mirubane from its own folder (src/platform/game_folders.cpp), so the two destinations
# move together and a relocated prefix still works.
set(MIRUBANE_APP_ID io.github.mirubane.Mirubane)
set(MIRUBANE_DATA_DESTINATION share/mirubane)
set(MIRUBANE_ICON_SIZES 16 24 32 48 64 128 256)
set(DIST_BUILD_DIR ${CMAKE_BINARY_DIR}/dist)

install(TARGETS mirubane mirubane-run RUNTIME DESTINATION bin)
foreach(tool mirubane-pack mirubane-stage)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION bin)
  endif()
endforeach()

# The data: only what the content tools made (image/ or image.pack, the stages and the shapes), not
# what a player left in the build's game folder.
if(TARGET game_folder)
  if(MIRUBANE_IMAGE_PACK)
    install(FILES ${GAME_FOLDER}/image.pack DESTINATION ${MIRUBANE_DATA_DESTINATION})
  else()
    install(DIRECTORY ${GAME_FOLDER}/image DESTINATION ${MIRUBANE_DATA_DESTINATION})
  endif()
  install(FILES ${STAGE_FILES} ${SHAPE_FILES} DESTINATION ${MIRUBANE_DATA_DESTINATION}/System)
endif()

configure_file(${CMAKE_SOURCE_DIR}/dist/mirubane.desktop.in
               ${DIST_BUILD_DIR}/${MIRUBANE_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/mirubane.metainfo.xml.in
               ${DIST_BUILD_DIR}/${MIRUBANE_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/mirubane.6.in ${DIST_BUILD_DIR}/mirubane.6 @ONLY)
install(FILES ${DIST_BUILD_DIR}/${MIRUBANE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${DIST_BUILD_DIR}/${MIRUBANE_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The manual page, compressed without a name or time stamp so that the bytes are reproducible.
add_custom_command(
  OUTPUT ${DIST_BUILD_DIR}/mirubane.6.gz
  COMMAND gzip -9nc ${DIST_BUILD_DIR}/mirubane.6 > ${DIST_BUILD_DIR}/mirubane.6.gz
  DEPENDS ${DIST_BUILD_DIR}/mirubane.6
  COMMENT "Compressing the manual page")
install(FILES ${DIST_BUILD_DIR}/mirubane.6.gz DESTINATION share/man/man6)

# The icons in the hicolor sizes, drawn by the content generator from the game's own icon.
if(TARGET mirubane-gen)
  set(ICON_FILES)
  foreach(size ${MIRUBANE_ICON_SIZES})
    list(APPEND ICON_FILES ${DIST_BUILD_DIR}/icons/${size}.png)
    install(FILES ${DIST_BUILD_DIR}/icons/${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${MIRUBANE_APP_ID}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${ICON_FILES}
    COMMAND mirubane-gen --icons ${DIST_BUILD_DIR}/icons ${MIRUBANE_ICON_SIZES}
    DEPENDS mirubane-gen
    COMMENT "Drawing the desktop icons")
endif()
add_custom_target(desktop_files ALL DEPENDS ${DIST_BUILD_DIR}/mirubane.6.gz ${ICON_FILES})
