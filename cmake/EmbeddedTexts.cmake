# The texts people write in content/texts (UTF-8) are compiled into the game library as byte
# tables, in Japanese (name.txt) and English (name.en.txt); the game converts the chosen
# language's to CP932 at start-up. Editing a text rebuilds only its table.
# mirubane_embed_texts(target) adds the tables to `target`, generated in the calling folder's
# build directory (a library built in another folder, like the fuzzing copy, gets its own).
function(mirubane_embed_texts target)
  set(EMBEDDED_TEXTS "advisor:kAdvisorTextSource" "quests:kQuestTextSource"
      "editor:kEditorTextSource" "advisor.en:kAdvisorEnglishSource"
      "quests.en:kQuestEnglishSource" "editor.en:kEditorEnglishSource")
  foreach(entry ${EMBEDDED_TEXTS})
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 name)
    list(GET parts 1 symbol)
    set(source ${CMAKE_SOURCE_DIR}/content/texts/${name}.txt)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/texts/${name}_text.cpp)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${source} -DOUTPUT=${output} -DSYMBOL=${symbol}
              -P ${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake
      DEPENDS ${source} ${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake
      COMMENT "Embedding content/texts/${name}.txt")
    target_sources(${target} PRIVATE ${output})
  endforeach()
endfunction()
