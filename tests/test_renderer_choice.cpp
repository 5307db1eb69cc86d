// The window's renderer choice: which GL renderer names count as software, and how the
// environment variable overrides the setting.
#include <gtest/gtest.h>

#include "platform/kit.h"
#include "platform/renderer_choice.h"

TEST(RendererChoice, SoftwareGlNamesAreRecognised) {
  struct Case {
    const char* name;
    bool software;
  };
  // Matching ignores case, as the upper-case LLVMPIPE shows. A hardware driver name that mentions
  // LLVM elsewhere still counts as hardware. An empty name counts as hardware, and so does a null
  // one.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"", false},
      {nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsSoftwareGlName(c.name), c.software) << (c.name ? c.name : "(null)");
}

TEST(RendererChoice, TheEnvironmentOverridesTheSettingOnlyWithAKnownWord) {
  struct Case {
    int setting;
    const char* environment;
    int effective;
  };
  // The environment word is matched without regard to case. Unset, empty or unknown words leave
  // the setting as it is.
  const Case cases[] = {
      {RendererAuto, nullptr, RendererAuto},
      {RendererAccelerated, nullptr, RendererAccelerated},
      {RendererAuto, "software", RendererSoftware},
      {RendererAccelerated, "SOFTWARE", RendererSoftware},
      {RendererSoftware, "accelerated", RendererAccelerated},
      {RendererSoftware, "auto", RendererAuto},
      {RendererSoftware, "", RendererSoftware},
      {RendererAccelerated, "opengl", RendererAccelerated},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EffectiveRendererSetting(c.setting, c.environment), c.effective)
        << c.setting << " " << (c.environment ? c.environment : "(unset)");
}
