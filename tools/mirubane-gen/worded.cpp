// The pictures with words: each is drawn in Japanese and in English, and the list of them in
// content/worded_pictures.txt must name exactly these (the content test reads it).
#include "worded.h"

#include <fstream>
#include <set>
#include <stdexcept>

namespace gen {

namespace {

// Every picture path starts with this prefix, and English variants sit under its en/ folder.
constexpr const char* kImage = "image/";

}  // namespace

// A prefix test: "image/a/b.png" becomes "image/en/a/b.png", and anything outside image/ throws.
std::string EnglishPath(const std::string& path) {
  if (path.rfind(kImage, 0) != 0) throw std::runtime_error("not an image path: " + path);
  return std::string(kImage) + "en/" + path.substr(std::string(kImage).size());
}

void AddWorded(Jobs& jobs, const std::string& path, const std::function<Canvas(Lang)>& draw) {
  // Each job captures its own copy of draw, so the caller's function need not outlive this call.
  jobs.pictures.push_back({path, [draw] { return draw(Lang::Ja); }});
  jobs.pictures.push_back({EnglishPath(path), [draw] { return draw(Lang::En); }});
  // Only the Japanese path is recorded; the list file and CheckLettering compare against it.
  jobs.worded.push_back(path);
}

void CheckWordedList(const Jobs& jobs, const std::string& listPath) {
  std::ifstream in(listPath);
  if (!in) throw std::runtime_error("cannot read " + listPath);
  std::set<std::string> listed;
  std::string line;
  while (std::getline(in, line)) {
    // A trailing carriage return is stripped so that lists saved with CRLF endings still match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // Lines name paths below image/, and duplicate lines merge in the set.
    listed.insert(kImage + line);
  }
  const std::set<std::string> drawn(jobs.worded.begin(), jobs.worded.end());
  std::string problems;
  // Differences in both directions are gathered before throwing, so one run reports every
  // mismatch.
  for (const std::string& p : drawn) {
    if (listed.count(p) == 0) problems += "\n  " + p + " has words but is not listed";
  }
  for (const std::string& p : listed) {
    if (drawn.count(p) == 0) problems += "\n  " + p + " is listed but not drawn in two languages";
  }
  if (!problems.empty()) throw std::runtime_error(listPath + " does not match the pictures:" + problems);
}

void CheckLettering(const PictureJob& job, bool drewJapanese, const Jobs& jobs) {
  const bool english = job.path.rfind(std::string(kImage) + "en/", 0) == 0;
  if (english && drewJapanese) throw std::runtime_error(job.path + " has Japanese lettering");
  // A picture without Japanese characters passes; a Japanese one passes only if it was added
  // through AddWorded.
  if (!english && drewJapanese) {
    for (const std::string& p : jobs.worded) {
      if (p == job.path) return;
    }
    throw std::runtime_error(job.path + " has Japanese words but no English variant");
  }
}

}  // namespace gen
