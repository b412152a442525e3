// The exporter text reader: objects in the exporter's fixed line order.
#include <cstdint>
#include <strings.h>

#include <cstdlib>
#include <sstream>

#include "GemObject.h"

// Getline drops the empty piece after a final newline, and stripping '\r' makes CRLF text compare
// like LF text.
AseLines::AseLines(const std::string& text) {
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    m_Lines.push_back(line);
  }
}

// At the end of the text this returns false and leaves line as it was.
bool AseLines::Next(std::string& line) {
  if (m_Pos >= m_Lines.size()) return false;
  line = m_Lines[m_Pos++];
  return true;
}

// Asking for more lines than remain moves to the end, so every later Next also fails.
bool AseLines::Skip(size_t count) {
  if (count > Remaining()) {
    m_Pos = m_Lines.size();
    return false;
  }
  m_Pos += count;
  return true;
}

std::vector<std::string> AseLines::Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// Only the first word is compared, ignoring case; an empty line yields an empty word.
bool AseLines::Begins(const std::string& line, const char* word) {
  std::istringstream in(line);
  std::string first;
  in >> first;
  return strcasecmp(first.c_str(), word) == 0;
}

namespace {

// The word as a number; 0 when absent or not a number.
float FloatAt(const std::vector<std::string>& words, size_t i) {
  return i < words.size() ? std::strtof(words[i].c_str(), nullptr) : 0.0f;
}
long IntAt(const std::vector<std::string>& words, size_t i) {
  return i < words.size() ? std::strtol(words[i].c_str(), nullptr, 10) : 0;
}
std::string WordAt(const std::vector<std::string>& words, size_t i) { return i < words.size() ? words[i] : std::string(); }

// The integer after a line's first word; false when the line is missing.
bool ReadCount(AseLines& lines, long* count) {
  std::string line;
  if (!lines.Next(line)) return false;
  *count = IntAt(AseLines::Words(line), 1);
  return true;
}

// A count of lines that must follow: never negative, never beyond the text.
bool CountFits(long count, const AseLines& lines) {
  // The mesh loops call Next without checking it, so this check keeps each of their reads on a
  // real line and bounds the vectors sized from the count.
  return count >= 0 && static_cast<unsigned long>(count) <= lines.Remaining();
}

}  // namespace

bool GemObject::ImportNode(AseLines& lines) {
  std::string line;
  // The optional parent line comes before the transform header; in that case the Skip passes over
  // the header.
  if (!lines.Skip(1) || !lines.Next(line)) return false;
  if (AseLines::Begins(line, "*NODE_PARENT")) {
    m_strParent = WordAt(AseLines::Words(line), 1);
    if (!lines.Skip(1)) return false;
  } else if (!AseLines::Begins(line, "*NODE_TM")) {
    return false;
  }
  if (!lines.Next(line)) return false;
  m_strName = WordAt(AseLines::Words(line), 1);
  if (!lines.Skip(3)) return false;
  float rows[4][3];
  for (auto& row : rows) {
    if (!lines.Next(line)) return false;
    const std::vector<std::string> words = AseLines::Words(line);
    // Word 0 is the tag, so the three values sit at words 1 to 3.
    for (size_t i = 0; i < 3; ++i) row[i] = FloatAt(words, i + 1);
  }
  if (!lines.Skip(7)) return false;
  // Only the translation stays: the pivot in engine axes.
  m_mPivot.SetIdentity();
  // Rows 0 to 2 are read but not kept. The exporter's y and z swap: a row 3 of (1, 2, 3) becomes a
  // translation of (1, 3, 2).
  m_mPivot.SetTranslate(rows[3][0], rows[3][2], rows[3][1]);
  m_mPivot.SetInverse(m_mInvPivot);
  return true;
}

