/*
 * Builds the relative names of the System folder files into three fixed tables on first use, and
 * maps a stage index or a name slot to one of them, or to null.
 */
#include "data/stage_names.h"

#include <array>
#include <cstdio>

namespace {

constexpr int kBuiltInStages = 50;
constexpr int kQuestStageFirst = 500;
constexpr int kQuestStages = 50;
constexpr int kShapeFiles = 29;
constexpr int kNameSize = 32;

using Name = std::array<char, kNameSize>;

// The three read-only name tables, filled once on first use.
struct NameTables {
  Name builtIn[kBuiltInStages];
  Name quest[kQuestStages];
  Name shape[kShapeFiles];
  NameTables() {
    for (int i = 0; i < kBuiltInStages; ++i)
      std::snprintf(builtIn[i].data(), kNameSize, "System/System%03d.bdst", i + 1);
    for (int i = 0; i < kQuestStages; ++i)
      std::snprintf(quest[i].data(), kNameSize, "System/Program%03d.bdst", i + 1);
    for (int i = 0; i < kShapeFiles; ++i)
      std::snprintf(shape[i].data(), kNameSize, "System/SystemData%03d.bdst", i + 1);
  }
};

const NameTables& Tables() {
  static const NameTables tables;
  return tables;
}

}  // namespace

const char* StageFileName(int stageIndex) {
  if (stageIndex >= 0 && stageIndex < kBuiltInStages) return Tables().builtIn[stageIndex].data();
  // Quest stages start at 500: index 512 gives quest 12, printed one-based as
  // System/Program013.bdst.
  int quest = stageIndex - kQuestStageFirst;
  if (quest >= 0 && quest < kQuestStages) return Tables().quest[quest].data();
  return nullptr;
}

const char* ShapeFileName(int slot) {
  // Slot 600 is shape 0, named SystemData001.bdst; slots below 600 go negative and fall through to
  // null.
  int shape = slot - kShapeSlotFirst;
  return shape >= 0 && shape < kShapeFiles ? Tables().shape[shape].data() : nullptr;
}
