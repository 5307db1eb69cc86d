// The game state a replay starts from and checks against: every record a play reads that its
// entry does not reset (the play, balls, board, bullets, emitters, laser, bomb, save and stage
// records, the shell's stage fields and key counts, the random generator and the host's cheat),
// as one image that can be taken, put back, written into a replay's sections and read from them.
// The sections and the checks go field by field through the tables of state_fields.h.
//
// Of the bullet pool's free slots only what a play can read before writing it is kept: every
// slot's BulletScale, the BulletAngle of each cell's slot 0 and the BulletSize of its slots 0..7
// (pattern starts take them as they are). A restore from a replay fills the rest with 7777, so a
// play that read them would go out of step and fail its checks instead of passing by chance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/save_record.h"
#include "data/stage_record.h"
#include "play/bomb.h"
#include "play/bullet_pool.h"
#include "play/bullets.h"
#include "play/play_state.h"
#include "data/replay_file.h"

// The shell's fields that a play reads and writes.
struct ReplayShellFields {
  int32_t StageIndex = 0;
  int32_t FilePlayFlag = 0;
  int32_t StageIndexBeforeFilePlay = 0;
  int32_t BallStockBeforeFilePlay = 0;
  int32_t BombsBeforeFilePlay = 0;
  int32_t SpareLivesBeforeFilePlay = 0;
  int32_t FilePlayFromEditor = 0;
};

// What the frame loop holds between passes: the key counts and the fade.
struct ReplayPassFields {
  int32_t KeyHoldFrames[256] = {};
  int32_t FadeState = 0;
  int32_t FadeLevel = 0;
};

struct GameStateImage {
  ReplayShellFields shell;
  ReplayPassFields pass;
  uint64_t random = 0;
  int32_t bulletsHarmless = 0;
  PlayStateRecord play;
  BallSlots balls;
  BoardCells board;
  EmitterCells emitters;
  LaserRecord laser;
  BombRecord bomb;
  SaveRecordLayout save;
  StageRecordLayout stage;
  BulletPoolArrays bullets;
};

// Takes the records as they are now (the random state is the caller's: the kit holds it).
void CaptureGameState(GameStateImage& image);
// Puts the records and the shell's stage fields back, and the cheat (not the pass fields, not the
// random state).
void RestoreGameState(const GameStateImage& image);

// The image as a replay's start sections (in the format this game writes), and back from a replay
// of any format version the game reads. Every field is checked against its range, and the image
// against the header, before anything is put in place: a value no play can produce refuses the
// replay as damaged, with the first offender in `why`.
void AddStartSections(const GameStateImage& image, ReplayData& replay);
ReplayReadError ReadStartSections(const ReplayData& replay, GameStateImage& image,
                                  std::string& why);

// The checks: a 16-bit hash of each record every kReplayCheckEvery passes.
constexpr int kReplayCheckEvery = 40;
enum CheckRecord : int {
  CheckShell, CheckRandom, CheckPlay, CheckBalls, CheckBoard, CheckBullets, CheckEmitters,
  CheckLaser, CheckBomb, CheckSave, CheckStage, kCheckRecords
};
extern const char* const kCheckRecordNames[kCheckRecords];
struct ReplayCheck {
  uint16_t hash[kCheckRecords] = {};
};
// The hashes of the records as they are now, over the fields of format `version` (no allocation).
ReplayCheck HashGameState(uint64_t random, uint32_t version);
// The passes at which a replay of `passes` passes holds checks: every multiple of
// kReplayCheckEvery from 0, and `passes` itself.
uint32_t ReplayCheckCount(uint32_t passes);
bool IsReplayCheckPass(uint32_t pass, uint32_t passes);
std::vector<uint8_t> PackChecks(const std::vector<ReplayCheck>& checks);
// False unless exactly `count` checks decode.
bool UnpackChecks(const std::vector<uint8_t>& bytes, uint32_t count,
                  std::vector<ReplayCheck>& checks);
// " Play 1a2b -> 3c4d, Balls ..." for the records that differ.
std::string DescribeCheckDifference(const ReplayCheck& expected, const ReplayCheck& actual);
