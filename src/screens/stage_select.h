// The stage select with the advisor.
#pragma once

void StageSelectFrame();
