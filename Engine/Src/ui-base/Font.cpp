/*
 * Serves all text drawing through one instance. Create reads a description file (Count in
 * MainInfo, then sections Font_0, Font_1 and so on) and makes a device font from description 0; if
 * that font cannot be made, nothing is drawn. Every drawing call ends in DrawShadowed, which needs
 * that font. Render and Render_Adjust draw one line, Render_Multi draws a tooltip box with its
 * lines, and RenderID projects a world point to the screen to draw a name or a chat line. Screen
 * edges are cut toward zero with saturation, so large heights cannot overflow s32.
 */
#include "Font.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Kernel.h"
#include "Mat4x4.h"
#include "PsrIni.h"
#include "StrHelpers.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrPLine.h"
#include "Vtx3D.h"
#include "platform/gfxutil/device_font.h"

namespace {

constexpr s32 kDefaultHeight = 18;
constexpr s32 kMaxHeight = 20;
// A description file never holds more; a larger Count is a broken file.
constexpr int kMaxDescriptions = 1024;
constexpr const char* kMainSection = "MainInfo";

// Keys of a "Font_%d" section in the order they are read.
struct IntKey {
  const char* key;
  // The FontInfo member this key fills, so one loop can read every integer field.
  s32 FontInfo::*field;
};
// Every key is required: a Font_n section lacking any one of them makes LoadDescriptions fail.
constexpr IntKey kIntKeys[] = {
    {"Height", &FontInfo::Height},
    {"Width", &FontInfo::Width},
    {"Escapement", &FontInfo::Escapement},
    {"Weight", &FontInfo::Weight},
    {"Orientation", &FontInfo::Orientation},
    {"Italic", &FontInfo::Italic},
    {"Underline", &FontInfo::Underline},
    {"StrikeOut", &FontInfo::StrikeOut},
    {"CharSet", &FontInfo::CharSet},
    {"OutPrecision", &FontInfo::OutPrecision},
    {"ClipPrecision", &FontInfo::ClipPrecision},
    {"Quality", &FontInfo::Quality},
    {"PitchAndFamily", &FontInfo::PitchAndFamily},
};

// Toward zero; a height as large as a description can give puts edges past
// the range of s32, which take its nearest end.
s32 Trunc(float value) {
  constexpr float kBeyond = 2147483648.0f;  // 2^31, exact in a float
  // Example: 3.0e9 gives the s32 maximum, and -5.7 gives -5.
  if (value >= kBeyond) return std::numeric_limits<s32>::max();
  if (value < -kBeyond) return std::numeric_limits<s32>::min();
  return static_cast<s32>(value);
}

// Saturates at the top of the range instead of overflowing.
s32 OnePixelOn(s32 edge) { return edge == std::numeric_limits<s32>::max() ? edge : edge + 1; }

// Tooltip geometry.
constexpr float kMultiBelowGap = 20.0f;
constexpr float kMultiBottomMargin = 30.0f;
constexpr float kMultiTextInset = 5.0f;
constexpr float kMultiSideMargin = 10.0f;
constexpr float kMultiAboveGap = 10.0f;
constexpr u32 kMultiLineHeight = 16;
constexpr s32 kMultiLineGap = 2;
constexpr u32 kBoxTopColour = 0xCF000000;
constexpr u32 kBoxBottomColour = 0x3F000000;

// RenderID geometry.
constexpr float kHalfWidth = 400.0f;
constexpr float kHalfHeight = 300.0f;
constexpr float kNameShift = 30.0f;
constexpr size_t kChatCentredLength = 20;

}  // namespace

Font* Font::GetInst() {
  static Font instance;
  return &instance;
}

Font::Font() { SetName("Font"); }

Font::~Font() { Destroy(); }

