// Drawing one bullet through the cheapest path for its kind. An image number outside 0..25
// draws nothing.
#pragma once

// Unrotated at scale 1 (kinds 1, 2, 6, 7, 8): a plain copy centred on (x, y).
void DrawPlainBullet(int image, float x, float y);
// Centred, scaled and turned by `angle` radians (beams, kind 5).
void DrawTurnedBullet(int image, float x, float y, float scale, float angle);
// A spark (kind 4): turned by `angle`, with the opacity `opacity` truncated (clamped to 0..255).
void DrawFadingBullet(int image, float x, float y, float angle, float opacity);
