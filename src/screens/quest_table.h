// The 30 quests: what each asks for and pays.
#pragma once

// The StageIndex that quest `quest` asks to clear, or -1 when it asks for no stage.
int QuestTargetStage(int quest);
