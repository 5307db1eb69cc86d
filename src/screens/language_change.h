// A change of language while the game runs: it takes effect at once.
#pragma once

// Chooses `language` (a LanguageChoice) and brings everything the player reads along: the worded
// pictures are read again from the chosen tree into the same handles, the texts are re-read and
// the window title follows.
void ChangeLanguage(int language);
