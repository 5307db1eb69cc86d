/*
 * Holds the fixed quest table and answers questions about quests against SaveRecord. A quest needs
 * either counts of broken blocks by kind or one stage cleared, and has a repeat rule and a reward;
 * the builders fill unused conditions with count 0 and kind -1, and unused unlock ranges with -1.
 * Progress and completion read BrokenByKind or QuestStageCleared, acceptance reads the per-quest
 * clear counts and StageOpen, and GiveQuestReward adds the active quest's reward into the save
 * record.
 */
#include "quests/quest_table.h"

#include <algorithm>
#include <initializer_list>

#include "data/save_record.h"
#include "data/stage_record.h"
#include "base/wrap_int.h"

namespace {

// Spare lives are capped to this after a reward has been added.
constexpr int kMaxSpareLives = 99;
constexpr int kLastStageIndex = 999;
// QuestClears holds one count for each quest number from 1 to 1000.
constexpr int kQuestClearSlots = 1000;

// Shorthands for the table below.
constexpr QuestDefinition BreakBlocks(std::initializer_list<int> counts,
                                      std::initializer_list<int> kinds, int rule,
                                      QuestReward reward) {
  // Unused conditions keep count 0, which every check skips, and kind -1.
  QuestDefinition q{{0, 0, 0, 0, 0}, QuestBreakBlocks, {-1, -1, -1, -1, -1}, 0, rule, reward};
  int i = 0;
  // Counts and kinds pair by position: BreakBlocks({10, 10, 10}, {11, 12, 13}) needs ten each of
  // kinds 11, 12 and 13.
  for (int c : counts) q.NeedCount[i++] = c;
  i = 0;
  for (int k : kinds) q.NeedKind[i++] = k;
  return q;
}

constexpr QuestDefinition ClearStage(int stage, int rule, QuestReward reward) {
  return {{0, 0, 0, 0, 0}, QuestClearStage, {-1, -1, -1, -1, -1}, stage, rule, reward};
}

constexpr QuestReward Pay(int bombs, int spareLives, int experience, int balls = 0) {
  // An unlock range of -1 to -1 makes the unlock loop in GiveQuestReward stop at once.
  return {bombs, spareLives, experience, balls, -1, -1};
}

constexpr QuestReward Unlock(int first, int last, int bombs = 0, int spareLives = 0,
                             int experience = 0) {
  // The range is inclusive: Unlock(20, 22) unlocks kinds 20, 21 and 22.
  return {bombs, spareLives, experience, 0, first, last};
}

constexpr QuestDefinition kQuests[kQuestRecords] = {
    {{0, 0, 0, 0, 0}, 0, {-1, -1, -1, -1, -1}, 0, 0, {}},  // record 0: no quest
    BreakBlocks({30}, {17}, RepeatOnce, Pay(2, 0, 0)),
    BreakBlocks({10, 10, 10}, {11, 12, 13}, RepeatOnce, Pay(0, 2, 0)),
    BreakBlocks({300}, {7}, RepeatOnce, Pay(1, 0, 0)),
    BreakBlocks({5, 5, 5, 5}, {20, 21, 22, 23}, RepeatOnce, Pay(0, 0, 500)),
    ClearStage(500, RepeatAlways, Pay(1, 0, 0)),
    ClearStage(501, RepeatOnce, Unlock(20, 22)),
    BreakBlocks({300}, {25}, RepeatOnce, Pay(5, 2, 200)),
    ClearStage(502, RepeatOnce, Unlock(23, 25)),
    ClearStage(19, RepeatThrice, Pay(0, 0, 250)),
    BreakBlocks({20, 20, 20, 20, 20}, {26, 27, 28, 29, 30}, RepeatOnce, Unlock(26, 30)),
    ClearStage(503, RepeatThrice, Pay(0, 0, 444)),
    BreakBlocks({20, 20}, {35, 36}, RepeatOnce, Unlock(31, 34)),
    BreakBlocks({10, 10, 10}, {36, 37, 38}, RepeatOnce, Pay(2, 2, 0)),
    BreakBlocks({50}, {10}, RepeatOnce, Unlock(35, 35, 2, 1)),
    BreakBlocks({50}, {35}, RepeatOnce, Unlock(36, 36, 2, 1)),
    BreakBlocks({50}, {36}, RepeatOnce, Unlock(37, 37, 2, 1)),
    BreakBlocks({50}, {38}, RepeatOnce, Unlock(38, 39, 2, 1)),
    ClearStage(504, RepeatAlways, Pay(0, 0, 25)),
    ClearStage(33, RepeatOnce, Pay(0, 0, 500)),
    BreakBlocks({90}, {40}, RepeatOnce, Unlock(40, 42)),
    ClearStage(505, RepeatOnce, Unlock(43, 45)),
    BreakBlocks({25, 25, 25}, {24, 25, 26}, RepeatAlways, Pay(0, 1, 0)),
    ClearStage(34, RepeatOnce, Unlock(46, 51)),
    BreakBlocks({80, 80, 80, 80, 80}, {10, 11, 26, 27, 39}, RepeatOnce, Unlock(52, 77, 10, 2, 1000)),
    BreakBlocks({40}, {46}, RepeatOnce, Pay(0, 0, 450)),
    BreakBlocks({40}, {43}, RepeatOnce, Unlock(78, 79)),
    ClearStage(35, RepeatOnce, Pay(0, 0, 0, 60)),
    BreakBlocks({10, 10, 10}, {47, 48, 49}, RepeatOnce, Pay(3, 0, 0)),
    ClearStage(506, RepeatOnce, Pay(0, 0, 0, 1000)),
    ClearStage(507, RepeatOnce, Unlock(78, 113)),
};

bool ValidStage(int stage) { return stage >= 0 && stage <= kLastStageIndex; }

}  // namespace

