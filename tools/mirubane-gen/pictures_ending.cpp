// The ending roll's tall picture (eleven pages of 1024 x 768), its texts read from
// content/ending_roll.txt, and in English from content/ending_roll.en.txt.
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "jobs.h"
#include "style.h"

namespace gen {

namespace {

constexpr int kPages = 11;
constexpr int kPageHeight = 768;
constexpr float kPlateInside = 912 - 112 - 2 * 24;  // the plate's width less its rounded corners

using Page = std::vector<std::string>;

std::vector<Page> ReadPages(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<Page> pages;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("# ", 0) == 0 || line == "#") continue;
    if (line.rfind("=== page", 0) == 0) {
      pages.emplace_back();
    } else if (!pages.empty()) {
      pages.back().push_back(line);
    }
  }
  if (pages.size() != size_t(kPages)) {
    throw std::runtime_error(path + " must hold " + std::to_string(kPages) + " pages, it holds " +
                             std::to_string(pages.size()));
  }
  return pages;
}

// Latin headings ("THE END") take the Latin display face: the gothic's half-width letters run
// into each other when made bold.
bool IsAscii(const std::string& text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

// Each page: a translucent plate with the heading and the lines centred, so the roll reads over
// the stage select's last frame.
Canvas EndingRoll(const std::string& textPath, Lang lang) {
  const std::vector<Page> pages = ReadPages(textPath);
  Canvas c = Clear(1024, kPageHeight * kPages);
  for (int p = 0; p < kPages; ++p) {
    const float top = float(p * kPageHeight);
    FillRoundRect(c, 112, top + 134, 912, top + 634, 24, WithAlpha(pal::kInk, 190));
    StrokeRoundRect(c, 112, top + 134, 912, top + 634, 24, 3, pal::kGold);
    float y = top + 200;
    for (const std::string& line : pages[size_t(p)]) {
      if (line.rfind("* ", 0) == 0) {
        const std::string heading = line.substr(2);
        const Face face = lang == Lang::En ? Face::English : IsAscii(heading) ? Face::Latin : Face::Gothic;
        TextStyle h = Heading(p == 0 || p == kPages - 1 ? 72 : 48, face);
        h.fill = Vertical(y, pal::kCream, y + float(h.size), pal::kGold);
        CheckFits(heading, h, kPlateInside);
        DrawText(c, 512, y, heading, h, Align::Centre);
        y += float(h.size) * 1.6f;
      } else if (line.empty()) {
        y += 24;
      } else {
        const TextStyle body = Body(26, pal::kCream, Script(lang));
        CheckFits(line, body, kPlateInside);
        DrawText(c, 512, y, line, body, Align::Centre);
        y += 44;
      }
    }
    BounceMotif(c, 512, top + 570, 40, pal::kGold, pal::kCream);
  }
  return c;
}

}  // namespace

void AddEndingPictures(Jobs& jobs, const std::string& contentDir) {
  AddWorded(jobs, "image/Menu/Logo39.png", [contentDir](Lang lang) {
    return EndingRoll(contentDir + (lang == Lang::En ? "/ending_roll.en.txt" : "/ending_roll.txt"), lang);
  });
}

}  // namespace gen
