// The settings screen with more rows than its panel has room for, in-process: the panel shows the
// window of rows that holds the cursor, and a change acts on the cursor's row wherever it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shell_state.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "screens/settings_screen.h"
#include "settings/settings_record.h"
#include "settings/settings_rows.h"
#include "support_screens.h"

namespace {

constexpr int kRows = kSettingsRowsShown + 4;
// Where the screen writes a row's label and the first line of the help.
constexpr int kLabelX = 84, kFirstLabelY = 154, kRowPitch = 56, kHelpX = 708;

constexpr std::string_view kOffOn[] = {"off", "on"};
constexpr BilingualText kOffOnValues[] = {{"オフ", "Off"}, {"オン", "On"}};

// Rows "R1".."R12" with the help "H1".."H12", each a word row over the full-screen field but for
// the eleventh, over keeping the speed.
class ManyRows : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kRows; ++i) {
      names_.push_back("R" + std::to_string(i + 1));
      helps_.push_back("H" + std::to_string(i + 1));
    }
    for (int i = 0; i < kRows; ++i) {
      SettingsRow row{.key = names_[i], .field = &SettingsRecord::FullScreen,
                      .format = SettingFormat::Word, .words = kOffOn};
      row.label = {names_[i].c_str(), names_[i].c_str()};
      row.help[0] = {helps_[i].c_str(), helps_[i].c_str()};
      row.values = kOffOnValues;
      if (i == 10) row.field = &SettingsRecord::KeepSpeedOnSlowMachine;
      rows_.push_back(row);
    }
    StartScreenUnit();
    ReplaceSettingsRowsForTests(rows_);
  }
  void TearDown() override { ReplaceSettingsRowsForTests({}); }

  std::vector<std::string> names_, helps_;
  std::vector<SettingsRow> rows_;
};

struct Shown {
  std::vector<std::string> labels;  // top to bottom
  std::string help;
};

// One pass of the screen with `key` pressed (0: none); what it drew, before the key took effect.
Shown Pass(int key = 0) {
  Shown shown;
  HostSetFrameEnd([](const FrameRecord& f, void* user) {
    Shown& s = *static_cast<Shown*>(user);
    for (const TraceDraw& d : f.draws) {
      if (d.text.empty()) continue;
      if (d.x == kLabelX) {
        EXPECT_EQ(d.y, kFirstLabelY + kRowPitch * static_cast<int>(s.labels.size())) << d.text;
        s.labels.push_back(d.text);
      } else if (d.x == kHelpX) {
        s.help = d.text;
      }
    }
  }, &shown);
  GfxClear();
  if (key) Shell.KeyHoldFrames[key] = 1;
  SettingsFrame();
  if (key) Shell.KeyHoldFrames[key] = 0;
  HostFlushFrame();
  HostSetFrameEnd(nullptr, nullptr);
  return shown;
}

void Presses(int key, int count) {
  for (int i = 0; i < count; ++i) Pass(key);
}

// Labels "R<first>".."R<first + 7>".
std::vector<std::string> Window(int first) {
  std::vector<std::string> labels;
  for (int i = first; i < first + kSettingsRowsShown; ++i)
    labels.push_back("R" + std::to_string(i));
  return labels;
}

}  // namespace

TEST_F(ManyRows, ThePanelShowsTheWindowOfRowsThatHoldsTheCursor) {
  struct Step {
    const char* what;
    int key, presses;
    int cursor, first;  // the rows "R<cursor>" selected and "R<first>" at the top, from 1
  };
  const Step steps[] = {
      {"at the start: the first eight", 0, 0, 1, 1},
      {"down to the panel's last row: no scrolling", KeyDown, 7, 8, 1},
      {"one further: one row up", KeyDown, 1, 9, 2},
      {"to the last row", KeyDown, 3, 12, 5},
      {"up within the window: it stays", KeyUp, 4, 8, 5},
      {"up past its top: it follows", KeyUp, 4, 4, 4},
      {"up from the first row: the last, at the bottom", KeyUp, 4, 12, 5},
      {"down from the last row: the first, at the top", KeyDown, 1, 1, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Presses(s.key, s.presses);
    const Shown shown = Pass();
    EXPECT_EQ(Settings.SettingsCursor, s.cursor - 1);
    EXPECT_EQ(shown.labels, Window(s.first));
    EXPECT_EQ(shown.help, "H" + std::to_string(s.cursor));
  }
}

TEST_F(ManyRows, AChangeActsOnTheCursorsRowBelowThePanel) {
  Presses(KeyDown, 10);
  Pass(KeyRight);
  EXPECT_EQ(Settings.KeepSpeedOnSlowMachine, 1);
  EXPECT_EQ(Settings.FullScreen, 0);
  EXPECT_EQ(Pass().labels, Window(4));
}