const QuestDefinition& FindQuest(int quest) {
  // Any number outside 1..kQuestCount falls back to record 0.
  return quest >= 1 && quest <= kQuestCount ? kQuests[quest] : kQuests[0];
}

int QuestTargetStage(int quest) {
  const QuestDefinition& q = FindQuest(quest);
  // -1 for any quest that is not a clear-stage quest.
  return q.QuestType == QuestClearStage ? q.QuestStage : -1;
}

int* QuestClearCount(int quest) {
  // Quest n uses slot n - 1; outside 1..1000 there is no slot and the result is null.
  return quest >= 1 && quest <= kQuestClearSlots ? &SaveRecord.QuestClears[quest - 1] : nullptr;
}

QuestProgressCount QuestConditionProgress(int quest, int condition) {
  if (quest < 1 || quest > kQuestCount || condition < 0 || condition >= kQuestConditions) return {};
  const QuestDefinition& q = FindQuest(quest);
  const int kind = q.NeedKind[condition];
  const int needed = q.NeedCount[condition];
  // An unused condition, with count 0 or kind -1, or a kind outside the counted range, gives 0 of
  // 0.
  if (q.QuestType != QuestBreakBlocks || needed <= 0 || kind < 0 || kind > kLastBlockKind) return {};
  // The count done is clamped: 450 broken kind-7 blocks against a need of 300 gives 300 of 300,
  // and a negative count shows as 0.
  return {std::clamp(SaveRecord.BrokenByKind[kind], 0, needed), needed};
}

QuestProgressCount QuestProgressOf(int quest) {
  if (quest < 1 || quest > kQuestCount) return {};
  // A clear-stage quest is 0 or 1 of 1, read from the single QuestStageCleared flag.
  if (FindQuest(quest).QuestType == QuestClearStage)
    return {SaveRecord.QuestStageCleared == 1 ? 1 : 0, 1};
  QuestProgressCount total;
  // Conditions add up: quest 2, needing 10 + 10 + 10, gives a total of 30 needed.
  for (int i = 0; i < kQuestConditions; ++i) {
    const QuestProgressCount one = QuestConditionProgress(quest, i);
    total.done += one.done;
    total.needed += one.needed;
  }
  return total;
}

int QuestGoalMet(int quest) {
  if (quest < 1 || quest > kQuestCount) return 0;
  const QuestDefinition& q = FindQuest(quest);
  if (q.QuestType == QuestClearStage) return SaveRecord.QuestStageCleared == 1 ? 1 : 0;
  if (q.QuestType != QuestBreakBlocks) return 0;
  for (int i = 0; i < kQuestConditions; ++i) {
    const int kind = q.NeedKind[i];
    const bool counted = kind >= 0 && kind <= kLastBlockKind;
    // The raw count is compared, not the clamped one, and a condition with a nonzero count but an
    // uncounted kind can never be met.
    if (q.NeedCount[i] != 0 && !(counted && SaveRecord.BrokenByKind[kind] >= q.NeedCount[i]))
      return 0;
  }
  return 1;
}

int QuestMayBeAccepted(int quest) {
  if (quest < 1 || quest > kQuestCount) return 0;
  const QuestDefinition& q = FindQuest(quest);
  const int clears = *QuestClearCount(quest);
  // A clear-stage quest on stage 500 or below is always reachable; a higher one needs the stage
  // before it open, so stage 502 needs StageOpen[501].
  bool reachable = q.QuestType == QuestBreakBlocks ||
                   (q.QuestType == QuestClearStage &&
                    (q.QuestStage <= 500 ||
                     (ValidStage(q.QuestStage - 1) && SaveRecord.StageOpen[q.QuestStage - 1] == 1)));
  // Once allows only zero clears, thrice allows fewer than three, and always allows any count.
  bool repeatable = (q.QuestRepeatRule == RepeatOnce && clears == 0) ||
                    q.QuestRepeatRule == RepeatAlways ||
                    (q.QuestRepeatRule == RepeatThrice && clears < 3);
  return reachable && repeatable ? 1 : 0;
}

void GiveQuestReward() {
  SaveRecordLayout& s = SaveRecord;
  // Record 0's reward is used when ActiveQuest is out of range.
  const QuestReward& r = FindQuest(s.ActiveQuest).Reward;
  s.Bombs = WrapAdd(s.Bombs, r.Bombs);
  s.SpareLives = WrapAdd(s.SpareLives, r.SpareLives);
  s.Experience = WrapAdd(s.Experience, r.Experience);
  s.BallStock = WrapAdd(s.BallStock, r.BallStock);
  // The loop stops at the end of the range or at kLastBlockKind, and does not run when the first
  // kind is negative.
  for (int kind = r.UnlockFirst; kind >= 0 && kind <= r.UnlockLast && kind <= kLastBlockKind; ++kind)
    s.BlockUnlocked[kind] = 1;
  // The cap comes after the add, so 98 spare lives plus a reward of 2 becomes 99.
  if (s.SpareLives > kMaxSpareLives) s.SpareLives = kMaxSpareLives;
}
