// A small deterministic random generator (xorshift32) for decoration and noise.
#pragma once

#include <cstdint>

namespace gen {

class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  float Unit() { return float(Next() >> 8) / float(1u << 24); }          // 0..1
  float Signed() { return Unit() * 2.0f - 1.0f; }                        // -1..1
  int Below(int n) { return n > 0 ? int(Next() % uint32_t(n)) : 0; }    // 0..n-1

 private:
  uint32_t state_;
};

}  // namespace gen
