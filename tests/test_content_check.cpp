// The content check, for what the other content tests leave out: the quest texts say what the quest
// table asks and pays and fit the quest board's panel, the advisor has a remark for every entry the
// stage select can reach, and the shipped bullet shapes hold, in their raw words (the decoder would
// quietly turn a bad kind into an empty slot), only round bullets on round pictures drawn at the
// size of their hit circles.
//
// Checked elsewhere: the catalogue files and their sizes (test_content.cpp); the stage files, their
// marks, kinds and clearability (test_stage_content.cpp); the shapes' sizes, flight values and
// distinctness (test_shape_files.cpp); every text loading into its CP932 slot with no cut and no
// unmapped character, the quoted rows, and the advisor's full-width lines that fit the text box
// (test_screen_texts.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "language/cp932.h"
#include "play/shape_file.h"
#include "screens/advisor_texts.h"
#include "quests/quest_table.h"
#include "screens/quest_texts.h"
#include "screens/screen_texts.h"
#include "support_png.h"

namespace fs = std::filesystem;

namespace {

// "１２" for 12: the full-width digits the reward texts use for counts.
std::string FullWidth(int n) {
  std::string out;
  for (char digit : std::to_string(n)) {
    out += "\xEF\xBC";
    out += static_cast<char>(0x90 + (digit - '0'));
  }
  return out;
}

// The reward text that names exactly what `r` pays, in the board's order.
std::string RewardText(const QuestReward& r) {
  std::vector<std::string> parts;
  if (r.Bombs) parts.push_back("ボム" + FullWidth(r.Bombs) + "個");
  if (r.SpareLives) parts.push_back("予備ライフ" + FullWidth(r.SpareLives) + "個");
  if (r.Experience) parts.push_back("経験値+" + std::to_string(r.Experience));
  if (r.BallStock) parts.push_back("玉" + FullWidth(r.BallStock) + "個");
  if (r.UnlockFirst >= 0) parts.push_back("新ブロック" + FullWidth(r.UnlockLast - r.UnlockFirst + 1) + "種");
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "、") + part;
  return text;
}

// How a goal names the stage to clear: "ステージ20" for index 19, "Qステージ01" for 500.
std::string StageName(int stage) {
  char name[32];
  if (stage >= 500)
    std::snprintf(name, sizeof name, "Qステージ%02d", stage - 499);
  else
    std::snprintf(name, sizeof name, "ステージ%d", stage + 1);
  return name;
}

TEST(ContentCheck, QuestTextsSayWhatTheQuestTableAsksAndPays) {
  ASSERT_EQ(LoadScreenTexts(), "");
  for (int quest = 1; quest <= kQuestCount; ++quest) {
    const QuestDefinition& q = FindQuest(quest);
    const std::string goal = Cp932ToUtf8(QuestTexts.QuestGoalText[quest]);
    EXPECT_EQ(Cp932ToUtf8(QuestTexts.QuestRewardText[quest]), RewardText(q.Reward)) << "quest " << quest;
    if (q.QuestType == QuestClearStage) {
      EXPECT_NE(goal.find(StageName(q.QuestStage)), std::string::npos) << "quest " << quest << ": " << goal;
      continue;
    }
    // A goal names one count, so every condition of a quest asks for the same number.
    int conditions = 0;
    for (int i = 0; i < kQuestConditions; ++i) {
      if (q.NeedCount[i] == 0) continue;
      ++conditions;
      EXPECT_EQ(q.NeedCount[i], q.NeedCount[0]) << "quest " << quest;
    }
    ASSERT_GT(conditions, 0) << "quest " << quest;
    EXPECT_NE(goal.find(std::to_string(q.NeedCount[0])), std::string::npos) << "quest " << quest << ": " << goal;
    EXPECT_EQ(goal.find("各") != std::string::npos, conditions > 1) << "quest " << quest << ": " << goal;
  }
}

// The kit's 16-pixel gothic draws each CP932 byte 8 pixels wide (a full-width character 16).
int TextWidth(const char* cp932) { return 8 * static_cast<int>(std::strlen(cp932)); }

TEST(ContentCheck, QuestTextsEndBeforeWhatTheBoardDrawsBesideThem) {
  ASSERT_EQ(LoadScreenTexts(), "");
  constexpr int kTextX = 280;
  constexpr int kQuestNumberX = 735;          // "クエストNo n/m", beside the title
  constexpr int kGoalBlocksX = 730;           // the first block the goal asks for
  constexpr int kStampLeft = 810 - 300 * 4 / 10 / 2;  // the 300-pixel stamp at scale 0.4, beside the story
  constexpr int kActiveMarkX = 806;           // the active quest's mark, beside the reward
  for (int quest = 1; quest <= kQuestCount; ++quest) {
    const QuestTextTable& t = QuestTexts;
    EXPECT_LT(kTextX + TextWidth(t.QuestTitleText[quest]), kQuestNumberX) << "title of quest " << quest;
    EXPECT_LT(kTextX + TextWidth(t.QuestGoalText[quest]), kGoalBlocksX) << "goal of quest " << quest;
    for (int line = 0; line < 2; ++line)
      EXPECT_LT(kTextX + TextWidth(t.QuestStoryText[quest][line]), kStampLeft) << "story of quest " << quest;
    EXPECT_LT(kTextX + TextWidth(t.QuestRewardText[quest]), kActiveMarkX) << "reward of quest " << quest;
    for (const char* text : {t.QuestTitleText[quest], t.QuestClientText[quest], t.QuestGoalText[quest],
                             t.QuestStoryText[quest][0], t.QuestRewardText[quest]})
      EXPECT_GT(std::strlen(text), 0u) << "quest " << quest;
  }
}

