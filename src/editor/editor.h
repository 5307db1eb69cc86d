// The stage editor.
#pragma once

void RunEditor();
