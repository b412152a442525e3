// DeviceFont: SDL_ttf renders each text once into a texture; DrawText lays
// the lines out in the rectangle and draws them as clipped quads.
#include "platform/gfxutil/device_font.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/font_library.h"
#include "platform/app/font.h"
#include "platform/sys/text.h"

namespace plat::gfxutil {
namespace fonts = app::fonts;
namespace {

// The most rendered lines kept; the least recently used one is dropped to make room.
constexpr size_t kCacheLimit = 256;
constexpr int kPixelsPerPoint = 72;  // sizes in points at 72 dpi are sizes in pixels

// A pre-transformed, coloured, textured vertex.
struct QuadVertex {
  // The field order and sizes must match kQuadFormat, since DrawLine hands the array to the device
  // with sizeof(QuadVertex) as the stride.
  float x, y, z, rhw;
  uint32_t argb;
  float u, v;
};
// A screen position with reciprocal w, one diffuse colour and one texture coordinate pair, in
// QuadVertex's order.
constexpr uint32_t kQuadFormat = gfx::fvf::kXyzRhw | gfx::fvf::kDiffuse | gfx::fvf::kTex1;

// The largest pixel size whose line height fits the described height. The
// face is opened once and resized: each opening parses the whole face again.
TTF_Font* OpenForHeight(const std::string& file, long face_index, int32_t height) {
  // Starts at the asked height and steps the size down one at a time until the face's line height
  // fits. A failed resize closes the face and returns null. At size 1 the face is kept even if it
  // is still too tall.
  int size = std::max(1, height);
  // Close-on-exec ("e"): the face stays open and must not reach the programs we start.
  TTF_Font* font = fonts::Faces().OpenFontIndexDPIRW(SDL_RWFromFile(file.c_str(), "rbe"), 1, size, face_index,
                                                     kPixelsPerPoint, kPixelsPerPoint);
  while (font != nullptr && fonts::Faces().FontHeight(font) > height && size > 1) {
    --size;
    if (fonts::Faces().SetFontSizeDPI(font, size, kPixelsPerPoint, kPixelsPerPoint) != 0) {
      fonts::Faces().CloseFont(font);
      font = nullptr;
    }
  }
  return font;
}

// The states drawing changes, restored when it ends.
class SavedStates {
 public:
  // Reads every listed state before anything changes it, so the destructor puts back exactly what
  // the caller had set.
  explicit SavedStates(gfx::Device& device) : device_(device) {
    for (auto state : kRender) render_.emplace_back(state, device.GetRenderState(state));
    for (auto state : kStage) stage_.emplace_back(state, device.GetStageState(state));
    texture_ = device.GetTexture();
    format_ = device.GetVertexFormat();
  }
  // Runs when DrawText's drawing scope ends, restoring the render states, stage states, texture
  // and vertex format.
  ~SavedStates() {
    for (const auto& [state, value] : render_) device_.SetRenderState(state, value);
    for (const auto& [state, value] : stage_) device_.SetStageState(state, value);
    device_.SetTexture(texture_);
    device_.SetVertexFormat(format_);
  }
  SavedStates(const SavedStates&) = delete;
  SavedStates& operator=(const SavedStates&) = delete;

 private:
  // These are the states SetTextStates changes. A state set there but missing here would stay
  // changed after drawing.
  static constexpr gfx::RenderState kRender[] = {
      gfx::RenderState::kAlphaBlendEnable, gfx::RenderState::kSrcBlend,  gfx::RenderState::kDestBlend,
      gfx::RenderState::kAlphaTestEnable,  gfx::RenderState::kZEnable,   gfx::RenderState::kZWriteEnable,
      gfx::RenderState::kFogEnable,        gfx::RenderState::kCullMode,  gfx::RenderState::kFillMode};
  static constexpr gfx::StageState kStage[] = {
      gfx::StageState::kColorOp,   gfx::StageState::kColorArg1, gfx::StageState::kColorArg2,
      gfx::StageState::kAlphaOp,   gfx::StageState::kAlphaArg1, gfx::StageState::kAlphaArg2,
      gfx::StageState::kMinFilter, gfx::StageState::kMagFilter, gfx::StageState::kMipFilter,
      gfx::StageState::kAddressU,  gfx::StageState::kAddressV,  gfx::StageState::kTexCoordIndex};