TEST(ContentCheck, TheAdvisorHasARemarkForEveryEntryInUse) {
  ASSERT_EQ(LoadScreenTexts(), "");
  const int counts[] = {kAdviceEntries, kChatEntries, kClearEntries, kGameOverEntries};
  for (int table = TableAdvice; table <= TableGameOver; ++table) {
    for (int entry = 0; entry < counts[table]; ++entry) {
      EXPECT_GT(std::strlen(AdvisorLine(table, entry, 0)), 0u) << "table " << table << " entry " << entry;
      // Lines follow each other: no empty line before a line with text.
      for (int line = 1; line < kAdvisorLines; ++line) {
        const bool gapBefore = AdvisorLine(table, entry, line)[0] != '\0' && AdvisorLine(table, entry, line - 1)[0] == '\0';
        EXPECT_FALSE(gapBefore) << "table " << table << " entry " << entry << " line " << line;
      }
    }
  }
}

int32_t Word(const std::string& bytes, size_t offset) {
  uint32_t w = 0;
  for (size_t i = 0; i < 4; ++i) w |= uint32_t(uint8_t(bytes[offset + i])) << (8 * i);
  return static_cast<int32_t>(w);
}

// The radius of a bullet picture's solid disc (alpha of at least 128) about its centre.
float InkRadius(const TestPicture& p) {
  float radius = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.Alpha(x, y) >= 128)
        radius = std::max(radius, std::hypot(x + 0.5f - p.width / 2.0f, y + 0.5f - p.height / 2.0f));
  return radius;
}

// Shape bullets are round bullets hit-tested as circles of radius size + 2: each must show a
// round picture whose disc, at the scale its kind is drawn (kind 5 at half size, the others at
// full size and unrotated), is about that circle. A beam, rice grain or spark would lie on its
// side whatever the bullet's heading.
TEST(ContentCheck, ShapeFilesHoldRoundBulletsDrawnAtTheSizeTheyHit) {
  const fs::path game = MIRUBANE_GAME_FOLDER;
  if (!fs::exists(game / "System/SystemData001.bdst")) GTEST_SKIP() << "no shape files in the game folder";
  std::vector<TestPicture> pictures(26);
  for (int i = 0; i < 26; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "image/Danmaku/Danmaku%03d.png", i + 1);
    ASSERT_TRUE(ReadTestPng((game / name).string(), pictures[static_cast<size_t>(i)])) << name;
  }
  constexpr float kTolerance = 2.0f;  // pixels between the disc drawn and the hit circle
  for (int argument = 0; argument < kShapeFileCount; ++argument) {
    char name[64];
    ASSERT_TRUE(BulletShapePath(argument, name, sizeof name));
    std::ifstream in(game / name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), kShapeFileBytes) << name;
    std::string fault;  // the first slot that breaks the rule
    for (size_t slot = 0; slot < kShapeBullets && fault.empty(); ++slot) {
      const int32_t kind = Word(bytes, kShapeKindOffset + 4 * slot);
      const int32_t image = Word(bytes, kShapeImageOffset + 4 * slot);
      if (kind == 0) continue;
      const uint32_t sizeBits = static_cast<uint32_t>(Word(bytes, kShapeSizeOffset + 4 * slot));
      float size;
      std::memcpy(&size, &sizeBits, sizeof size);
      const std::string what = "slot " + std::to_string(slot) + ": kind " + std::to_string(kind) +
                               ", picture " + std::to_string(image) + ", size " + std::to_string(size);
      const bool circle = kind == 1 || kind == 2 || kind == 5 || kind == 6 || kind == 7 || kind == 8;
      if (!circle || image < 0 || image > 25) {
        fault = what + ": not a round bullet";
        continue;
      }
      const TestPicture& picture = pictures[static_cast<size_t>(image)];
      const float drawn = InkRadius(picture) * (kind == 5 ? 0.5f : 1.0f);
      if (picture.width != picture.height)
        fault = what + ": an elongated picture";
      else if (std::fabs(drawn - (size + 2)) > kTolerance)
        fault = what + ": drawn with radius " + std::to_string(drawn);
    }
    EXPECT_TRUE(fault.empty()) << name << " " << fault;
  }
}

}  // namespace
