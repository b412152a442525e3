/*
 * Plain records that a driver fills for an adapter, plus the bit masks for testing the capability
 * words of DeviceCaps. Every field defaults to zero, empty or Format::kUnknown, so a record nobody
 * filled reports no capability and no mode. Each group of masks sits in its own namespace named
 * after the word it tests. The group name is needed because the same short names carry different
 * values: raster_caps_bit::kZTest is 0x10 but line_caps_bit::kZTest is 0x2, and
 * blend_caps_bit::kOne differs from present_interval_bit::kOne.
 */
#pragma once
// What an adapter is and can do: its identifier, its display mode and the
// capability words of its device, with the classic bit values so that
// reports and checks written against them read the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/gfx/format.h"

namespace plat::gfx {

struct AdapterIdentifier {
  std::string driver;       // driver file
  std::string description;  // adapter name
  // For example, product 6 and version 14 pack as (6 << 16) | 14 = 0x0006000E; shift right by 16
  // to get the product back and mask with 0xFFFF for the version.
  uint32_t driver_version_high = 0;  // product << 16 | version
  uint32_t driver_version_low = 0;   // sub-version << 16 | build
  uint32_t vendor_id = 0;
  uint32_t device_id = 0;
  uint32_t subsys_id = 0;
  uint32_t revision = 0;
  uint32_t whql_level = 0;
};

// Whether an adapter's name is one of the rasterisers that draw on the
// processor (Mesa's llvmpipe, softpipe and swrast, and the like): such an
// adapter reports no hardware device capabilities.
PLATFORM_API bool IsSoftwareRenderer(std::string_view adapter_description);

// Zero extents and kUnknown format mean no mode was reported.
struct DisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t refresh_rate = 0;
  Format format = Format::kUnknown;
};

// Fields ending in _caps are bit sets, tested with the matching namespace below; max_ and count
// fields are plain numbers, and the float fields are values, not masks.
struct DeviceCaps {
  // Tested with caps_bit.
  uint32_t caps = 0;
  // Tested with caps2_bit.
  uint32_t caps2 = 0;
  // Tested with present_interval_bit.
  uint32_t presentation_intervals = 0;
  // Tested with cursor_caps_bit.
  uint32_t cursor_caps = 0;
  // Tested with dev_caps_bit.
  uint32_t dev_caps = 0;
  // Tested with misc_caps_bit.
  uint32_t primitive_misc_caps = 0;
  uint32_t raster_caps = 0;
  // z_cmp_caps and alpha_cmp_caps both use cmp_caps_bit.
  uint32_t z_cmp_caps = 0;
  // src_blend_caps and dest_blend_caps both use blend_caps_bit.
  uint32_t src_blend_caps = 0;
  uint32_t dest_blend_caps = 0;
  uint32_t alpha_cmp_caps = 0;
  uint32_t shade_caps = 0;
  uint32_t texture_caps = 0;
  // The three filter words share filter_caps_bit.
  uint32_t texture_filter_caps = 0;
  uint32_t cube_texture_filter_caps = 0;
  uint32_t volume_texture_filter_caps = 0;
  // Both address words share address_caps_bit.
  uint32_t texture_address_caps = 0;
  uint32_t volume_texture_address_caps = 0;
  uint32_t line_caps = 0;
  uint32_t max_texture_width = 0;
  uint32_t max_texture_height = 0;
  uint32_t max_volume_extent = 0;
  uint32_t max_texture_repeat = 0;
  uint32_t max_texture_aspect_ratio = 0;
  uint32_t max_anisotropy = 0;
  float max_vertex_w = 0.0f;
  float guard_band_left = 0.0f;
  float guard_band_top = 0.0f;
  float guard_band_right = 0.0f;
  float guard_band_bottom = 0.0f;
  float extents_adjust = 0.0f;
  uint32_t stencil_caps = 0;
  // Not a pure bit set: the low 16 bits hold a count (see fvf_caps_bit::kTexCoordCountMask).
  uint32_t fvf_caps = 0;
  uint32_t texture_op_caps = 0;
  uint32_t max_texture_blend_stages = 0;
  uint32_t max_simultaneous_textures = 0;
  uint32_t vertex_processing_caps = 0;
  uint32_t max_active_lights = 0;
  uint32_t max_user_clip_planes = 0;
  uint32_t max_vertex_blend_matrices = 0;
  uint32_t max_vertex_blend_matrix_index = 0;
  float max_point_size = 0.0f;
  uint32_t max_primitive_count = 0;
  uint32_t max_vertex_index = 0;
  uint32_t max_streams = 0;
  uint32_t max_stream_stride = 0;
  uint32_t vertex_shader_version = 0;
  uint32_t max_vertex_shader_const = 0;
  uint32_t pixel_shader_version = 0;
  float max_pixel_shader_value = 0.0f;
};

