// Triangles on the software canvas, for the 3D half and for pictures stretched onto quadrilaterals:
// pixels whose centres lie inside are filled (the top-left rule decides the centres on an edge,
// so triangles sharing an edge neither overlap nor leave a gap), the corner colours interpolated
// across (Gouraud), a texture sampled at the nearest texel and modulated by the colour. Corners
// with an alpha below 255 blend over the canvas.
#pragma once

#include "platform/render_backend.h"
#include "platform/soft_canvas.h"

// Draws `count` / 3 triangles. `texture` may be null (colour only); its part `textureRect` is
// what u, v = 0..1 address.
void CanvasTriangles(Canvas& canvas, const Vertex2D* vertices, int count, const Picture* texture,
                     PixelRect textureRect);