// Example: -30 gives 30 with no cap, 0 gives 18, and 25 is capped to 20.
s32 Font::HeightOf(s32 described) {
  // The least height has no s32 absolute value: it takes the greatest.
  if (described == std::numeric_limits<s32>::min()) return std::numeric_limits<s32>::max();
  if (described < 0) return -described;
  if (described == 0) return kDefaultHeight;
  return std::min(described, kMaxHeight);
}

bool Font::Create(void* param) {
  const std::string file = param != nullptr ? static_cast<const char*>(param) : "";
  m_pFont.reset();
  m_nHeight = 0;
  // Only a missing file or a broken description fails Create.
  if (!LoadDescriptions(file)) return false;
  // The server stays without a font object (none described, or none could be
  // made): it then draws nothing, and the start goes on.
  InitFontTex(0);
  SetFlag(kCreated);
  Kernel::Log("[Font] created.", false);
  return true;
}

bool Font::LoadDescriptions(const std::string& file) {
  m_FontList.clear();
  PsrIni ini;
  if (!ini.Load(file)) {
    Kernel::Error(0, Kernel::kLogServer, Tolm::MakeFS("cannot find Font description file : %s", file.c_str()).c_str());
    return false;
  }
  int count = 0;
  // A missing Count leaves 0, which gives an empty list and success; a negative Count reads
  // nothing.
  ini.GetValueInt(count, kMainSection, "Count");
  if (count > kMaxDescriptions) {
    Kernel::WarningError(Tolm::MakeFS("[Font] %d font descriptions, only %d read", count, kMaxDescriptions).c_str());
    count = kMaxDescriptions;
  }
  if (count > 0) m_FontList.reserve(static_cast<size_t>(count));
  for (int n = 0; n < count; ++n) {
    const std::string section = Tolm::MakeFS("Font_%d", n);
    FontInfo info;
    for (const IntKey& key : kIntKeys) {
      int value = 0;
      // Reading stops at the first missing key; the list then keeps the sections read before it,
      // and Create fails.
      if (!ini.GetValueInt(value, section, key.key)) return false;
      info.*key.field = value;
    }
    if (!ini.GetValueString(info.Facename, section, "Facename")) return false;
    m_FontList.push_back(info);
  }
  return true;
}

void Font::Destroy() {
  m_pFont.reset();
  m_FontList.clear();
  m_nHeight = 0;
  if (GetFlag(kCreated) != 0) {
    ClrFlag(kCreated);
    Kernel::Log("[Font] destroyed.", false);
  }
}

bool Font::Find(u16 n, FontInfo& out) const {
  if (n >= m_FontList.size()) return false;
  out = m_FontList[n];
  return true;
}

// Builds a device font from description n using only its height (through HeightOf), weight,
// italic, underline, strike-out and face. m_pFont and m_nHeight change only when the font is made,
// so a failure keeps any earlier font.
bool Font::InitFontTex(u16 n) {
  FontInfo info;
  if (!Find(n, info)) return false;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return false;
  plat::gfxutil::FontDesc desc;
  desc.height = HeightOf(info.Height);
  desc.weight = info.Weight;
  desc.italic = info.Italic != 0;
  desc.underline = info.Underline != 0;
  desc.strike_out = info.StrikeOut != 0;
  // Every face we pick covers Korean and Latin, so the character set of the
  // language (Hangul for 0, ANSI for 1, the description's own otherwise)
  // needs no face of its own.
  desc.face = info.Facename;
  std::unique_ptr<plat::gfxutil::DeviceFont> font = plat::gfxutil::DeviceFont::Create(*device, desc, nullptr);
  if (font == nullptr) return false;
  m_pFont = std::move(font);
  m_nHeight = desc.height;
  return true;
}

s32 Font::GetTextWidth(const char* text) const {
  if (m_pFont == nullptr || text == nullptr) return 0;
  return m_pFont->TextWidth(text);
}

