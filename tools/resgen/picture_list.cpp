// Parsing of the picture list.
#include "picture_list.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace resgen {
namespace {

// Sides run from 1 to this value, and label places from 0 to it; places are checked only against
// this bound, not against the picture's own size.
constexpr int kMaxSide = 4096;

struct StyleName {
  const char* name;
  Style style;
};
// ParseLine matches words[3] exactly and case-sensitively against these names.
constexpr StyleName kStyles[] = {{"fill", Style::kFill},
                                 {"button", Style::kButton},
                                 {"pressed", Style::kPressed},
                                 {"gradient", Style::kGradient},
                                 {"icon", Style::kIcon}};

bool ParseColor(const std::string& word, uint32_t* color) {
  // Six characters are read as base 16, so "3050C0" gives 0x3050C0 with the top byte zero; any
  // character that is not hex stops strtoul early and fails the end check.
  if (word.size() != 6) return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(word.c_str(), &end, 16);
  if (end == nullptr || *end != '\0') return false;
  *color = static_cast<uint32_t>(value);
  return true;
}

bool ParseSide(const std::string& word, int* side) {
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  // The value must use every character: "64px" leaves end at 'p' and fails, and so do 0, negatives
  // and anything above kMaxSide.
  if (word.empty() || end == nullptr || *end != '\0' || value <= 0 || value > kMaxSide) return false;
  *side = static_cast<int>(value);
  return true;
}

// "x,y" after a label's '@'.
bool ParsePlace(const std::string& word, PlacedLabel* label) {
  // Splits at the first comma, so "12,30" gives x 12 and y 30, while "12,3,4" fails because
  // parsing y stops at the second comma.
  const size_t comma = word.find(',');
  if (comma == std::string::npos) return false;
  char* end = nullptr;
  const std::string x = word.substr(0, comma);
  const std::string y = word.substr(comma + 1);
  const long left = std::strtol(x.c_str(), &end, 10);
  // An empty side is refused before *end is read, because strtol on an empty text leaves end at
  // the start, which is already the terminator.
  if (x.empty() || *end != '\0' || left < 0 || left > kMaxSide) return false;
  const long top = std::strtol(y.c_str(), &end, 10);
  if (y.empty() || *end != '\0' || top < 0 || top > kMaxSide) return false;
  label->x = static_cast<int>(left);
  label->y = static_cast<int>(top);
  return true;
}

// Blank-separated words, then the labels: one double-quoted label (quotes
// dropped) and any number of placed ones.
bool SplitWords(const std::string& line, std::vector<std::string>* words, PictureDesc* picture, bool* has_label) {
  *has_label = false;
  // Blanks separate words, and a quote opens a label that must close on the same line; an unclosed
  // quote fails the whole line.
  size_t p = 0;
  while (p < line.size()) {
    if (line[p] == ' ' || line[p] == '\t' || line[p] == '\r') {
      ++p;
      continue;
    }
    if (line[p] == '"') {
      const size_t close = line.find('"', p + 1);
      if (close == std::string::npos) return false;
      const std::string text = line.substr(p + 1, close - p - 1);
      p = close + 1;
      // A '@' directly after the closing quote makes a placed label, and its place runs to the
      // next blank or to the end of the line.
      if (p < line.size() && line[p] == '@') {
        const size_t end = std::min(line.find_first_of(" \t\r", p), line.size());
        PlacedLabel placed{text, 0, 0};
        if (!ParsePlace(line.substr(p + 1, end - p - 1), &placed)) return false;
        picture->placed_labels.push_back(placed);
        p = end;
        continue;
      }
      // A second centred label is refused, while placed labels may repeat.
      if (*has_label) return false;
      picture->label_utf8 = text;
      *has_label = true;
      continue;
    }
    // Any plain word after a label of either kind fails the line, which keeps all labels at its
    // end.
    if (*has_label || !picture->placed_labels.empty()) return false;  // the labels come last
    // A word also ends at a quote, so a word written straight against a following label still
    // splits in two.
    const size_t end = line.find_first_of(" \t\r\"", p);
    words->push_back(line.substr(p, end == std::string::npos ? std::string::npos : end - p));
    p = end == std::string::npos ? line.size() : end;
  }
  return true;
}

bool ParseLine(const std::string& line, PictureDesc* picture, std::string* problem) {
  std::vector<std::string> words;
  bool has_label = false;
  if (!SplitWords(line, &words, picture, &has_label)) {
    *problem = "labels come last: one double-quoted text, and placed ones as \"text\"@x,y";
    return false;
  }
  // Five words without a second colour and six with one; SplitWords has already taken the labels
  // out.
  if (words.size() < 5 || words.size() > 6) {
    *problem = "expected: id width height style colour [colour] [\"label\"]";
    return false;
  }
  picture->id = words[0];
  if (!ParseSide(words[1], &picture->width) || !ParseSide(words[2], &picture->height)) {
    *problem = "width and height must be 1 to 4096";
    return false;
  }
  bool known = false;
  // Looks the style word up in kStyles; an unknown word leaves known false.
  for (const StyleName& s : kStyles) {
    if (words[3] == s.name) {
      picture->style = s.style;
      known = true;
    }
  }
  if (!known) {
    *problem = "unknown style \"" + words[3] + "\"";
    return false;
  }
  // A second colour is checked whenever one is given, even for a style that does not use it.
  if (!ParseColor(words[4], &picture->color) || (words.size() == 6 && !ParseColor(words[5], &picture->second_color))) {
    *problem = "colours are six hex digits (RRGGBB)";
    return false;
  }
  // Only gradients need two colours; other styles accept a second one, and PaintPicture reads it
  // only for gradients.
  if (picture->style == Style::kGradient && words.size() != 6) {
    *problem = "a gradient needs two colours";
    return false;
  }
  return true;
}

}  // namespace

bool ParsePictureList(const std::string& text, std::vector<PictureDesc>* pictures, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  // Blank and comment lines are counted too, so the number in an error is the line's place in the
  // file; pictures parsed before a bad line stay in *pictures.
  for (int number = 1; std::getline(lines, line); ++number) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    PictureDesc picture;
    std::string problem;
    if (!ParseLine(line, &picture, &problem)) {
      *error = "line " + std::to_string(number) + ": " + problem;
      return false;
    }
    pictures->push_back(picture);
  }
  return true;
}

}  // namespace resgen
