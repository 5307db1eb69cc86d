/*
 * Decides whether drawing should be taken to run in software rather than on a graphics device. An
 * environment word can override the renderer setting, and GlLooksSoftware gathers evidence before
 * a renderer exists: Mesa variables, an openable device node, and the X display's direct-rendering
 * extensions. After a renderer is made, GlRendererName reads the OpenGL renderer string and
 * IsSoftwareGlName checks it for known software rasterisers.
 */
#include "platform/renderer_choice.h"

#include <SDL_syswm.h>
#include <dirent.h>
#include <dlfcn.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kit.h"

namespace {

// A variable counts as set unless it is missing, empty, "0" or "false" in any case, so "FALSE"
// gives false and "no" gives true.
bool EnvironmentSays(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::strcmp(value, "0") != 0 && strcasecmp(value, "false") != 0;
}

bool MesaToldSoftware() {
  if (EnvironmentSays("LIBGL_ALWAYS_SOFTWARE")) return true;
  const char* driver = std::getenv("GALLIUM_DRIVER");
  return driver && (strcasecmp(driver, "llvmpipe") == 0 || strcasecmp(driver, "softpipe") == 0 ||
                    strcasecmp(driver, "swr") == 0);
}

// A DRM render node or NVIDIA's control device that this user may open.
bool GraphicsDeviceOpenable() {
  // NVIDIA's control device is checked first; otherwise any renderD entry under /dev/dri that
  // opens for reading and writing is enough.
  if (access("/dev/nvidiactl", R_OK | W_OK) == 0) return true;
  DIR* dri = opendir("/dev/dri");
  if (!dri) return false;
  bool found = false;
  while (dirent* entry = readdir(dri)) {
    if (std::strncmp(entry->d_name, "renderD", 7) != 0) continue;
    const std::string path = std::string("/dev/dri/") + entry->d_name;
    if (access(path.c_str(), R_OK | W_OK) == 0) {
      found = true;
      break;
    }
  }
  // The loop only breaks, so the directory is closed on both outcomes.
  closedir(dri);
  return found;
}

// False only for an X display that offers none of the direct-rendering extensions GL drivers
// use; another window system, or an X library that cannot be asked, gives no evidence.
bool DisplayRendersDirectly(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return true;
  // SDL has loaded the X library already; it is only looked up, never loaded here.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return true;
  using QueryExtensionFn = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtensionFn>(dlsym(x11, "XQueryExtension"));
  bool direct = true;
  if (query) {
    int opcode, event, error;
    // Once the query function is found, the answer is true only if one extension is reported; the
    // || stops asking after the first hit.
    direct = false;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
      direct = direct || query(info.info.x11.display, extension, &opcode, &event, &error) != 0;
  }
  dlclose(x11);
  return direct;
}

}  // namespace

// An unknown word keeps the setting: "Software" gives RendererSoftware, "gpu" returns `setting`
// unchanged.
int EffectiveRendererSetting(int setting, const char* environment) {
  if (!environment) return setting;
  if (strcasecmp(environment, "software") == 0) return RendererSoftware;
  if (strcasecmp(environment, "accelerated") == 0) return RendererAccelerated;
  if (strcasecmp(environment, "auto") == 0) return RendererAuto;
  return setting;
}

bool GlLooksSoftware(SDL_Window* window) {
  // Any one of the three signs is enough; the cheap environment checks run first.
  return MesaToldSoftware() || !GraphicsDeviceOpenable() || !DisplayRendersDirectly(window);
}

bool IsSoftwareGlName(const char* name) {
  if (!name) return false;
  for (const char* marker : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (strcasestr(name, marker)) return true;
  return false;
}

const char* GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Only an OpenGL renderer can answer, so any other driver name gives nullptr.
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      std::strncmp(info.name, "opengl", 6) != 0)
    return nullptr;
  constexpr unsigned kGlRenderer = 0x1F01;
  using GetStringFn = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
  return getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}
