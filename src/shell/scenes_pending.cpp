// Not built yet: these scenes draw and do nothing until they are written.
#include "editor/editor.h"
#include "play/play_scene.h"
#include "screens/ending_roll.h"
#include "screens/main_menu.h"
#include "screens/quest_board.h"
#include "screens/quest_table.h"
#include "screens/stage_select.h"

void RunPlayScene() {}
void MainMenuFrame() {}
void StageSelectFrame() {}
void QuestBoardFrame() {}
void EndingRollFrame() {}
int QuestTargetStage(int) { return -1; }
