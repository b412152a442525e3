#pragma once
// The classic helper library's font object: code page 949 text drawn on a 3D
// device as textured quads, laid out in a rectangle (left or centred, top,
// clipped to the rectangle) in one colour. Faces come from SDL_ttf; the face
// name is looked up with fontconfig among the faces that cover Korean, the
// closest one standing in for a missing name.
//
// Each distinct text becomes a texture of its own (white glyphs with their
// coverage as alpha) kept in a small cache, so a text drawn every frame costs
// one quad. The device's states that drawing changes are restored afterwards.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/export.h"
#include "platform/gfx/device.h"

typedef struct _TTF_Font TTF_Font;

namespace plat::gfxutil {

struct FontDesc {
  int32_t height = 16;  // cell height in pixels (ascent + descent)
  int32_t weight = 400;  // 700 and above draws bold
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::string face;  // empty: the default face covering Korean
};

// Layout flags of DrawText, with the classic values.
namespace text_format {
constexpr uint32_t kTop = 0x0, kLeft = 0x0, kCenter = 0x1, kRight = 0x2, kVCenter = 0x4, kBottom = 0x8,
                   kSingleLine = 0x20, kNoClip = 0x100, kCalcRect = 0x400;
}

class PLATFORM_API DeviceFont {
 public:
  // Null with a reason when no face can be opened.
  static std::unique_ptr<DeviceFont> Create(gfx::Device& device, const FontDesc& desc, std::string* error);
  ~DeviceFont();
  DeviceFont(const DeviceFont&) = delete;
  DeviceFont& operator=(const DeviceFont&) = delete;

  // Line height in pixels (at most the described height).
  int32_t Height() const { return line_height_; }
  const std::string& FaceFile() const { return face_file_; }
  // Width in pixels of one line of text as drawn.
  int32_t TextWidth(std::string_view cp949) const;

  // Draws the text (lines broken at "\n" unless kSingleLine) in `rect` by the
  // format; answers the height of the drawn text, 0 when nothing was drawn.
  // With kCalcRect nothing is drawn: `rect` gets the text's extent.
  int32_t DrawText(std::string_view cp949, gfx::Rect* rect, uint32_t format, uint32_t argb);

  // Texts currently held as textures.
  size_t CachedTexts() const { return cache_.size(); }

 private:
  struct Line {
    std::unique_ptr<gfx::Texture> texture;  // null for a blank line
    int32_t width = 0;
    int32_t height = 0;
    std::list<std::string>::iterator age;
  };

  DeviceFont(gfx::Device& device, TTF_Font* font, std::string face_file);
  const Line& LineOf(const std::string& cp949);
  void DrawLine(const Line& line, int32_t x, int32_t y, const gfx::Rect& clip, bool clipped, uint32_t argb);

  gfx::Device& device_;
  TTF_Font* font_;  // owned
  std::string face_file_;
  int32_t line_height_ = 0;
  std::unordered_map<std::string, Line> cache_;
  std::list<std::string> ages_;  // most recently used first
};

}  // namespace plat::gfxutil
