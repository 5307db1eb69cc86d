// The message boxes that the save and stage files show the player: texts written here in UTF-8 in
// both languages, shown in the chosen one in the game's code page.
#pragma once

#include "language/language.h"
#include "platform/kit.h"

struct MessageText {
  BilingualText text;
  BilingualText caption;
  MessageIcon icon;
};

void ShowMessageText(const MessageText& message);
