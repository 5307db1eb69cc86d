/*
 * Writes the --hash-state lines. StartStateHash stores the open file and the interval.
 * StateHashPass, called each pass, writes a line when the host's frame index is a multiple of that
 * interval. Each line holds a 32-bit FNV-1a hash of the raw bytes of nine global records, in a
 * fixed order.
 */
#include "runner/state_hash.h"

#include <cstdint>

#include "data/save_record.h"
#include "data/stage_record.h"
#include "platform/host.h"
#include "play/bomb.h"
#include "play/bullet_pool.h"
#include "play/bullets.h"
#include "play/play_state.h"
#include "base/fnv1a.h"

namespace {

struct Record {
  const char* name;
  const void* data;
  size_t size;
};

// Lifetime: the run.
struct StateHashState {
  std::FILE* out = nullptr;
  int every = 0;
};
StateHashState gHash;

// Writes the line for the state as it is now, before pass `pass` (no heap allocation).
void WriteStateHashLine(std::FILE* out, int pass) {
  // The array lives on the stack and fprintf writes straight to the file, so no heap is touched.
  const Record records[] = {
      {"Play", &Play, sizeof Play},
      {"Balls", &Balls, sizeof Balls},
      {"Board", &Board, sizeof Board},
      {"Bullets", &Bullets, sizeof Bullets},
      {"Emitters", &Emitters, sizeof Emitters},
      {"Laser", &Laser, sizeof Laser},
      {"Bomb", &Bomb, sizeof Bomb},
      {"SaveRecord", &SaveRecord, sizeof SaveRecord},
      {"StageRecord", &StageRecord, sizeof StageRecord},
  };
  std::fprintf(out, "%d", pass);
  for (const Record& r : records) std::fprintf(out, " %s=%08x", r.name, Fnv1a(r.data, r.size));
  std::fputc('\n', out);
}

}  // namespace

void StartStateHash(std::FILE* out, int every) {
  gHash.out = out;
  gHash.every = every;
}

void StateHashPass() {
  const int pass = HostFrameIndex();
  // Nothing is written before StartStateHash has run, or with an interval of 0 or less. With every
  // = 10, passes 0, 10 and 20 are written.
  if (!gHash.out || gHash.every <= 0 || pass % gHash.every != 0) return;
  WriteStateHashLine(gHash.out, pass);
}
