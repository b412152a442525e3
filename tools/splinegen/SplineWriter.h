#pragma once
// Writers of the scene's curve files: ASE shape-line text (the polylines that
// emitters follow and shape ribbons join) and the 34-byte shape-group file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace splinegen {

// A point of the y-up world.
struct Point {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

struct AseShape {
  std::vector<Point> points;
  // The knot count the file states; the number of points when unset.
  std::optional<long long> statedCount;
  // The integer after the shape (an emitter's step).
  std::optional<int> storedValue;
  std::string nodeName = "Line01";
};

// The export text, CR LF lines; points are written z-up (y and z exchanged),
// as the exporter writes them.
std::string AseShapeText(const AseShape& shape);

// The shape-group file: the value, then the text in a 30-byte zero-padded
// field (longer texts are cut).
std::vector<std::uint8_t> ShapeGroupFile(std::uint32_t value, const std::string& text);

// Reads "x y z" lines (blank lines and lines starting with '#' skipped);
// false with a message for anything else.
bool ParsePointList(const std::string& text, std::vector<Point>* out, std::string* error);

}  // namespace splinegen
