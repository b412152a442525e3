// The capability words of the device.
#include "gfx/device_caps.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace plat::gfx {

// Lower-cases a copy of the description and returns true as soon as any listed name appears
// anywhere in it, so "Mesa llvmpipe" becomes "mesa llvmpipe" and matches; an empty description
// matches nothing and gives false.
bool IsSoftwareRenderer(std::string_view adapter_description) {
  std::string name(adapter_description);
  // Each char goes through unsigned char first, because std::tolower with a negative char value is
  // undefined.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
}

}  // namespace plat::gfx

namespace plat::gfx::detail {

// Builds every word afresh on each call. Only the caps word and two dev_caps bits depend on the
// rasterizer; everything else is the same for both back ends.
DeviceCaps StandardCaps(uint32_t max_texture_extent, Rasterizer rasterizer) {
  DeviceCaps c;
  const bool hardware = rasterizer == Rasterizer::kHardware;
  // The engine's launcher asks for this bit of any card it accepts.
  c.caps = hardware ? caps_bit::kReadScanline : 0;
  c.caps2 = caps2_bit::kCanRenderWindowed;
  c.presentation_intervals = present_interval_bit::kImmediate | present_interval_bit::kOne;
  c.cursor_caps = cursor_caps_bit::kColor;
  c.dev_caps = dev_caps_bit::kExecuteSystemMemory | dev_caps_bit::kTlVertexSystemMemory |
               dev_caps_bit::kTextureSystemMemory | dev_caps_bit::kDrawPrimTlVertex |
               dev_caps_bit::kCanRenderAfterFlip;
  // A software rasterizer keeps the system-memory and transformed-vertex bits but gets neither
  // hardware transform and lighting nor hardware rasterization.
  if (hardware) c.dev_caps |= dev_caps_bit::kHwTransformAndLight | dev_caps_bit::kHwRasterization;
  c.primitive_misc_caps = misc_caps_bit::kMaskZ | misc_caps_bit::kCullNone | misc_caps_bit::kCullCw |
                          misc_caps_bit::kCullCcw | misc_caps_bit::kColorWriteEnable;
  c.raster_caps = raster_caps_bit::kZTest | raster_caps_bit::kFogTable | raster_caps_bit::kFogVertex |
                  raster_caps_bit::kWFog;
  const uint32_t all_compares = cmp_caps_bit::kNever | cmp_caps_bit::kLess | cmp_caps_bit::kEqual |
                                cmp_caps_bit::kLessEqual | cmp_caps_bit::kGreater | cmp_caps_bit::kNotEqual |
                                cmp_caps_bit::kGreaterEqual | cmp_caps_bit::kAlways;
  // The depth test and the alpha test both report all eight comparison functions.
  c.z_cmp_caps = all_compares;
  c.alpha_cmp_caps = all_compares;
  const uint32_t all_blends = 0x1FFF;  // every factor from zero to both-inverse-source-alpha
  c.src_blend_caps = all_blends;
  // Destination factors are the source set minus the saturate and the two both-source-alpha
  // factors, so those three appear only as source factors.
  c.dest_blend_caps = all_blends & ~(blend_caps_bit::kSrcAlphaSat | blend_caps_bit::kBothSrcAlpha |
                                     blend_caps_bit::kBothInvSrcAlpha);
  c.shade_caps = shade_caps_bit::kColorGouraudRgb | shade_caps_bit::kAlphaGouraudBlend | shade_caps_bit::kFogGouraud;
  c.texture_caps = texture_caps_bit::kPerspective | texture_caps_bit::kAlpha | texture_caps_bit::kMipMap;
  c.texture_filter_caps = filter_caps_bit::kMinPoint | filter_caps_bit::kMinLinear | filter_caps_bit::kMipPoint |
                          filter_caps_bit::kMipLinear | filter_caps_bit::kMagPoint | filter_caps_bit::kMagLinear;
  c.texture_address_caps = address_caps_bit::kWrap | address_caps_bit::kMirror | address_caps_bit::kClamp |
                           address_caps_bit::kBorder | address_caps_bit::kIndependentUv |
                           address_caps_bit::kMirrorOnce;
  c.line_caps = line_caps_bit::kTexture | line_caps_bit::kZTest | line_caps_bit::kBlend | line_caps_bit::kAlphaCmp |
                line_caps_bit::kFog;
  // One extent bounds width, height and aspect ratio alike, so a full-extent square and a 1 by
  // extent strip are both within the reported limits.
  c.max_texture_width = max_texture_extent;
  c.max_texture_height = max_texture_extent;
  c.max_texture_repeat = 8192;
  c.max_texture_aspect_ratio = max_texture_extent;
  c.max_anisotropy = 1;
  c.max_vertex_w = 1e10f;
  c.fvf_caps = 1;  // one texture coordinate set
  c.texture_op_caps = texop_caps_bit::kDisable | texop_caps_bit::kSelectArg1 | texop_caps_bit::kSelectArg2 |
                      texop_caps_bit::kModulate | texop_caps_bit::kModulate2x | texop_caps_bit::kModulate4x |
                      texop_caps_bit::kAdd | texop_caps_bit::kAddSigned | texop_caps_bit::kAddSigned2x |
                      texop_caps_bit::kSubtract;
  // One blend stage, one simultaneous texture and one stream match the single texture coordinate
  // set in fvf_caps.
  c.max_texture_blend_stages = 1;
  c.max_simultaneous_textures = 1;
  c.max_point_size = 64.0f;
  c.max_primitive_count = 0x3FFFFF;
  c.max_vertex_index = 0x3FFFFF;
  c.max_streams = 1;
  c.max_stream_stride = 255;
  return c;
}

}  // namespace plat::gfx::detail
