// The advisor of the stage select: her picture, the choice of her remark and the typing of it,
// with the typing sound: two bytes (one full-width character) a frame in Japanese, one whole
// character a frame in English.
#include <climits>
#include <cstring>

#include "language/language.h"
#include "language/cp932.h"
#include "platform/kit.h"
#include "play/play_state.h"
#include "screens/stage_select.h"
#include "core/assets.h"
#include "core/shell_state.h"

AdvisorState Advisor;

namespace {

constexpr int kMouthFrames = 5;
constexpr int kLastTypedLine = 2;
constexpr int kTypingDone = 3;
constexpr int kClearedLineBytes = kAdvisorTypedBytes;  // 49 full-width spaces
constexpr int kChatPicks = 9, kResultPicks = 2;

int TypingSound() { return Assets.SndSE[kSoundTyping]; }

// The table of the remark on the last play: chat, clear or game over; -1 for no remark.
int RemarkTable(int lastPlayResult) {
  switch (lastPlayResult) {
    case 0: return TableChat;
    case 1: return TableClear;
    case 2: return TableGameOver;
    default: return -1;
  }
}

// The bytes the typing shows next: two in Japanese; in English the next character's, so that a
// two-byte one is never split.
int TypingStep(const char* source, int typed) {
  if (!EnglishChosen()) return 2;
  return typed < static_cast<int>(std::strlen(source)) &&
                 IsCp932LeadByte(static_cast<unsigned char>(source[typed]))
             ? 2
             : 1;
}

// What she types: the remark on the last play or the advice asked for, as `entry` of `table`;
// false while she has nothing to type.
bool TypedEntry(int& entry, int& table) {
  const AdvisorState& a = Advisor;
  if (a.AdvisorPick == -1) return false;
  if (a.TypeMode == TypeModeRemark) {
    entry = a.AdvisorPick;
    table = RemarkTable(Play.LastPlayResult);
    return table >= 0;
  }
  if (a.TypeMode != TypeModeAdvice) return false;
  // Advice 0 answers a locked stage, 1 a quest stage, k + 2 built-in stage index k.
  entry = a.AdviceStage < 0 ? 1 : StageOpenAt(a.AdviceStage) ? a.AdviceStage + 2 : 0;
  table = TableAdvice;
  return true;
}

}  // namespace

// A cleared line is blank to its typed length: full-width spaces in Japanese; in English half-width
// ones, which a typed prefix of any length leaves whole.
void ClearAdvisorText() {
  for (char* line : Advisor.AdvisorText) {
    for (int i = 0; i < kClearedLineBytes; i += 2) {
      line[i] = EnglishChosen() ? ' ' : '\x81';
      line[i + 1] = EnglishChosen() ? ' ' : '\x40';
    }
    std::memset(line + kClearedLineBytes, 0, kAdvisorLineBytes - kClearedLineBytes);
  }
}

void ResetAdvisor() {
  ClearAdvisorText();
  Advisor.AdvisorPick = -1;
  Advisor.TypeMode = TypeModeRemark;
  Advisor.TypeLine = 0;
  Advisor.TypeLen = 0;
}

void DrawAdvisor() {
  const int picture = Advisor.AdvisorMouth == 0 ? kLogoAdvisor : kLogoAdvisorTalking;
  GfxDrawImage(650, 400, Assets.ImgLogo[picture], 1);
}

void MoveAdvisorMouth() {
  AdvisorState& a = Advisor;
  if (a.AdvisorMouthTimer < INT_MAX) a.AdvisorMouthTimer += 1;
  if (a.AdvisorMouthTimer < kMouthFrames) return;
  if (a.AdvisorMouth == 1) {
    a.AdvisorMouth = 0;
    a.AdvisorMouthTimer = 0;
  } else if (a.TypeLine <= kLastTypedLine && Shell.FadeLevel <= 0) {
    a.AdvisorMouth = 1;
    a.AdvisorMouthTimer = 0;
  }
}

void ChooseRemark() {
  if (Advisor.AdvisorPick != -1 || Shell.FadeLevel > 0) return;
  if (Play.LastPlayResult == 0)
    Advisor.AdvisorPick = RandInt(kChatPicks);
  else if (RemarkTable(Play.LastPlayResult) >= 0)
    Advisor.AdvisorPick = RandInt(kResultPicks);
}

void TypeRemark() {
  int entry, table;
  if (TypedEntry(entry, table)) TypeAdvisorText(entry, table);
}

void DrawAdvisorText() {
  int entry, table;
  if (!TypedEntry(entry, table)) return;
  const unsigned white = GfxColour(255, 255, 255);
  for (int i = 0; i < kAdvisorLines; ++i)
    GfxDrawTextF(50, 466 + 20 * i, white, "%s", Advisor.AdvisorText[i]);
}

void AskForAdvice() {
  if (!KeyPressed(KeyC)) return;
  ClearAdvisorText();
  Advisor.TypeLine = 0;
  Advisor.TypeLen = 0;
  Advisor.TypeMode = TypeModeAdvice;
  Advisor.AdviceStage = Shell.StageIndex;
}

void TypeAdvisorText(int entry, int table) {
  AdvisorState& a = Advisor;
  if (a.TypeLine > kLastTypedLine) {
    SndStop(TypingSound());
    a.TypeLine = kTypingDone;
  } else if (char* line = a.AdvisorText[a.TypeLine];
             a.TypeLen <= kClearedLineBytes &&
             a.TypeLen <= static_cast<int>(strnlen(line, kAdvisorLineBytes))) {
    if (!SndIsPlaying(TypingSound())) SndPlay(TypingSound(), 1, 1);
    const char* source = AdvisorLine(table, entry, a.TypeLine);
    a.TypeLen += TypingStep(source, a.TypeLen);
    // Shows the source's first TypeLen bytes; past its end the zeros cut off the old spaces.
    std::strncpy(line, source, static_cast<size_t>(a.TypeLen));
  } else if (a.TypeLine < kLastTypedLine) {
    a.TypeLine += 1;
    a.TypeLen = 0;
  } else {
    SndStop(TypingSound());
    a.TypeLine = kTypingDone;
  }
}
