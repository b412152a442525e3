#pragma once
// The pictures a program carries, described one a line:
//   <resource id> <width> <height> <style> <colour> [<colour>] ["label"]
// The id is a number or a name; colours are RRGGBB in hex; the label is UTF-8
// in double quotes, centred. Further labels placed at a pixel (their top left
// corner, in a small font) may follow as "text"@x,y. Styles: fill (one colour, darker border), button (raised,
// shaded from the colour), pressed (sunken, darker, the label one pixel
// lower), gradient (top colour to bottom colour), icon (a rounded tile on
// transparency). '#' starts a comment line.
#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

enum class Style { kFill, kButton, kPressed, kGradient, kIcon };

struct PlacedLabel {
  std::string text_utf8;
  int x = 0;
  int y = 0;
};

struct PictureDesc {
  std::string id;  // digits: a number
  int width = 0;
  int height = 0;
  Style style = Style::kFill;
  uint32_t color = 0;
  uint32_t second_color = 0;
  std::string label_utf8;
  std::vector<PlacedLabel> placed_labels;
};

// False with a message naming the line when the text is not such a list.
bool ParsePictureList(const std::string& text, std::vector<PictureDesc>* pictures, std::string* error);

}  // namespace resgen
