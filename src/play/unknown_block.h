// The marker drawn for a grid value that names no block kind (only a stage file can bring one).
#pragma once

// A magenta square with a dark cross, 32 x 32 pixels at scale 1, centred on (centreX, centreY).
void DrawUnknownBlock(int centreX, int centreY, float scale);
