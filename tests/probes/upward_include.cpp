// Built only by the test Layers.AnUpwardIncludeDoesNotBuild, as part of the rules layer: a header of
// the scenes above it must not be found.
#include "screens/main_menu.h"
