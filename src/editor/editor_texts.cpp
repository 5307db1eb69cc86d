/*
 * Builds the editor's legend lines in EditorTexts from a source of table/key lines read by
 * ForEachTextLine. Each line is first gathered into a Source, where TakeOnce reports any key given
 * twice or left empty. The lines are then composed: kind lines joined by a separator chosen by
 * language, locked lines that name the quest unlocking the kind, and fixed lines whose '%d' counts
 * are checked before they are stored as CP932 into fixed-size slots. Every problem is appended to
 * one string, which LoadEditorTexts returns.
 */
#include "editor/editor_texts.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "data/block_kinds.h"
#include "language/embedded_texts.h"
#include "quests/quest_table.h"
#include "language/text_source.h"

EditorTextTable EditorTexts;

namespace {

// The source being read, for messages.
const char* gSourceName = "editor.txt";

// One "[kind N]" entry: kinds N..last share its name and text.
struct KindEntry {
  // An empty name or text means it was not given, which TakeOnce relies on to detect duplicates.
  std::string name, text;
  // Stays -1 when no range is given, and the entry then covers only its own kind.
  int last = -1;
  int lineNumber = 0;
};

// The texts as read, before they are put together and converted.
struct Source {
  // Indexed by the first kind of each entry.
  KindEntry kinds[kLastBlockKind + 1];
  std::string locked[2], unknown, buttons[kEditorButtons], hint, checks[kEditorCheckLines];
  std::string findings[FindingTrap + 1], saved, questionCaption, questionLines[2];
  // Counts the question lines read so far; a third line is reported.
  int questionLineCount = 0;
};

// How many "%d" a text holds, or -1 when it holds any other use of '%' (a text is a format only
// for the numbers it is meant to show).
int NumbersIn(const std::string& text) {
  // For "%d of %d" this returns 2; "50%", "%s" and a trailing '%' all give -1.
  int numbers = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 >= text.size() || text[i + 1] != 'd') return -1;
    ++numbers;
    // Skips the 'd', so "%d%d" counts 2.
    ++i;
  }
  return numbers;
}

void Store(const std::string& utf8, int lineNumber, char* slot, size_t size,
           std::string& problems) {
  TextLine line;
  line.value = utf8;
  line.lineNumber = lineNumber;
  StoreCp932(line, slot, size, gSourceName, problems);
}

// A key of an entry that must be given exactly once.
void TakeOnce(const TextLine& line, std::string& target, std::string& problems) {
  // A second value for the same key is reported and the first one is kept.
  if (!target.empty()) {
    ReportTextProblem(gSourceName, line.lineNumber, "given twice", problems);
    return;
  }
  target = std::string(line.value);
  // The empty value is stored even though it is reported, so the target stays empty and a later
  // repeat is taken instead of being reported.
  if (target.empty()) ReportTextProblem(gSourceName, line.lineNumber, "empty", problems);
}

void TakeKind(const TextLine& line, Source& source, std::string& problems) {
  if (line.number < 0 || line.number > kLastBlockKind) {
    ReportTextProblem(gSourceName, line.lineNumber, "no such kind", problems);
    return;
  }
  KindEntry& entry = source.kinds[line.number];
  // Records the line of the entry's latest key, which later reports about the whole entry name.
  entry.lineNumber = line.lineNumber;
  if (line.key == "name") {
    TakeOnce(line, entry.name, problems);
  } else if (line.key == "text") {
    TakeOnce(line, entry.text, problems);
  } else if (line.key == "last") {
    const std::string value(line.value);
    int last = -1;
    // The range must end at or after its first kind and within the table; a bad value is reported
    // and not taken.
    if (std::sscanf(value.c_str(), "%d", &last) != 1 || last < line.number || last > kLastBlockKind)
      ReportTextProblem(gSourceName, line.lineNumber, "bad last kind", problems);
    else
      entry.last = last;
  } else {
    ReportTextProblem(gSourceName, line.lineNumber, "unknown key", problems);
  }
}

// An entry "[table N]" with one "text" key, N below `count`.
void TakeNumbered(const TextLine& line, std::string* targets, int count, std::string& problems) {
  // For the single-entry tables count is 1, so any N other than 0, or any key other than text, is
  // reported.
  if (line.number < 0 || line.number >= count || line.key != "text")
    ReportTextProblem(gSourceName, line.lineNumber, "no such entry or key", problems);
  else
    TakeOnce(line, targets[line.number], problems);
}