bool GemObject::ImportMesh(AseLines& lines) {
  std::string line;
  if (!lines.Next(line) || !AseLines::Begins(line, "*MESH")) return false;
  long vertexCount = 0, faceCount = 0;
  if (!lines.Skip(1) || !ReadCount(lines, &vertexCount) || !ReadCount(lines, &faceCount)) return false;
  if (!lines.Skip(1) || !CountFits(vertexCount, lines)) return false;
  // CountFits has already bounded vertexCount by the remaining lines, so this allocation cannot
  // exceed the text.
  std::vector<Vec3D> positions(static_cast<size_t>(vertexCount));
  for (Vec3D& p : positions) {
    lines.Next(line);
    const std::vector<std::string> w = AseLines::Words(line);
    // Words 0 and 1 hold the tag and index; y and z swap as for the pivot.
    p.Set(FloatAt(w, 2), FloatAt(w, 4), FloatAt(w, 3));
  }
  // The product is taken in 64 bits so a huge face count cannot wrap before the kMaxVertices test.
  if (!lines.Skip(2) || !CountFits(faceCount, lines) || static_cast<uint64_t>(faceCount) * 3 > kMaxVertices) return false;
  const u32 color = Color();
  // Each face gets three vertices of its own; nothing is shared between faces.
  m_BaseVertices.assign(static_cast<size_t>(faceCount) * 3, CVtx3D());
  for (long k = 0; k < faceCount; ++k) {
    lines.Next(line);
    const std::vector<std::string> w = AseLines::Words(line);
    // Swapping the axes mirrors the mesh, so the corners are taken a, c, b to keep the faces'
    // front side.
    const long corner[3] = {IntAt(w, 3), IntAt(w, 7), IntAt(w, 5)};  // a, c, b: the winding turns with the axes
    for (int i = 0; i < 3; ++i) {
      if (corner[i] < 0 || corner[i] >= vertexCount) return false;
      m_BaseVertices[static_cast<size_t>(3 * k + i)].Set(positions[static_cast<size_t>(corner[i])], color, Vec2D(0, 0));
    }
  }
  long tvertCount = 0;
  if (!lines.Skip(1) || !ReadCount(lines, &tvertCount)) return false;
  if (!lines.Next(line) || !AseLines::Begins(line, "*MESH_TVERTLIST") || !CountFits(tvertCount, lines)) return false;
  std::vector<Vec2D> tverts(static_cast<size_t>(tvertCount));
  for (Vec2D& t : tverts) {
    lines.Next(line);
    const std::vector<std::string> w = AseLines::Words(line);
    // V is flipped: a stored 0.25 becomes 0.75.
    t = Vec2D(FloatAt(w, 2), 1.0f - FloatAt(w, 3));
  }
  long tfaceCount = 0;
  if (!lines.Skip(1) || !ReadCount(lines, &tfaceCount) || !lines.Skip(1)) return false;
  // Requiring tfaceCount <= faceCount keeps every 3 * k + i inside m_BaseVertices; faces past
  // tfaceCount keep texture (0, 0).
  if (!CountFits(tfaceCount, lines) || tfaceCount > faceCount) return false;
  for (long k = 0; k < tfaceCount; ++k) {
    lines.Next(line);
    const std::vector<std::string> w = AseLines::Words(line);
    const long corner[3] = {IntAt(w, 2), IntAt(w, 4), IntAt(w, 3)};  // a, c, b
    for (int i = 0; i < 3; ++i) {
      if (corner[i] < 0 || corner[i] >= tvertCount) return false;
      m_BaseVertices[static_cast<size_t>(3 * k + i)].m_vTex = tverts[static_cast<size_t>(corner[i])];
    }
  }
  if (!lines.Skip(6)) return false;
  // M_Vertices starts as a copy of the imported base vertices.
  m_Vertices = m_BaseVertices;
  return true;
}

