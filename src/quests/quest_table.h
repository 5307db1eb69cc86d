// The 30 quests: what each asks for and pays, and the rules that read them.
#pragma once

// Quest numbers 1..30; record 0 of a quest table is empty.
constexpr int kQuestRecords = 31;

constexpr int kQuestCount = 30;
constexpr int kQuestConditions = 5;

enum QuestTypeValue : int { QuestBreakBlocks = 0, QuestClearStage = 1 };
enum QuestRepeatRuleValue : int { RepeatOnce = 0, RepeatAlways = 1, RepeatThrice = 2 };

// What a completed quest pays; an unlock range of -1 unlocks nothing.
struct QuestReward {
  int Bombs = 0, SpareLives = 0, Experience = 0, BallStock = 0;
  int UnlockFirst = -1, UnlockLast = -1;  // block kinds UnlockFirst..UnlockLast
};

struct QuestDefinition {
  int NeedCount[kQuestConditions];  // blocks to break per condition; 0 = no condition
  int QuestType;
  int NeedKind[kQuestConditions];   // block kind per condition; -1 = none
  int QuestStage;                   // type 1: the StageIndex to clear (19 = stage 20; 500 = Q1)
  int QuestRepeatRule;
  QuestReward Reward;
};

// The quest of number `quest` (1..30); the empty record 0 for any other number.
const QuestDefinition& FindQuest(int quest);

// The StageIndex that quest `quest` asks to clear, or -1 when it asks for no stage.
int QuestTargetStage(int quest);

// Completions of quest `quest` (1..1000) as the save record keeps them; null for other numbers.
int* QuestClearCount(int quest);

// How far a quest has come by the save record's counters: of the blocks it asks for, how many
// have been broken (each condition counted up to its number), or for a stage quest 1 of 1 once the
// stage is cleared. 0 of 0 for a number that is no quest.
struct QuestProgressCount {
  int done = 0, needed = 0;
};
QuestProgressCount QuestProgressOf(int quest);
// The same for one condition (0..4) of a block quest; 0 of 0 for an empty condition.
QuestProgressCount QuestConditionProgress(int quest, int condition);

// 1 when quest `quest`'s goal is met by the save record's counters.
int QuestGoalMet(int quest);
// 1 when quest `quest` may be accepted now: its stage can be reached and its repeat rule allows
// another completion.
int QuestMayBeAccepted(int quest);
// Pays the reward of the active quest, then limits SpareLives to 99.
void GiveQuestReward();
