// The two origin marks of a stage file (its last word): a player's stage or a built-in stage.
#pragma once

#include <cstdint>

constexpr int32_t kBuiltInStageMark = 0x4D52424E;
constexpr int32_t kUserStageMark = 0x55534552;
