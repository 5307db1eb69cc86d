/*
 * Switching language reloads the worded pictures, the screen and editor texts, and the window
 * title; picking the current language does nothing.
 */
#include "screens/language_change.h"

#include "editor/editor_texts.h"
#include "language/language.h"
#include "platform/kit.h"
#include "screens/screen_texts.h"
#include "core/window_title.h"

void ChangeLanguage(int language) {
  if (language == Language.Chosen) return;
  Language.Chosen = language;
  GfxReloadForLanguage();
  LoadScreenTexts();
  LoadEditorTexts();
  SetGameWindowTitle();
}
