/*
 * Counts the heap allocations made in each pass, from a start mark taken after the runner's
 * players give their input to an end mark taken before the next pass's input, then sorts each
 * finished pass by the scene it ran in. A pass counts as play or as editor only when that scene
 * held at both of its marks; the state seen at each end call becomes the next pass's start state.
 * The totals build up in one record that lasts the run, and each list keeps the first twenty
 * passes with their counts for the JSON report.
 */
#include "runner/allocation_watch.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "editor/editor_visit.h"
#include "platform/host.h"
#include "play/play_state.h"
#include "runner/heap_count.h"
#include "core/shell_state.h"

namespace {

// Lists stop growing here, but the totals keep counting past it.
constexpr size_t kPassesListed = 20;

struct PassCount {
  int pass;
  uint64_t allocations;
};

// Lifetime: the run.
struct AllocationWatchState {
  bool started = false;
  uint64_t countAtPassStart = 0;
  bool passStartedInPlay = false;
  bool previousPassWasPlay = false;
  bool passStartedInEditor = false;
  size_t askedAtPassStart = 0;  // dialogs and questions so far
  int playPasses = 0, firstPlayPasses = 0, laterPassesAllocating = 0;
  uint64_t laterAllocations = 0;
  int editorPasses = 0, paintingPasses = 0, paintingPassesAllocating = 0;
  std::vector<PassCount> firstAllocating, allocating, paintingAllocating;  // the first few of each
};
AllocationWatchState gWatch;

bool InRunningPlay() {
  return Shell.Scene == ScenePlay && Shell.FadeState == 0 && Play.PlayPhase == PhaseRunning;
}

bool InEditor() { return Shell.Scene == SceneEditor && Shell.FadeState == 0; }

// Appends only while below the capacity reserved in StartAllocationWatch, so noting a pass never
// reallocates and never adds to the count it measures.
void Note(std::vector<PassCount>& list, int pass, uint64_t allocations) {
  if (list.size() < kPassesListed) list.push_back({pass, allocations});
}

std::string List(const std::vector<PassCount>& list) {
  std::string out = "[";
  for (const PassCount& p : list) {
    char item[64];
    // out.size() > 1 means an item already follows the opening bracket, so later items get a comma
    // first, giving [[3, 2], [7, 1]].
    std::snprintf(item, sizeof item, "%s[%d, %llu]", out.size() > 1 ? ", " : "", p.pass,
                  static_cast<unsigned long long>(p.allocations));
    out += item;
  }
  return out + "]";
}

// A pass counts only when running play held at both its marks and its number is not negative. For
// example, if play begins during pass 10, pass 11 is that visit's first play pass, and passes 12
// onward are later ones.
void CountPlayPass(bool playNow, int endedPass, uint64_t made) {
  if (gWatch.passStartedInPlay && playNow && endedPass >= 0) {
    ++gWatch.playPasses;
    if (!gWatch.previousPassWasPlay) {
      ++gWatch.firstPlayPasses;
      if (made) Note(gWatch.firstAllocating, endedPass, made);
    } else if (made) {
      ++gWatch.laterPassesAllocating;
      gWatch.laterAllocations += made;
      Note(gWatch.allocating, endedPass, made);
    }
    gWatch.previousPassWasPlay = true;
  } else {
    gWatch.previousPassWasPlay = false;
  }
  gWatch.passStartedInPlay = playNow;
}

size_t Asked() { return HostDialogs().size() + HostQuestions().size(); }

// An editor pass paints when a mouse button was held through it (the editor notes the buttons of
// its last frame): a stroke, a fill or a rectangle being drawn, or a setting button held. A pass
// that opens a file dialog or asks a question (a click released while the other button is held)
// is not painting: the desktop's dialogs allocate.
void CountEditorPass(int endedPass, uint64_t made) {
  const bool editorNow = InEditor();
  if (gWatch.passStartedInEditor && editorNow && endedPass >= 0) {
    ++gWatch.editorPasses;
    // Either of the two low button bits counts as held; an unchanged dialog and question count
    // excludes passes that opened one.
    if ((EditorVisit.ButtonsBefore & 3) != 0 && Asked() == gWatch.askedAtPassStart) {
      ++gWatch.paintingPasses;
      if (made) {
        ++gWatch.paintingPassesAllocating;
        Note(gWatch.paintingAllocating, endedPass, made);
      }
    }
  }
  gWatch.passStartedInEditor = editorNow;
}

}  // namespace

void StartAllocationWatch() {
  // Resets first, then reserves, so the fresh lists have their capacity before counting starts.
  // StartHeapCount comes after all this setup, so none of it is counted, and the pass-start call
  // then opens the first pass.
  gWatch = AllocationWatchState{};
  gWatch.firstAllocating.reserve(kPassesListed);
  gWatch.allocating.reserve(kPassesListed);
  gWatch.paintingAllocating.reserve(kPassesListed);
  gWatch.started = true;
  StartHeapCount();
  AllocationWatchPassStarts();
}

void AllocationWatchPassEnds() {
  if (!gWatch.started) return;
  // HeapAllocations only grows, so the difference is what this pass allocated since its start
  // mark.
  const uint64_t made = HeapAllocations() - gWatch.countAtPassStart;
  // The hook runs at the start of a pass, so the pass that just ended is one less than the frame
  // index.
  const int endedPass = HostFrameIndex() - 1;
  CountPlayPass(InRunningPlay(), endedPass, made);
  CountEditorPass(endedPass, made);
}

void AllocationWatchPassStarts() {
  gWatch.countAtPassStart = HeapAllocations();
  // Taken after the players' input, so a dialog they answered before this mark does not stop the
  // pass from counting as painting.
  gWatch.askedAtPassStart = Asked();
}

std::string AllocationReport() {
  // The fixed keys and seven numbers go into this buffer; the three lists, whose length varies,
  // are appended afterwards as strings.
  char head[384];
  std::snprintf(head, sizeof head,
                "{\"playPasses\": %d, \"firstPlayPasses\": %d, \"laterPassesAllocating\": %d, "
                "\"laterAllocations\": %llu, \"editorPasses\": %d, \"editorPaintingPasses\": %d, "
                "\"editorPaintingPassesAllocating\": %d, ",
                gWatch.playPasses, gWatch.firstPlayPasses, gWatch.laterPassesAllocating,
                static_cast<unsigned long long>(gWatch.laterAllocations), gWatch.editorPasses,
                gWatch.paintingPasses, gWatch.paintingPassesAllocating);
  return head + std::string("\"firstAllocating\": ") + List(gWatch.firstAllocating) +
         ", \"allocating\": " + List(gWatch.allocating) +
         ", \"editorPaintingAllocating\": " + List(gWatch.paintingAllocating) + "}";
}