void TakeQuestion(const TextLine& line, Source& source, std::string& problems) {
  if (line.number == 0 && line.key == "caption") {
    TakeOnce(line, source.questionCaption, problems);
  } else if (line.number == 0 && line.key == "line" && source.questionLineCount < 2) {
    source.questionLines[source.questionLineCount++] = std::string(line.value);
  } else {
    ReportTextProblem(gSourceName, line.lineNumber, "no such entry or key", problems);
  }
}

Source ReadSource(std::string_view text, std::string& problems) {
  Source source;
  ForEachTextLine(text, gSourceName, problems, [&](const TextLine& line) {
    // The table name picks the handler, and each line is handled as soon as it is read.
    if (line.table == "kind") TakeKind(line, source, problems);
    else if (line.table == "locked") TakeNumbered(line, source.locked, 2, problems);
    else if (line.table == "unknown") TakeNumbered(line, &source.unknown, 1, problems);
    else if (line.table == "button") TakeNumbered(line, source.buttons, kEditorButtons, problems);
    else if (line.table == "hint") TakeNumbered(line, &source.hint, 1, problems);
    else if (line.table == "check") TakeNumbered(line, source.checks, kEditorCheckLines, problems);
    else if (line.table == "finding")
      TakeNumbered(line, source.findings, FindingTrap + 1, problems);
    else if (line.table == "saved") TakeNumbered(line, &source.saved, 1, problems);
    else if (line.table == "question") TakeQuestion(line, source, problems);
    else ReportTextProblem(gSourceName, line.lineNumber, "no such table", problems);
  });
  return source;
}

std::string Numbered(const char* format, int number) {
  // Callers pass either a literal or a text that NumbersIn found to hold exactly one %d, so the
  // one int argument matches the format; snprintf cuts longer output at 255 bytes.
  char text[256];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

// The kinds one legend line describes behave alike in the block kind table: a kind whose row was
// cut out of its neighbours' needs its own entry.
bool BehaveAlike(int first, int last) {
  const BlockKindRow& a = *FindBlockKind(first);
  for (int kind = first + 1; kind <= last; ++kind) {
    const BlockKindRow& b = *FindBlockKind(kind);
    // Comparing every kind with the first is enough, because alike here means equal in these five
    // fields.
    if (b.family != a.family || b.effect != a.effect || b.pattern != a.pattern ||
        b.fate != a.fate || b.arrow != a.arrow)
      return false;
  }
  return true;
}

// Every kind 0..299 gets the line of the entry that covers it: "No.N name：text" (in English
// "No.N name: text").
void ComposeKindLines(const Source& source, const char* separator, std::string& problems) {
  // If the entry at 0 has last 4 and the entry at 5 has no last, covered becomes 5 and then 6, and
  // an entry at 7 would be reported as leaving kind 6 out.
  int covered = 0;  // kinds below this are covered
  for (int first = 0; first <= kLastBlockKind; ++first) {
    const KindEntry& entry = source.kinds[first];
    // A kind with no entry of its own is passed over here; it is either inside an earlier range or
    // caught as a gap.
    if (entry.name.empty() && entry.text.empty() && entry.last < 0) continue;
    if (entry.name.empty() || entry.text.empty())
      ReportTextProblem(gSourceName, entry.lineNumber, "a kind needs a name and a text", problems);
    // A first kind below covered overlaps the previous range; one above it leaves a gap.
    if (first != covered)
      ReportTextProblem(gSourceName, entry.lineNumber, "kinds left out or given twice", problems);
    const int last = entry.last < 0 ? first : entry.last;
    if (!BehaveAlike(first, last))
      ReportTextProblem(gSourceName, entry.lineNumber, "kinds that behave differently", problems);
    // Every kind in the range gets its own number, as in "No.3 name: text".
    for (int kind = first; kind <= last; ++kind)
      Store(Numbered("No.%d ", kind) + entry.name + separator + entry.text, entry.lineNumber,
            EditorTexts.KindLine[kind], kEditorLineBytes, problems);
    covered = last + 1;
  }
  // Catches kinds after the last entry that no range reaches.
  if (covered != kLastBlockKind + 1)
    problems += std::string(gSourceName) + ": the kinds do not run to " +
                std::to_string(kLastBlockKind) + "\n";
}

// The first quest whose reward unlocks `kind`, or 0.
int QuestUnlocking(int kind) {
  // Quests are numbered from 1, so 0 can mean none, and a negative UnlockFirst means the reward
  // unlocks no kind.
  for (int quest = 1; quest <= kQuestCount; ++quest) {
    const QuestReward& reward = FindQuest(quest).Reward;
    if (reward.UnlockFirst >= 0 && kind >= reward.UnlockFirst && kind <= reward.UnlockLast)
      return quest;
  }
  return 0;
}

void ComposeLockedLines(const Source& source, std::string& problems) {
  // Both texts are checked before [locked 0] is used as a format, so Numbered gets exactly one %d
  // for its one number.
  if (NumbersIn(source.locked[0]) != 1 || NumbersIn(source.locked[1]) != 0) {
    problems += std::string(gSourceName) + ": [locked 0] needs one %d, [locked 1] none\n";
    return;
  }
  for (int kind = 0; kind < kPaletteKinds; ++kind) {
    const int quest = QuestUnlocking(kind);
    // If quest 3 unlocks kind 10, its line is [locked 0] with 3 in place of %d; a kind that no
    // quest unlocks gets [locked 1].
    const std::string what = quest ? Numbered(source.locked[0].c_str(), quest) : source.locked[1];
    // Passes line number 0 because each line is built from two entries, so no single source line
    // can be named.
    Store(Numbered("No.%d ", kind) + what, 0, EditorTexts.LockedLine[kind], kEditorLineBytes,
          problems);
  }
}

// A text that must be there, with exactly `numbers` "%d" in it.
void StoreChecked(const std::string& text, const char* name, int numbers, char* slot, size_t size,
                  std::string& problems) {
  // A missing text and a wrong count are reported alike, and the slot keeps its zeroed contents.
  if (text.empty() || NumbersIn(text) != numbers) {
    problems += std::string(gSourceName) + ": " + name + " is missing or needs " +
                std::to_string(numbers) + " %d\n";
    return;
  }
  Store(text, 0, slot, size, problems);
}

}  // namespace