// Callers must have checked m_pFont. Unless colour already is kShadowColor, the text is first
// drawn in the shadow colour one pixel right and down, then on top in its own colour. Always
// returns true.
bool Font::DrawShadowed(const char* text, s32 left, s32 top, s32 right, s32 bottom, u32 format, u32 colour) {
  if (colour != kShadowColor) {
    plat::gfx::Rect shadow{OnePixelOn(left), OnePixelOn(top), OnePixelOn(right), OnePixelOn(bottom)};
    m_pFont->DrawText(text, &shadow, format, kShadowColor);
  }
  plat::gfx::Rect rect{left, top, right, bottom};
  m_pFont->DrawText(text, &rect, format, colour);
  return true;
}

// Draws one line from x to the screen's right edge, m_nHeight tall; empty text draws nothing and
// returns false.
bool Font::Render(float x, float y, u32 colour, const char* text) {
  if (m_pFont == nullptr || text == nullptr || text[0] == '\0') return false;
  return DrawShadowed(text, Trunc(x), Trunc(y), Trunc(kScreenWidth), Trunc(y + static_cast<float>(m_nHeight)),
                      kFormatLeft, colour);
}

bool Font::Render_Adjust(float x, float y, u32 colour, const char* text, u32 lineHeight) {
  if (m_pFont == nullptr || text == nullptr) return false;
  float top = y;
  // Centres the font's height in a taller line: lineHeight 16 with m_nHeight 12 moves the top down
  // by 2. The comparison is done in s64 so the unsigned lineHeight is not mixed with the signed
  // height.
  if (static_cast<s64>(lineHeight) > m_nHeight) {
    top = y + static_cast<float>(static_cast<s64>(lineHeight) - m_nHeight) * 0.5f;
  }
  return DrawShadowed(text, Trunc(x), Trunc(top), Trunc(kScreenWidth), Trunc(top + static_cast<float>(m_nHeight)),
                      kFormatLeft, colour);
}

// Sizes a shaded box from the line count and the longest line. The box goes below and right of (x,
// y), or flips above or left when it would leave the screen. Each line is then drawn in a
// kMultiLineHeight row.
bool Font::Render_Multi(float x, float y, const char* block, u32 colour) {
  if (m_pFont == nullptr || block == nullptr) return false;
  // The lines of the block, up to an empty line or the block's end.
  std::vector<const char*> lines;
  size_t longest = 0;
  size_t pos = 0;
  // block holds NUL-terminated lines back to back and ends with an empty one: "ab\0cde\0\0" gives
  // "ab" and "cde", longest 3. A line cut off by kMultiBlockSize is dropped.
  while (pos < kMultiBlockSize && lines.size() < kMultiMaxLines && block[pos] != '\0') {
    const size_t length = strnlen(block + pos, kMultiBlockSize - pos);
    if (pos + length >= kMultiBlockSize) break;  // a line the block cuts is no line
    lines.push_back(block + pos);
    longest = std::max(longest, length);
    pos += length + 1;
  }
  // In 64 bits: a described height may be as large as an s32 holds.
  const std::int64_t height = m_nHeight;
  const std::int64_t line_step = height + kMultiLineGap;
  // The width allows half the font height per character. Example with m_nHeight 18: line_step is
  // 20, so two lines of at most 3 characters give a box 27 wide and 40 high.
  const float box_width = static_cast<float>((height / 2) * static_cast<std::int64_t>(longest));
  const float box_height = static_cast<float>(line_step * static_cast<std::int64_t>(lines.size()));

  float top, bottom, first_line;
  const float below_bottom = y + box_height + kMultiBottomMargin;
  // Continuing the example: placed below, the box runs from y + 20 to y + 70 with text starting at
  // y + 25; placed above, it runs from y - 50 to y with text at y - 45.
  if (below_bottom < kScreenHeight) {
    top = y + kMultiBelowGap;
    bottom = below_bottom;
    first_line = y + kMultiBelowGap + kMultiTextInset;
  } else {
    top = y - kMultiAboveGap - box_height;
    bottom = y;
    first_line = y - kMultiTextInset - box_height;
  }
  float left, right, text_left;
  if (x + box_width + kMultiSideMargin < kScreenWidth) {
    left = x;
    right = x + box_width + kMultiSideMargin;
    text_left = x + kMultiTextInset;
  } else {
    left = x - kMultiSideMargin - box_width;
    right = x;
    text_left = x - kMultiTextInset - box_width;
  }

  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device != nullptr) {
    // The box is untextured and shaded from kBoxTopColour at the top edge to kBoxBottomColour at
    // the bottom.
    const BVtx3D box[4] = {BVtx3D(Vec3D(left, top, 0.5f), 2.0f, kBoxTopColour, Vec2D(0.0f, 0.0f)),
                           BVtx3D(Vec3D(right, top, 0.5f), 2.0f, kBoxTopColour, Vec2D(1.0f, 0.0f)),
                           BVtx3D(Vec3D(left, bottom, 0.5f), 2.0f, kBoxBottomColour, Vec2D(0.0f, 1.0f)),
                           BVtx3D(Vec3D(right, bottom, 0.5f), 2.0f, kBoxBottomColour, Vec2D(1.0f, 1.0f))};
    device->SetTexture(nullptr);
    device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, box, sizeof(BVtx3D));
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const float line_y = first_line + static_cast<float>(line_step * static_cast<std::int64_t>(i));
    Render_Adjust(text_left, line_y, colour, lines[i], kMultiLineHeight);
  }
  return true;
}

