// Platform-internal drawing services shared by the 2D and 3D halves of the kit.
#pragma once

#include <cstdint>

struct Vertex2D {
  float x, y;          // screen position in game coordinates (0..1024 x 0..768)
  uint8_t r, g, b, a;  // colour modulation
  float u, v;          // texture coordinates 0..1
};

// Draws triangles (count is a multiple of 3) textured with `image` (-1 = untextured colour).
void RenderTriangles(int image, const Vertex2D* vertices, int count);
// Loads a picture for a model's texture through the file layer; -1 on failure.
int RenderLoadTexture(const char* path);

// Draws the pending run of model draws back to front. Every 2D draw, the presentation and the
// screen capture call it first, so models and pictures keep their order.
void Model3DFlush();
// Releases every model (at shut-down).
void Model3DShutdown();
