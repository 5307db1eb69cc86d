// The message boxes that the save and stage files show the player: texts written here in UTF-8,
// shown in the game's code page.
#pragma once

#include "platform/kit.h"

struct MessageText {
  const char* text;
  const char* caption;
  MessageIcon icon;
};

void ShowMessageText(const MessageText& message);