bool GemObject::ImportAnimation(AseLines& lines, std::string& line) {
  if (!lines.Skip(1)) return false;
  // Reads until the animation block's closing brace. Each recognised control block sets its track
  // flag and reads one key per line until its own "}".
  while (lines.Next(line) && !AseLines::Begins(line, "}")) {
    int track = -1;
    if (AseLines::Begins(line, "*CONTROL_POS_BEZIER") || AseLines::Begins(line, "*CONTROL_POS_TRACK")) track = kPosition;
    if (AseLines::Begins(line, "*CONTROL_ROT_TCB") || AseLines::Begins(line, "*CONTROL_ROT_TRACK")) track = kRotation;
    if (AseLines::Begins(line, "*CONTROL_SCALE_BEZIER") || AseLines::Begins(line, "*CONTROL_SCALE_TRACK")) track = kScale;
    if (track < 0) continue;
    m_bTrack[track] = true;
    while (lines.Next(line) && !AseLines::Begins(line, "}")) {
      if (m_Keys[track].size() >= kMaxKeys) return false;
      const std::vector<std::string> w = AseLines::Words(line);
      Key key;
      // Each key line carries the tick at word 1 and four values at words 2 to 5.
      key.dwTick = static_cast<u32>(IntAt(w, 1));
      key.a = FloatAt(w, 2);
      key.b = FloatAt(w, 3);
      key.c = FloatAt(w, 4);
      key.d = FloatAt(w, 5);
      m_Keys[track].push_back(key);
    }
  }
  // One more line is read so the caller can check what follows the block; there is none at the end
  // of the text, and then this returns false.
  return lines.Next(line);
}

bool GemObject::Import(AseLines& lines) {
  if (!ImportNode(lines) || !ImportMesh(lines)) return false;
  std::string line;
  if (!lines.Next(line)) return false;
  // Whether or not an animation block was present, line now holds the next unread line, which is
  // then tested for a visibility track.
  if (AseLines::Begins(line, "*TM_ANIMATION") && !ImportAnimation(lines, line)) return false;
  if (AseLines::Begins(line, "*NODE_VISIBILITY_TRACK")) {
    if (!lines.Next(line)) return false;
    if (AseLines::Begins(line, "*CONTROL_FLOAT_BEZIER")) {
      m_bTrack[kVisibility] = true;
      while (lines.Next(line) && !AseLines::Begins(line, "}")) {
        if (m_VisKeys.size() >= kMaxKeys) return false;
        const std::vector<std::string> w = AseLines::Words(line);
        m_VisKeys.push_back({static_cast<u32>(IntAt(w, 1)), FloatAt(w, 2)});
      }
    } else {
      // Another kind of track: passed over whole, so the object ends where it should.
      int depth = 1;
      // Depth 1 counts the header's own brace; a "}" line lowers it and any line with "{" raises
      // it. With "{", "}", "}" following, depth goes 2, 1, 0 and stops without reading past the
      // final brace.
      while (depth > 0) {
        if (AseLines::Begins(line, "}")) --depth;
        if (!line.empty() && line.find('{') != std::string::npos) ++depth;
        if (depth > 0 && !lines.Next(line)) return false;
      }
    }
  }
  // Runs forward to the object's closing brace; reaching the end of the text also ends in success.
  while (!AseLines::Begins(line, "}")) {
    if (!lines.Next(line)) break;
  }
  NormaliseScale();
  return true;
}

bool GemObject::Import(FILE* file) {
  if (file == nullptr) return false;
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  AseLines lines(text);
  return Import(lines);
}

void GemObject::NormaliseScale() {
  std::vector<Key>& keys = m_Keys[kScale];
  if (keys.empty()) return;
  // Scale keys become relative to the first key: with a first key of (2, 2, 2), a key of (4, 1, 2)
  // becomes (2, 0.5, 1) and the first becomes (1, 1, 1). Value d is left alone.
  const Key first = keys.front();
  for (size_t i = 1; i < keys.size(); ++i) {
    // A zero first component cannot be divided by; that component stays.
    if (first.a != 0.0f) keys[i].a /= first.a;
    if (first.b != 0.0f) keys[i].b /= first.b;
    if (first.c != 0.0f) keys[i].c /= first.c;
  }
  keys.front().a = keys.front().b = keys.front().c = 1.0f;
}