// Uses row vectors, so row 3 of the combined matrix is the translation. The projected point is
// mapped onto an 800 by 600 layout. When chat is given it is drawn instead of the name.
bool Font::RenderID(const Vec3D& position, u32 colour, const char* name, const char* chat) {
  if (m_pFont == nullptr || name == nullptr || name[0] == '\0') return false;
  SvrPLine* pipeline = SvrPLine::GetInst();
  Mat4x4 world, view, projection;
  pipeline->GetTM(SvrPLine::kWorld, &world);
  pipeline->GetTM(SvrPLine::kView, &view);
  pipeline->GetTM(SvrPLine::kProjection, &projection);
  const Mat4x4 all = world * view * projection;
  const float cx = position.x * all.m[0][0] + position.y * all.m[1][0] + position.z * all.m[2][0] + all.m[3][0];
  const float cy = position.x * all.m[0][1] + position.y * all.m[1][1] + position.z * all.m[2][1] + all.m[3][1];
  const float cw = position.x * all.m[0][3] + position.y * all.m[1][3] + position.z * all.m[2][3] + all.m[3][3];
  // A point behind the eye divides by a negative w and would come out
  // mirrored onto the screen.
  if (!(cw > 0.0f)) return false;
  const float sx = (cx / cw + 1.0f) * kHalfWidth - kNameShift;
  // Example: a point projecting to clip-space (0, 0) lands at sx 370 and sy 300.
  const float sy = (1.0f - cy / cw) * kHalfHeight;
  // The tests are negated so that NaN coordinates are rejected as well.
  if (!(sx > 0.0f && sx < kScreenWidth && sy > 0.0f && sy < kScreenHeight)) return false;

  const s32 top = Trunc(sy);
  const s32 bottom = Trunc(sy + static_cast<float>(m_nHeight));
  if (chat == nullptr) {
    // The name box runs from 10 left of sx to 80 right of it, held at the screen's edge.
    const s32 right = Trunc(std::min(sx + 80.0f, kScreenWidth));
    return DrawShadowed(name, Trunc(sx - 10.0f), top, right, bottom, kFormatCenter, colour);
  }
  const s32 right = Trunc(std::min(sx + 110.0f, kScreenWidth));
  // Chat longer than 20 characters is left-aligned; shorter chat is centred, both in a box from 50
  // left to 110 right of sx.
  const u32 format = std::strlen(chat) > kChatCentredLength ? kFormatLeft : kFormatCenter;
  return DrawShadowed(chat, Trunc(sx - 50.0f), top, right, bottom, format, colour);
}
