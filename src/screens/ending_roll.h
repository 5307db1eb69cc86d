// The ending roll after the last stage.
#pragma once

void EndingRollFrame();
