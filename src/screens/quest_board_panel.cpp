// The quest board's panel: the quest under the cursor with its texts, the blocks it asks for, its
// completion stamp and the mark of the active quest. Every text has a black shadow one pixel
// right and down; the panel fades in and slides down after each page change.
#include "data/save_record.h"
#include "platform/kit.h"
#include "screens/quest_board.h"
#include "quests/quest_table.h"
#include "screens/quest_texts.h"
#include "core/assets.h"

namespace {

struct PanelText {
  int x, y;
  const char* text;
};

// Draws each text at its point moved by `offset` pixels right and down.
template <int N>
void DrawTexts(const PanelText (&texts)[N], int offset, unsigned colour) {
  for (const PanelText& t : texts) GfxDrawTextF(t.x + offset, t.y + offset, colour, "%s", t.text);
}

// The accepted quest's progress under its story: each block it asks for with "done / needed", or
// whether its stage has been cleared. `top` is the panel's slide.
void DrawProgress(int quest, int top) {
  const QuestTextTable& t = QuestTexts;
  const unsigned black = GfxColour(0, 0, 0), white = GfxColour(255, 255, 255);
  const int y = 270 + top;
  GfxDrawText(207, y + 1, t.ProgressLabel, black, 0);
  GfxDrawText(206, y, t.ProgressLabel, GfxColour(248, 198, 94), 0);
  const QuestDefinition& definition = FindQuest(quest);
  if (definition.QuestType == QuestClearStage) {
    const char* text = t.StageProgressText[SaveRecord.QuestStageCleared == 1 ? 1 : 0];
    GfxDrawText(281, y + 1, text, black, 0);
    GfxDrawText(280, y, text, white, 0);
    return;
  }
  int x = 280;
  for (int i = 0; i < kQuestConditions; ++i) {
    const QuestProgressCount progress = QuestConditionProgress(quest, i);
    if (progress.needed == 0) continue;
    GfxDrawImage(x, y - 8, Assets.SheetBlock[definition.NeedKind[i]], 1);
    for (int shadow = 1; shadow >= 0; --shadow)
      GfxDrawTextF(x + 36 + shadow, y + shadow, shadow ? black : white, t.ProgressFormat,
                   progress.done, progress.needed);
    x += 124;
  }
}

}  // namespace

void DrawQuestPanel() {
  const QuestBoardState& b = QuestBoard;
  const int quest = b.QuestCursor >= 1 && b.QuestCursor <= kQuestCount ? b.QuestCursor : 0;
  const QuestDefinition& definition = FindQuest(quest);
  const QuestTextTable& t = QuestTexts;
  const int top = -b.QuestPanelSlide;
  const unsigned black = GfxColour(0, 0, 0), white = GfxColour(255, 255, 255);

  GfxSetBlend(1, 255 - b.QuestPanelFade);
  GfxDrawImage(106, 60 + top, Assets.ImgLogo[kLogoQuestPanel], 1);
  for (int shadow = 1; shadow >= 0; --shadow)
    GfxDrawTextF(735 + shadow, 80 + top + shadow, shadow ? black : white, t.QuestNumberFormat,
                 b.QuestCursor, SaveRecord.QuestsOpen);

  const PanelText heading[] = {{280, 82 + top, t.QuestTitleText[quest]},
                               {280, 112 + top, t.QuestClientText[quest]}};
  DrawTexts(heading, 1, black);
  DrawTexts(heading, 0, white);

  const int rule = definition.QuestRepeatRule >= 0 && definition.QuestRepeatRule <= 2
                       ? definition.QuestRepeatRule : 0;
  GfxDrawText(281, 149 + top, t.RepeatRuleText[rule], black, 0);
  GfxDrawText(280, 148 + top, t.RepeatRuleText[rule], white, 0);

  const PanelText goal[] = {{280, 180 + top, t.QuestGoalText[quest]}};
  const PanelText body[] = {{280, 211 + top, t.QuestStoryText[quest][0]},
                            {280, 231 + top, t.QuestStoryText[quest][1]},
                            {280, 323 + top, t.QuestRewardText[quest]}};
  DrawTexts(goal, 1, black);
  for (int i = 0; i < kQuestConditions; ++i) {
    const int kind = definition.NeedKind[i];
    if (kind >= 0 && kind < 300)
      GfxDrawImage(730 + 32 * i, 172 + top, Assets.SheetBlock[kind], 1);
  }
  DrawTexts(body, 1, black);
  DrawTexts(goal, 0, white);
  DrawTexts(body, 0, white);

  const int* clears = QuestClearCount(b.QuestCursor);
  if (clears && *clears > 0)
    GfxDrawImageRotated(810, 255 + top, 0.4, 0.0, Assets.ImgLogo[kLogoQuestStamp], 1, 0);
  if (b.QuestCursor == SaveRecord.ActiveQuest && quest != 0) DrawProgress(quest, top);
  if (b.QuestCursor == SaveRecord.ActiveQuest)
    GfxDrawImage(806, 330 + top, Assets.ImgLogo[kLogoActiveQuestMark], 1);
  GfxSetBlend(0, 0);
}
