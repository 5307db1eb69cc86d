// Platform-internal access to the kit's 3D half (the operations themselves are in kit.h). The
// kit loads model textures with RenderLoadTexture and draws with RenderTriangles; a test may put
// its own functions in their place.
#pragma once

#include "platform/mesh3d.h"
#include "platform/model3d_run.h"

// nullptr puts the kit's own function back.
void Model3DSetBackend(TextureLoadFn loadTexture, TriangleSinkFn drawTriangles);