  gfx::Device& device_;
  std::vector<std::pair<gfx::RenderState, uint32_t>> render_;
  std::vector<std::pair<gfx::StageState, uint32_t>> stage_;
  gfx::Texture* texture_ = nullptr;
  uint32_t format_ = 0;
};

// The texture's colour and alpha are multiplied by the vertex colour, so the white glyphs take the
// text colour, and they are blended by alpha. Depth, fog and culling are off so the text lies over
// what is already drawn, and point filtering with clamping keeps texels exact at the quad's edges.
void SetTextStates(gfx::Device& device) {
  using gfx::RenderState;
  using gfx::StageState;
  device.SetRenderState(RenderState::kAlphaBlendEnable, 1);
  device.SetRenderState(RenderState::kSrcBlend, gfx::blend::kSrcAlpha);
  device.SetRenderState(RenderState::kDestBlend, gfx::blend::kInvSrcAlpha);
  device.SetRenderState(RenderState::kAlphaTestEnable, 0);
  device.SetRenderState(RenderState::kZEnable, gfx::zbuffer::kFalse);
  device.SetRenderState(RenderState::kZWriteEnable, 0);
  device.SetRenderState(RenderState::kFogEnable, 0);
  device.SetRenderState(RenderState::kCullMode, gfx::cull::kNone);
  device.SetRenderState(RenderState::kFillMode, gfx::fill::kSolid);
  device.SetStageState(StageState::kColorOp, gfx::texop::kModulate);
  device.SetStageState(StageState::kColorArg1, gfx::texarg::kTexture);
  device.SetStageState(StageState::kColorArg2, gfx::texarg::kDiffuse);
  device.SetStageState(StageState::kAlphaOp, gfx::texop::kModulate);
  device.SetStageState(StageState::kAlphaArg1, gfx::texarg::kTexture);
  device.SetStageState(StageState::kAlphaArg2, gfx::texarg::kDiffuse);
  device.SetStageState(StageState::kMinFilter, gfx::texfilter::kPoint);
  device.SetStageState(StageState::kMagFilter, gfx::texfilter::kPoint);
  device.SetStageState(StageState::kMipFilter, gfx::texfilter::kNone);
  device.SetStageState(StageState::kAddressU, gfx::texaddress::kClamp);
  device.SetStageState(StageState::kAddressV, gfx::texaddress::kClamp);
  device.SetStageState(StageState::kTexCoordIndex, 0);
  device.SetVertexFormat(kQuadFormat);
}

// The text's lines: broken at "\n" (a "\r" before it dropped) unless single-line.
std::vector<std::string> SplitLines(std::string_view text, bool single_line) {
  std::vector<std::string> lines;
  if (single_line) {
    lines.emplace_back(text);
    return lines;
  }
  // Empty parts are kept: "a\n\nb" gives three lines, and a trailing "\n" gives an empty last
  // line.
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

// Fails with a reason when the font library cannot load, when no face file is found for desc.face,
// or when the face cannot be opened; error may be null.
std::unique_ptr<DeviceFont> DeviceFont::Create(gfx::Device& device, const FontDesc& desc, std::string* error) {
  std::string why;
  if (!fonts::Load(&why)) {
    if (error != nullptr) *error = why;
    return nullptr;
  }
  const app::FaceFile face = app::Font::FindFile(desc.face);
  if (face.path.empty()) {
    if (error != nullptr) *error = "no face covering Korean is installed for \"" + desc.face + "\"";
    return nullptr;
  }
  // Heights below 1 are raised to 1.
  TTF_Font* font = OpenForHeight(face.path, face.index, std::max<int32_t>(1, desc.height));
  if (font == nullptr) {
    if (error != nullptr) *error = "cannot open the face " + face.path + ": " + TTF_GetError();
    return nullptr;
  }
  int style = TTF_STYLE_NORMAL;
  // Weights of 700 and above are drawn bold; all lighter weights are drawn normal.
  if (desc.weight >= 700) style |= TTF_STYLE_BOLD;
  if (desc.italic) style |= TTF_STYLE_ITALIC;
  if (desc.underline) style |= TTF_STYLE_UNDERLINE;
  if (desc.strike_out) style |= TTF_STYLE_STRIKETHROUGH;
  fonts::Faces().SetFontStyle(font, style);
  fonts::Faces().SetFontHinting(font, TTF_HINTING_LIGHT);
  // The DeviceFont takes over the opened face and closes it in its destructor.
  return std::unique_ptr<DeviceFont>(new DeviceFont(device, font, face.path));
}

// line_height_ is the face's line height after sizing. It spaces the lines even where a rendered
// line is taller or shorter.
DeviceFont::DeviceFont(gfx::Device& device, TTF_Font* font, std::string face_file)
    : device_(device), font_(font), face_file_(std::move(face_file)), line_height_(fonts::Faces().FontHeight(font)) {}

// The cached textures are released before the face is closed.
DeviceFont::~DeviceFont() {
  cache_.clear();
  fonts::Faces().CloseFont(font_);
}

// Width in pixels of the text once converted to UTF-8; an empty text or a failed measurement gives
// 0.
int32_t DeviceFont::TextWidth(std::string_view cp949) const {
  if (cp949.empty()) return 0;
  int width = 0;
  if (fonts::Faces().SizeUTF8(font_, sys::Cp949ToUtf8(cp949).c_str(), &width, nullptr) != 0) return 0;
  return width;
}

// A least-recently-used cache keyed by the CP949 text. A hit moves its key to the front of ages_.
// A miss first evicts the back key if the cache is full, then renders the text in white and
// records the key's position in ages_, so a later hit can move it without a search.
const DeviceFont::Line& DeviceFont::LineOf(const std::string& cp949) {
  auto found = cache_.find(cp949);
  if (found != cache_.end()) {
    ages_.splice(ages_.begin(), ages_, found->second.age);
    return found->second;
  }
  // Eviction comes before the insert, so the cache never holds more than kCacheLimit lines.
  if (cache_.size() >= kCacheLimit) {
    cache_.erase(ages_.back());
    ages_.pop_back();
  }
  Line line;
  line.height = line_height_;
  const std::string utf8 = sys::Cp949ToUtf8(cp949);
  // White glyphs let the vertex colour tint the text, so one texture serves every colour.
  SDL_Surface* rendered =
      utf8.empty() ? nullptr : fonts::Faces().RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  SDL_Surface* argb = rendered != nullptr ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  // An empty text, a failed render or a failed conversion leaves a line without a texture. That
  // line is still cached, so it is not tried again, and DrawText skips it.
  if (argb != nullptr && argb->w > 0 && argb->h > 0) {
    // Lines wider or taller than the largest surface are cut down to it.
    const uint32_t width = std::min<uint32_t>(static_cast<uint32_t>(argb->w), gfx::kMaxSurfaceExtent);
    const uint32_t height = std::min<uint32_t>(static_cast<uint32_t>(argb->h), gfx::kMaxSurfaceExtent);
    line.texture = device_.CreateTexture(width, height, 1, gfx::Format::kA8R8G8B8);
    gfx::LockedRect locked;
    if (line.texture != nullptr && line.texture->Lock(0, &locked)) {
      SDL_LockSurface(argb);
      for (uint32_t y = 0; y < height; ++y) {
        const auto* from = static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch;
        // Rows are copied one at a time because the surface pitch and the texture pitch can
        // differ; both hold 4 bytes a pixel.
        std::copy(from, from + width * 4, locked.bits + static_cast<size_t>(y) * locked.pitch);
      }
      SDL_UnlockSurface(argb);
      line.texture->Unlock(0);
      line.width = static_cast<int32_t>(width);
      line.height = static_cast<int32_t>(height);
    } else {
      line.texture.reset();
    }
  }
  if (argb != nullptr) SDL_FreeSurface(argb);
  if (rendered != nullptr) SDL_FreeSurface(rendered);
  // The new key goes to the front as the most recently used, and line.age keeps its position.
  ages_.push_front(cp949);
  line.age = ages_.begin();
  return cache_.emplace(cp949, std::move(line)).first->second;
}

// Returns line_height_ times the number of lines, whether or not any line was drawn. A null rect,
// an empty text or a clipped rectangle without area gives 0.
int32_t DeviceFont::DrawText(std::string_view cp949, gfx::Rect* rect, uint32_t format, uint32_t argb) {
  if (rect == nullptr || cp949.empty()) return 0;
  const std::vector<std::string> texts = SplitLines(cp949, (format & text_format::kSingleLine) != 0);
  const int32_t total_height = line_height_ * static_cast<int32_t>(texts.size());
  // kCalcRect only measures: the rectangle keeps its top-left corner and is resized to the widest
  // line and the height of all lines, and nothing is drawn.
  if ((format & text_format::kCalcRect) != 0) {
    int32_t widest = 0;
    for (const std::string& text : texts) widest = std::max(widest, TextWidth(text));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total_height;
    return total_height;
  }
  int32_t top = rect->top;
  // Bottom and vertical centring apply only with kSingleLine; other text starts at the top. A
  // 30-pixel rectangle with a 20-pixel line starts at top + 5.
  if ((format & text_format::kSingleLine) != 0 && (format & text_format::kBottom) != 0) {
    top = rect->bottom - total_height;
  } else if ((format & text_format::kSingleLine) != 0 && (format & text_format::kVCenter) != 0) {
    top = rect->top + (rect->Height() - total_height) / 2;
  }
  const bool clipped = (format & text_format::kNoClip) == 0;
  // With clipping on, a rectangle without area draws nothing; with kNoClip its corners only place
  // the text.
  if (clipped && (rect->right <= rect->left || rect->bottom <= rect->top)) return 0;

  // saved restores the device's states when it leaves scope at the end of DrawText.
  SavedStates saved(device_);
  SetTextStates(device_);
  for (size_t i = 0; i < texts.size(); ++i) {
    const Line& line = LineOf(texts[i]);
    if (line.texture == nullptr) continue;
    int32_t left = rect->left;
    // Centring uses the rendered width: a 40-pixel line in a 100-pixel rectangle starts 30 pixels
    // in. kCenter wins over kRight.
    if ((format & text_format::kCenter) != 0) {
      left = rect->left + (rect->Width() - line.width) / 2;
    } else if ((format & text_format::kRight) != 0) {
      left = rect->right - line.width;
    }
    // Lines are spaced by line_height_, not by each texture's height.
    DrawLine(line, left, top + line_height_ * static_cast<int32_t>(i), *rect, clipped, argb);
  }
  return total_height;
}

// Clips the line's rectangle to clip, then maps only the kept part onto the matching texture
// coordinates, so a clipped line is cut off rather than squeezed.
void DeviceFont::DrawLine(const Line& line, int32_t x, int32_t y, const gfx::Rect& clip, bool clipped,
                          uint32_t argb) {
  int32_t x0 = x, y0 = y, x1 = x + line.width, y1 = y + line.height;
  if (clipped) {
    x0 = std::max(x0, clip.left);
    y0 = std::max(y0, clip.top);
    x1 = std::min(x1, clip.right);
    y1 = std::min(y1, clip.bottom);
  }
  // Nothing is drawn when clipping leaves no area.
  if (x1 <= x0 || y1 <= y0) return;
  // u and v are fractions of the texture's own size: a 40-pixel line with its left 10 pixels
  // clipped spans u from 0.25 to 1 when the texture is 40 wide.
  const float w = static_cast<float>(line.texture->Width());
  const float h = static_cast<float>(line.texture->Height());
  const float u0 = static_cast<float>(x0 - x) / w, u1 = static_cast<float>(x1 - x) / w;
  const float v0 = static_cast<float>(y0 - y) / h, v1 = static_cast<float>(y1 - y) / h;
  // Pixel centres lie at whole coordinates: edges half a pixel before them.
  const float l = static_cast<float>(x0) - 0.5f, r = static_cast<float>(x1) - 0.5f;
  const float t = static_cast<float>(y0) - 0.5f, b = static_cast<float>(y1) - 0.5f;
  // Corners in strip order, top-left, top-right, bottom-left, bottom-right, so the two triangles
  // cover the quad; z 0 and rhw 1 give pre-transformed screen positions.
  const QuadVertex quad[4] = {{l, t, 0.0f, 1.0f, argb, u0, v0},
                              {r, t, 0.0f, 1.0f, argb, u1, v0},
                              {l, b, 0.0f, 1.0f, argb, u0, v1},
                              {r, b, 0.0f, 1.0f, argb, u1, v1}};
  device_.SetTexture(line.texture.get());
  // A strip of two triangles takes four vertices, the array's length.
  device_.DrawPrimitiveUP(gfx::PrimitiveType::kTriangleStrip, 2, quad, sizeof(QuadVertex));
}

}  // namespace plat::gfxutil
