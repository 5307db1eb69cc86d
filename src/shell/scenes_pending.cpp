// Not built yet: this scene draws and does nothing until it is written.
#include "editor/editor.h"

void RunEditor() {}
