/*
 * Builds text and bytes for shape files: AseShapeText writes one single-line shape in an ASCII
 * export layout, ShapeGroupFile packs a value and a name into a fixed 34-byte record, and
 * ParsePointList reads the x y z lines that supply the points.
 */
#include "SplineWriter.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace splinegen {

namespace {
// Tab-separated, four decimals, as the exporter writes coordinates.
std::string Coordinates(float a, float b, float c) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "\t%.4f\t%.4f\t%.4f", static_cast<double>(a), static_cast<double>(b),
                static_cast<double>(c));
  return buffer;
}
}  // namespace

std::string AseShapeText(const AseShape& shape) {
  // The stated vertex count defaults to the real number of points but can be set to differ from
  // it.
  const long long stated = shape.statedCount.value_or(static_cast<long long>(shape.points.size()));
  std::ostringstream out;
  out << "*3DSMAX_ASCIIEXPORT\t200\r\n";
  out << "*COMMENT \"splinegen\"\r\n";
  out << "*SHAPEOBJECT {\r\n";
  out << "\t*NODE_NAME \"" << shape.nodeName << "\"\r\n";
  out << "\t*SHAPE_LINECOUNT 1\r\n";
  out << "\t*SHAPE_LINE 0 {\r\n";
  out << "\t\t*SHAPE_VERTEXCOUNT " << stated << "\r\n";
  for (size_t i = 0; i < shape.points.size(); ++i) {
    const Point& p = shape.points[i];
    // Written as x, z, y, so the second and third coordinates swap places.
    out << "\t\t*SHAPE_VERTEX_KNOT\t" << i << Coordinates(p.x, p.z, p.y) << "\r\n";
  }
  out << "\t}\r\n";
  out << "}\r\n";
  if (shape.storedValue) out << *shape.storedValue << "\r\n";
  return out.str();
}

std::vector<std::uint8_t> ShapeGroupFile(std::uint32_t value, const std::string& text) {
  std::vector<std::uint8_t> out(34, 0);
  // The value is stored in little-endian order, so 0x01020304 gives bytes 04 03 02 01; at most 30
  // text bytes follow with zero padding, and longer text is cut.
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  std::copy_n(text.begin(), std::min<size_t>(text.size(), 30), out.begin() + 4);
  return out;
}

bool ParsePointList(const std::string& text, std::vector<Point>* out, std::string* error) {
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    Point p;
    std::string rest;
    // A line needs exactly three numbers and fails on any further field; points read before it
    // stay in *out.
    if (!(fields >> p.x >> p.y >> p.z) || (fields >> rest)) {
      *error = "line " + std::to_string(number) + ": expected three numbers x y z";
      return false;
    }
    out->push_back(p);
  }
  return true;
}

}  // namespace splinegen
