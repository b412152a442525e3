#pragma once
// Server 11: every text of the engine and the game, drawn on the 3D device of
// SvrD3D with one font made from a list of font descriptions (the file named
// by [System] FontDesc). The screen is 800 x 600 throughout; each text gets a
// black copy one pixel down and right first, unless it is itself opaque black.
//
// Font description file (INI): [MainInfo] Count, then sections "Font_0" ...
// with the integer keys Height, Width, Escapement, Weight, Orientation,
// Italic, Underline, StrikeOut, CharSet, OutPrecision, ClipPrecision,
// Quality, PitchAndFamily and the text key Facename, all required.
#include <memory>
#include <string>
#include <vector>

#include "SvrBase.h"
#include "TolmTypes.h"
#include "Vec3D.h"

namespace plat::gfxutil {
class DeviceFont;
}

// One font description; the fields mean what the same-named fields of a
// classic logical font mean.
struct FontInfo {
  s32 Height = 0;
  s32 Width = 0;
  s32 Escapement = 0;
  s32 Orientation = 0;
  s32 Weight = 0;
  s32 Italic = 0;
  s32 Underline = 0;
  s32 StrikeOut = 0;
  s32 CharSet = 0;
  s32 OutPrecision = 0;
  s32 ClipPrecision = 0;
  s32 Quality = 0;
  s32 PitchAndFamily = 0;
  std::string Facename;
};

class Font : public SvrBase {
 public:
  static constexpr float kScreenWidth = 800.0f;
  static constexpr float kScreenHeight = 600.0f;
  static constexpr u32 kShadowColor = 0xFF000000;
  // Layout of a line in its rectangle.
  static constexpr u32 kFormatLeft = 0;    // top-left aligned, no wrap
  static constexpr u32 kFormatCenter = 1;  // centred horizontally
  // Render_Multi: a block holds at most this many bytes and lines.
  static constexpr size_t kMultiBlockSize = 240;
  static constexpr size_t kMultiMaxLines = 20;

  static Font* GetInst();

  Font();
  ~Font() override;

  // `param`: the description file's name as a zero-terminated text (null:
  // none). A file that cannot be loaded, an unset name among them, is a
  // critical error (the program quits); false too when a section lacks a
  // key or the font cannot be made.
  bool Create(void* param) override;
  // Releases the font object and empties the description list.
  void Destroy() override;

  using SvrBase::Render;
  // One line at (x, y), clipped at the right screen edge. False for an empty
  // text or without a font.
  virtual bool Render(float x, float y, u32 colour, const char* text);
  // A name, or instead a chat text, centred over a world position; nothing
  // (false) for a point off the screen or behind the camera.
  virtual bool RenderID(const Vec3D& position, u32 colour, const char* name, const char* chat);

  // Description n; false when there is none.
  bool Find(u16 n, FontInfo& out) const;
  // Makes the font object from description n; false (nothing changed) when
  // there is none or no face can be opened.
  bool InitFontTex(u16 n);
  // A tooltip box next to (x, y): the block is lines each ended by one NUL,
  // ended by an empty line or after kMultiBlockSize bytes; at most
  // kMultiMaxLines lines are shown.
  bool Render_Multi(float x, float y, const char* block, u32 colour);
  // One line vertically centred in a row of lineHeight pixels.
  bool Render_Adjust(float x, float y, u32 colour, const char* text, u32 lineHeight);

  // The current font height in pixels (0 before a font is made).
  s32 GetHeight() const { return m_nHeight; }
  // Width of a code page 949 line in pixels, as drawn (0 without a font).
  s32 GetTextWidth(const char* text) const;
  size_t GetCount() const { return m_FontList.size(); }
  bool HasFont() const { return m_pFont != nullptr; }

  // The height rule: negative counts by its size, 0 means 18, above 20 is 20.
  static s32 HeightOf(s32 described);

 private:
  bool LoadDescriptions(const std::string& file);
  // Draws with the shadow rule; `right` of the rectangle is its own value for
  // the text and one more for the shadow.
  bool DrawShadowed(const char* text, s32 left, s32 top, s32 right, s32 bottom, u32 format, u32 colour);

  std::vector<FontInfo> m_FontList;
  s32 m_nHeight = 0;
  std::unique_ptr<plat::gfxutil::DeviceFont> m_pFont;
};
