// Placeholder for the 3D half of the kit until the model renderer lands: every model load fails
// (handle -1) and model draws do nothing, as for a missing model file.
#include "platform/kit.h"
#include "platform/render_backend.h"

int ModelLoad(const char*) { return -1; }
int ModelSetPosition(int, float, float, float) { return -1; }
int ModelSetDepthTest(int, int) { return -1; }
int ModelSetDepthWrite(int, int) { return -1; }
int ModelDraw(int) { return -1; }
int CameraSet(float, float, float, float, float, float) { return 0; }
int LightSetPoint(float, float, float, float, float, float, float) { return 0; }
int LightCreateDirectional(float, float, float) { return 0; }
int LightEnable(int, int) { return 0; }
int FogEnable(int) { return 0; }
int FogColour(int, int, int) { return 0; }
int FogRange(float, float) { return 0; }
void Model3DFlush() {}
void Model3DShutdown() {}
