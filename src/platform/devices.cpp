#include "platform/devices.h"

namespace {

const PlatformDevices kDesktopDevices = {&kSystemClock, &kDeviceInput, &kMixerAudio,
                                         &kDesktopDialogs, &kWindowScreen};
const PlatformDevices kHeadlessDevices = {&kVirtualClock, &kScriptInput, &kLengthModelAudio,
                                          &kAnsweredDialogs, &kOffscreenScreen};

// Lifetime: the whole run; the desktop's until the host is configured.
const PlatformDevices* gDevices = &kDesktopDevices;

}  // namespace

void SelectDevices(bool headless) { gDevices = headless ? &kHeadlessDevices : &kDesktopDevices; }

const PlatformDevices& Devices() { return *gDevices; }
