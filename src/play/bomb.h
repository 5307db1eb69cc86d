// The bomb: V sweeps every bullet away behind its cut-in pictures.
#pragma once

void RunBomb();