// Bits of the capability words.
namespace caps_bit {
// The caps word's only named bit; test it as (caps & kReadScanline) != 0.
constexpr uint32_t kReadScanline = 0x00020000;  // caps
}
namespace caps2_bit {
constexpr uint32_t kNo2dDuring3dScene = 0x00000002, kFullscreenGamma = 0x00020000, kCanRenderWindowed = 0x00080000,
                   kCanCalibrateGamma = 0x00100000;
}
namespace present_interval_bit {
// kOne through kFour are bits 0 to 3 and kImmediate is the top bit, so a device offering all five
// sets 0x8000000F.
constexpr uint32_t kOne = 0x1, kTwo = 0x2, kThree = 0x4, kFour = 0x8, kImmediate = 0x80000000;
}
namespace cursor_caps_bit {
constexpr uint32_t kColor = 0x1, kLowRes = 0x2;
}
namespace dev_caps_bit {
constexpr uint32_t kExecuteSystemMemory = 0x10, kExecuteVideoMemory = 0x20, kTlVertexSystemMemory = 0x40,
                   kTlVertexVideoMemory = 0x80, kTextureSystemMemory = 0x100, kTextureVideoMemory = 0x200,
                   kDrawPrimTlVertex = 0x400, kCanRenderAfterFlip = 0x800, kTextureNonLocalVidMem = 0x1000,
                   kSeparateTextureMemories = 0x4000, kHwTransformAndLight = 0x10000,
                   kCanBltSysToNonLocal = 0x20000, kHwRasterization = 0x80000, kPureDevice = 0x100000,
                   kQuinticRtPatches = 0x200000, kRtPatches = 0x400000, kRtPatchHandleZero = 0x800000,
                   kNPatches = 0x1000000;
}
namespace misc_caps_bit {
// For primitive_misc_caps; the names do not say "misc", so the word is known only from this
// namespace's name.
constexpr uint32_t kMaskZ = 0x2, kLinePatternRep = 0x4, kCullNone = 0x10, kCullCw = 0x20, kCullCcw = 0x40,
                   kColorWriteEnable = 0x80, kClipPlaneScaledPoints = 0x100, kClipTlVerts = 0x200,
                   kTssArgTemp = 0x400, kBlendOp = 0x800;
}
namespace raster_caps_bit {
// Bits for raster_caps; these values do not match the like-named bits in line_caps_bit.
constexpr uint32_t kDither = 0x1, kPat = 0x8, kZTest = 0x10, kFogVertex = 0x80, kFogTable = 0x100,
                   kAntialiasEdges = 0x1000, kMipMapLodBias = 0x2000, kZBias = 0x4000, kZBufferLessHsr = 0x8000,
                   kFogRange = 0x10000, kAnisotropy = 0x20000, kWBuffer = 0x40000, kWFog = 0x100000,
                   kZFog = 0x200000, kColorPerspective = 0x400000, kStretchBltMultisample = 0x800000;
}
namespace cmp_caps_bit {  // z and alpha comparisons
// One bit per comparison function, so a device supporting all eight sets 0xFF in z_cmp_caps or
// alpha_cmp_caps.
constexpr uint32_t kNever = 0x1, kLess = 0x2, kEqual = 0x4, kLessEqual = 0x8, kGreater = 0x10, kNotEqual = 0x20,
                   kGreaterEqual = 0x40, kAlways = 0x80;
}
namespace blend_caps_bit {  // source and destination factors
constexpr uint32_t kZero = 0x1, kOne = 0x2, kSrcColor = 0x4, kInvSrcColor = 0x8, kSrcAlpha = 0x10,
                   kInvSrcAlpha = 0x20, kDestAlpha = 0x40, kInvDestAlpha = 0x80, kDestColor = 0x100,
                   kInvDestColor = 0x200, kSrcAlphaSat = 0x400, kBothSrcAlpha = 0x800, kBothInvSrcAlpha = 0x1000;
}
namespace shade_caps_bit {
constexpr uint32_t kColorGouraudRgb = 0x8, kSpecularGouraudRgb = 0x200, kAlphaGouraudBlend = 0x4000,
                   kFogGouraud = 0x80000;
}
namespace texture_caps_bit {
// Bits of texture_caps; kNonPow2Conditional is a bit of its own alongside kPow2, so each must be
// tested separately.
constexpr uint32_t kPerspective = 0x1, kPow2 = 0x2, kAlpha = 0x4, kSquareOnly = 0x20,
                   kTexRepeatNotScaledBySize = 0x40, kAlphaPalette = 0x80, kNonPow2Conditional = 0x100,
                   kProjected = 0x400, kCubeMap = 0x800, kVolumeMap = 0x2000, kMipMap = 0x4000,
                   kMipVolumeMap = 0x8000, kMipCubeMap = 0x10000, kCubeMapPow2 = 0x20000, kVolumeMapPow2 = 0x40000;
}
namespace filter_caps_bit {
// Each filter stage has its own range: min bits in 0x700, mip bits in 0x30000 and mag bits from
// 0x1000000 up.
constexpr uint32_t kMinPoint = 0x100, kMinLinear = 0x200, kMinAnisotropic = 0x400, kMipPoint = 0x10000,
                   kMipLinear = 0x20000, kMagPoint = 0x1000000, kMagLinear = 0x2000000,
                   kMagAnisotropic = 0x4000000, kMagAFlatCubic = 0x8000000, kMagGaussianCubic = 0x10000000;
}
namespace address_caps_bit {
constexpr uint32_t kWrap = 0x1, kMirror = 0x2, kClamp = 0x4, kBorder = 0x8, kIndependentUv = 0x10,
                   kMirrorOnce = 0x20;
}
namespace line_caps_bit {
constexpr uint32_t kTexture = 0x1, kZTest = 0x2, kBlend = 0x4, kAlphaCmp = 0x8, kFog = 0x10;
}
namespace stencil_caps_bit {
// Bits of stencil_caps, one per stencil operation.
constexpr uint32_t kKeep = 0x1, kZero = 0x2, kReplace = 0x4, kIncrSat = 0x8, kDecrSat = 0x10, kInvert = 0x20,
                   kIncr = 0x40, kDecr = 0x80;
}
namespace fvf_caps_bit {
// For example, fvf_caps 0x00080008 gives 0x00080008 & kTexCoordCountMask = 8 texture coordinate
// sets and also has kDoNotStripElements set; mask before reading the count, because the flag bits
// above would otherwise inflate it.
constexpr uint32_t kTexCoordCountMask = 0xFFFF, kDoNotStripElements = 0x80000, kPSize = 0x100000;
}
namespace texop_caps_bit {
// Bits of texture_op_caps, one per texture stage operation, from kDisable at bit 0 to kLerp at bit
// 25.
constexpr uint32_t kDisable = 0x1, kSelectArg1 = 0x2, kSelectArg2 = 0x4, kModulate = 0x8, kModulate2x = 0x10,
                   kModulate4x = 0x20, kAdd = 0x40, kAddSigned = 0x80, kAddSigned2x = 0x100, kSubtract = 0x200,
                   kAddSmooth = 0x400, kBlendDiffuseAlpha = 0x800, kBlendTextureAlpha = 0x1000,
                   kBlendFactorAlpha = 0x2000, kBlendTextureAlphaPm = 0x4000, kBlendCurrentAlpha = 0x8000,
                   kPremodulate = 0x10000, kModulateAlphaAddColor = 0x20000, kModulateColorAddAlpha = 0x40000,
                   kModulateInvAlphaAddColor = 0x80000, kModulateInvColorAddAlpha = 0x100000,
                   kBumpEnvMap = 0x200000, kBumpEnvMapLuminance = 0x400000, kDotProduct3 = 0x800000,
                   kMultiplyAdd = 0x1000000, kLerp = 0x2000000;
}
namespace vertex_processing_caps_bit {
// Bits of vertex_processing_caps; kNoVsdtUbyte4 is set when a type is missing, so a set bit
// reports an absence rather than a capability.
constexpr uint32_t kTexGen = 0x1, kMaterialSource7 = 0x2, kDirectionalLights = 0x8, kPositionalLights = 0x10,
                   kLocalViewer = 0x20, kTweening = 0x40, kNoVsdtUbyte4 = 0x80;
}

}  // namespace plat::gfx
