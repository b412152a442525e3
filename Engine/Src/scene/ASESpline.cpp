/*
 * ASESpline reads a line shape from ASCII export text. The first line must be the export header.
 * The parser then finds the first *SHAPE_LINE and reads the stated knot count from the line after
 * it. Knot lines are read up to the closing brace, with y and z swapped, and an optional integer
 * is taken from two lines past the brace. Each point becomes a white vertex, and Render draws the
 * vertices as one line strip.
 */
#include "ASESpline.h"

#include <cstdlib>
#include <sstream>

#include "scene/EngineFilePath.h"
#include "SvrD3D.h"
#include "platform/gfx/device.h"
#include "platform/sys/file.h"

namespace {

const char kDefaultName[] = "Empty";

// Splits the text into lines, dropping carriage returns.
class LineReader {
 public:
  explicit LineReader(const std::string& text) : m_Text(text) {}
  bool Next(std::string* line) {
    if (m_Pos >= m_Text.size()) return false;
    size_t end = m_Text.find('\n', m_Pos);
    if (end == std::string::npos) end = m_Text.size();
    line->assign(m_Text, m_Pos, end - m_Pos);
    if (!line->empty() && line->back() == '\r') line->pop_back();
    // After the last line, m_Pos moves past the end, so the next call returns false.
    m_Pos = end + 1;
    return true;
  }

 private:
  // Only a reference is held, so the text must outlive the reader.
  const std::string& m_Text;
  size_t m_Pos = 0;
};

std::string FirstWord(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  return word;
}

}  // namespace

ASESpline::ASESpline() : m_strName(kDefaultName) {}

ASESpline::~ASESpline() = default;

bool ASESpline::Create(void* param) {
  Destroy();
  m_nStoredValue = 0;
  if (param == nullptr) return false;
  const std::string path = Tolm::scene::EngineFilePath(static_cast<const char*>(param));
  std::string text;
  if (!plat::sys::ReadWholeFile(path, &text)) return false;
  return CreateFromText(text);
}

bool ASESpline::CreateFromText(const std::string& text) {
  Destroy();
  m_nStoredValue = 0;
  // A failed parse clears any points already read.
  if (!Parse(text)) {
    Destroy();
    return false;
  }
  m_Vertices.reserve(m_Points.size());
  // Every vertex is opaque white with texture coordinate zero.
  for (const Vec3D& p : m_Points) m_Vertices.emplace_back(p, 0xFFFFFFFF, Vec2D(0.0f, 0.0f));
  return true;
}

bool ASESpline::Parse(const std::string& text) {
  LineReader reader(text);
  std::string line;
  if (!reader.Next(&line) || FirstWord(line) != "*3DSMAX_ASCIIEXPORT") return false;
  bool found = false;
  while (!found && reader.Next(&line)) found = FirstWord(line) == "*SHAPE_LINE";
  // The line right after *SHAPE_LINE carries the knot count as its second word.
  if (!found || !reader.Next(&line)) return false;

  long long stated = 0;
  {
    std::istringstream in(line);
    std::string word;
    in >> word >> stated;
    // A missing, unreadable or negative count becomes 0, so no point is kept.
    if (!in || stated < 0) stated = 0;
  }
  // Points are only appended as knots arrive, so a stated count larger than
  // the file allocates nothing and never draws points that were not read.
  while (reader.Next(&line)) {
    if (FirstWord(line) == "}") break;
    // Extra knots are skipped rather than ending the loop, so reading still reaches the closing
    // brace.
    if (static_cast<long long>(m_Points.size()) >= stated) continue;
    std::istringstream in(line);
    std::string word;
    long index = 0;
    float x = 0, y = 0, z = 0;
    // The file's (x, y, z) is stored as (x, z, y); lines whose numbers don't parse add nothing.
    if (in >> word >> index >> x >> y >> z) m_Points.emplace_back(x, z, y);
  }
  // The line after the shape's end is skipped; the next one may lead with the stored value.
  if (reader.Next(&line) && reader.Next(&line)) {
    const char* begin = line.c_str();
    char* end = nullptr;
    const long value = std::strtol(begin, &end, 10);
    // strtol skips leading spaces, and the value is kept only when digits were read.
    if (end != begin) m_nStoredValue = static_cast<s32>(value);
  }
  return true;
}

void ASESpline::Destroy() {
  m_Points.clear();
  m_Vertices.clear();
}

void ASESpline::Reset() {
  Destroy();
  m_strName = kDefaultName;
}

void ASESpline::Render(float) {
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  device->SetVertexFormat(CVtx3D::kFVF);
  device->SetTexture(nullptr);
  // A strip of n vertices draws n - 1 segments; 5 points give 4 lines.
  if (m_Vertices.size() < 2) return;
  device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kLineStrip, static_cast<u32>(m_Vertices.size() - 1),
                          m_Vertices.data(), sizeof(CVtx3D));
}
