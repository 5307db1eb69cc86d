// Not built yet: bullets, patterns, emitters, laser and bomb do nothing until they are written.
#include "play/bomb.h"
#include "play/bullets.h"
#include "play/patterns.h"

void UpdateBullets() {}
void RunLaser() {}
void StartBlockPattern(int, int, int, int) {}
void RunEmitters() {}
void RunBomb() {}
