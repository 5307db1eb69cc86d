// Which renderer draws the window. On a real graphics processor SDL's accelerated renderer does;
// without one, SDL's OpenGL renderer would run on a software GL (Mesa's llvmpipe, softpipe or
// swrast) at about twice the CPU of the kit's software back end presented straight to the window
// (and with tens of megabytes more memory), so the software back end draws instead. Internal to
// src/platform; the setting comes from GfxSetRenderer (kit.h).
#pragma once

#include <SDL.h>

enum class RenderPath { Software, Accelerated };

// The setting, overridden by the environment variable MIRUBANE_RENDERER ("software",
// "accelerated" or "auto"; anything else leaves the setting).
int EffectiveRendererSetting(int setting, const char* environment);

// Guesses, before any GL library is loaded, whether GL on this display would run on a software
// rasteriser: Mesa told to (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER), no graphics device the user
// may open (/dev/dri/renderD*, /dev/nvidiactl), or an X server without direct rendering (Xvfb,
// VNC, X forwarding).
bool GlLooksSoftware(SDL_Window* window);

// True for the renderer names of software GL implementations ("llvmpipe (LLVM 15.0.6, 256 bits)",
// "softpipe", "Software Rasterizer", "swrast").
bool IsSoftwareGlName(const char* rendererName);

// The GL renderer name of an SDL renderer on OpenGL (its context is current), or null.
const char* GlRendererName(SDL_Renderer* renderer);