std::string LoadEditorTexts(std::string_view text, int language) {
  const bool english = language == LanguageEnglish;
  // Set before reading, so every message names the file of the chosen language.
  gSourceName = english ? "editor.en.txt" : "editor.txt";
  EditorTextTable& t = EditorTexts;
  // Zeroing first leaves any rejected slot holding an empty string.
  std::memset(&t, 0, sizeof t);
  std::string problems;
  const Source source = ReadSource(text, problems);
  const char* separator = english ? ": " : "：";
  ComposeKindLines(source, separator, problems);
  ComposeLockedLines(source, problems);
  StoreChecked(source.unknown, "[unknown 0]", 0, t.UnknownLine, kEditorLineBytes, problems);
  for (int b = 0; b < kEditorButtons; ++b)
    StoreChecked(source.buttons[b], "a [button]", 0, t.ButtonLine[b], kEditorLineBytes, problems);
  StoreChecked(source.hint, "[hint 0]", 0, t.HintLine, kEditorLineBytes, problems);
  // Gives the number of %d each [check] line needs, by its index: check 0 takes two numbers,
  // checks 1 to 3 take one, and checks 4 and 5 take none.
  constexpr int kCheckNumbers[kEditorCheckLines] = {2, 1, 1, 1, 0, 0};
  for (int c = 0; c < kEditorCheckLines; ++c)
    StoreChecked(source.checks[c], "a [check]", kCheckNumbers[c], t.CheckFormat[c],
                 kEditorLineBytes, problems);
  // Starts at FindingNeverClears, so findings before it need no text.
  for (int f = FindingNeverClears; f <= FindingTrap; ++f)
    StoreChecked(source.findings[f], "a [finding]", 0, t.FindingLine[f], kEditorLineBytes,
                 problems);
  // The separator is added only to a text that was given, so an empty [saved 0] is still reported
  // as missing.
  StoreChecked(source.saved.empty() ? source.saved : source.saved + separator, "[saved 0]", 0,
               t.SavedWords, kEditorLineBytes, problems);
  StoreChecked(source.questionCaption, "the question's caption", 0, t.SaveQuestionCaption,
               sizeof t.SaveQuestionCaption, problems);
  // The joined text below is still stored when lines are missing, because the "\n" keeps it from
  // being empty.
  if (source.questionLineCount != 2)
    problems += std::string(gSourceName) + ": the question needs two lines\n";
  StoreChecked(source.questionLines[0] + "\n" + source.questionLines[1], "the question", 0,
               t.SaveQuestion, sizeof t.SaveQuestion, problems);
  return problems;
}

std::string LoadEditorTexts() {
  return LoadEditorTexts(EmbeddedTextOf(EmbeddedEditor, Language.Chosen).source, Language.Chosen);
}
