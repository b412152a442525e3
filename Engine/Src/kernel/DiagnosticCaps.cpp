// The adapter report's capability lines: one table per capability word, the
// flags under their classic names so that reports compare across machines.
#include "kernel/DiagnosticCaps.h"

#include <cstdint>
#include <initializer_list>

#include "StrHelpers.h"

namespace diagnostic {
namespace {

using plat::gfx::DeviceCaps;
namespace gfx = plat::gfx;

// One report line: name is printed verbatim as the line's label and bit is tested against one
// capability word.
struct Flag {
  const char* name;
  uint32_t bit;  // a mask: set when any of its bits is
};
using Flags = std::initializer_list<Flag>;

// Only one flag of the Caps word is reported, so this group takes two lines: the heading and a
// single Y/N line.
const Flags kCaps = {{"D3DCAPS_READ_SCANLINE", gfx::caps_bit::kReadScanline}};

// Four flags for the Caps2 word, listed alphabetically like most tables; lines come out in list
// order, so reordering entries reorders the report.
const Flags kCaps2 = {
    {"D3DCAPS2_CANCALIBRATEGAMMA", gfx::caps2_bit::kCanCalibrateGamma},
    {"D3DCAPS2_CANRENDERWINDOWED", gfx::caps2_bit::kCanRenderWindowed},
    {"D3DCAPS2_FULLSCREENGAMMA", gfx::caps2_bit::kFullscreenGamma},
    {"D3DCAPS2_NO2DDURING3DSCENE", gfx::caps2_bit::kNo2dDuring3dScene},
};

// Five present-interval flags, from immediate to four, so the group prints six lines.
const Flags kPresentationIntervals = {
    {"D3DPRESENT_INTERVAL_IMMEDIATE", gfx::present_interval_bit::kImmediate},
    {"D3DPRESENT_INTERVAL_ONE", gfx::present_interval_bit::kOne},
    {"D3DPRESENT_INTERVAL_TWO", gfx::present_interval_bit::kTwo},
    {"D3DPRESENT_INTERVAL_THREE", gfx::present_interval_bit::kThree},
    {"D3DPRESENT_INTERVAL_FOUR", gfx::present_interval_bit::kFour},
};

// Two cursor flags; a word with neither set still prints the group, as two N lines.
const Flags kCursorCaps = {
    {"D3DCURSORCAPS_COLOR", gfx::cursor_caps_bit::kColor},
    {"D3DCURSORCAPS_LOWRES", gfx::cursor_caps_bit::kLowRes},
};

// Eighteen device flags, the second largest table, giving a 19-line group.
const Flags kDevCaps = {
    {"D3DDEVCAPS_CANBLTSYSTONONLOCAL", gfx::dev_caps_bit::kCanBltSysToNonLocal},
    {"D3DDEVCAPS_CANRENDERAFTERFLIP", gfx::dev_caps_bit::kCanRenderAfterFlip},
    {"D3DDEVCAPS_DRAWPRIMTLVERTEX", gfx::dev_caps_bit::kDrawPrimTlVertex},
    {"D3DDEVCAPS_EXECUTESYSTEMMEMORY", gfx::dev_caps_bit::kExecuteSystemMemory},
    {"D3DDEVCAPS_EXECUTEVIDEOMEMORY", gfx::dev_caps_bit::kExecuteVideoMemory},
    {"D3DDEVCAPS_HWRASTERIZATION", gfx::dev_caps_bit::kHwRasterization},
    {"D3DDEVCAPS_HWTRANSFORMANDLIGHT", gfx::dev_caps_bit::kHwTransformAndLight},
    {"D3DDEVCAPS_NPATCHES", gfx::dev_caps_bit::kNPatches},
    {"D3DDEVCAPS_PUREDEVICE", gfx::dev_caps_bit::kPureDevice},
    {"D3DDEVCAPS_QUINTICRTPATCHES", gfx::dev_caps_bit::kQuinticRtPatches},
    {"D3DDEVCAPS_RTPATCHES", gfx::dev_caps_bit::kRtPatches},
    {"D3DDEVCAPS_RTPATCHHANDLEZERO", gfx::dev_caps_bit::kRtPatchHandleZero},
    {"D3DDEVCAPS_SEPARATETEXTUREMEMORIES", gfx::dev_caps_bit::kSeparateTextureMemories},
    {"D3DDEVCAPS_TEXTURENONLOCALVIDMEM", gfx::dev_caps_bit::kTextureNonLocalVidMem},
    {"D3DDEVCAPS_TEXTURESYSTEMMEMORY", gfx::dev_caps_bit::kTextureSystemMemory},
    {"D3DDEVCAPS_TEXTUREVIDEOMEMORY", gfx::dev_caps_bit::kTextureVideoMemory},
    {"D3DDEVCAPS_TLVERTEXSYSTEMMEMORY", gfx::dev_caps_bit::kTlVertexSystemMemory},
    {"D3DDEVCAPS_TLVERTEXVIDEOMEMORY", gfx::dev_caps_bit::kTlVertexVideoMemory},
};

// Ten miscellaneous primitive flags covering culling, masking, clipping and blend entries.
const Flags kPrimitiveMiscCaps = {
    {"D3DPMISCCAPS_BLENDOP", gfx::misc_caps_bit::kBlendOp},
    {"D3DPMISCCAPS_CLIPPLANESCALEDPOINTS", gfx::misc_caps_bit::kClipPlaneScaledPoints},
    {"D3DPMISCCAPS_CLIPTLVERTS", gfx::misc_caps_bit::kClipTlVerts},
    {"D3DPMISCCAPS_COLORWRITEENABLE", gfx::misc_caps_bit::kColorWriteEnable},
    {"D3DPMISCCAPS_CULLCCW", gfx::misc_caps_bit::kCullCcw},
    {"D3DPMISCCAPS_CULLCW", gfx::misc_caps_bit::kCullCw},
    {"D3DPMISCCAPS_CULLNONE", gfx::misc_caps_bit::kCullNone},
    {"D3DPMISCCAPS_LINEPATTERNREP", gfx::misc_caps_bit::kLinePatternRep},
    {"D3DPMISCCAPS_MASKZ", gfx::misc_caps_bit::kMaskZ},
    {"D3DPMISCCAPS_TSSARGTEMP", gfx::misc_caps_bit::kTssArgTemp},
};

// Sixteen rasterizer flags; each is shown whether or not the adapter sets it.
const Flags kRasterCaps = {
    {"D3DPRASTERCAPS_ANISOTROPY", gfx::raster_caps_bit::kAnisotropy},
    {"D3DPRASTERCAPS_ANTIALIASEDGES", gfx::raster_caps_bit::kAntialiasEdges},
    {"D3DPRASTERCAPS_COLORPERSPECTIVE", gfx::raster_caps_bit::kColorPerspective},
    {"D3DPRASTERCAPS_DITHER", gfx::raster_caps_bit::kDither},
    {"D3DPRASTERCAPS_FOGRANGE", gfx::raster_caps_bit::kFogRange},
    {"D3DPRASTERCAPS_FOGTABLE", gfx::raster_caps_bit::kFogTable},
    {"D3DPRASTERCAPS_FOGVERTEX", gfx::raster_caps_bit::kFogVertex},
    {"D3DPRASTERCAPS_MIPMAPLODBIAS", gfx::raster_caps_bit::kMipMapLodBias},
    {"D3DPRASTERCAPS_PAT", gfx::raster_caps_bit::kPat},
    {"D3DPRASTERCAPS_STRETCHBLTMULTISAMPLE", gfx::raster_caps_bit::kStretchBltMultisample},
    {"D3DPRASTERCAPS_WBUFFER", gfx::raster_caps_bit::kWBuffer},
    {"D3DPRASTERCAPS_WFOG", gfx::raster_caps_bit::kWFog},
    {"D3DPRASTERCAPS_ZBIAS", gfx::raster_caps_bit::kZBias},
    {"D3DPRASTERCAPS_ZBUFFERLESSHSR", gfx::raster_caps_bit::kZBufferLessHsr},
    {"D3DPRASTERCAPS_ZFOG", gfx::raster_caps_bit::kZFog},
    {"D3DPRASTERCAPS_ZTEST", gfx::raster_caps_bit::kZTest},
};

// Eight compare-function flags, used by both the ZCmpCaps and AlphaCmpCaps groups, so a change
// here alters both groups.
const Flags kCompareCaps = {
    {"D3DPCMPCAPS_ALWAYS", gfx::cmp_caps_bit::kAlways},
    {"D3DPCMPCAPS_EQUAL", gfx::cmp_caps_bit::kEqual},
    {"D3DPCMPCAPS_GREATER", gfx::cmp_caps_bit::kGreater},
    {"D3DPCMPCAPS_GREATEREQUAL", gfx::cmp_caps_bit::kGreaterEqual},
    {"D3DPCMPCAPS_LESS", gfx::cmp_caps_bit::kLess},
    {"D3DPCMPCAPS_LESSEQUAL", gfx::cmp_caps_bit::kLessEqual},
    {"D3DPCMPCAPS_NEVER", gfx::cmp_caps_bit::kNever},
    {"D3DPCMPCAPS_NOTEQUAL", gfx::cmp_caps_bit::kNotEqual},
};

// Thirteen blend-factor flags shared by the source and destination blend groups.
const Flags kBlendCaps = {
    {"D3DPBLENDCAPS_BOTHINVSRCALPHA", gfx::blend_caps_bit::kBothInvSrcAlpha},
    {"D3DPBLENDCAPS_BOTHSRCALPHA", gfx::blend_caps_bit::kBothSrcAlpha},
    {"D3DPBLENDCAPS_DESTALPHA", gfx::blend_caps_bit::kDestAlpha},
    {"D3DPBLENDCAPS_DESTCOLOR", gfx::blend_caps_bit::kDestColor},
    {"D3DPBLENDCAPS_INVDESTALPHA", gfx::blend_caps_bit::kInvDestAlpha},
    {"D3DPBLENDCAPS_INVDESTCOLOR", gfx::blend_caps_bit::kInvDestColor},
    {"D3DPBLENDCAPS_INVSRCALPHA", gfx::blend_caps_bit::kInvSrcAlpha},
    {"D3DPBLENDCAPS_INVSRCCOLOR", gfx::blend_caps_bit::kInvSrcColor},
    {"D3DPBLENDCAPS_ONE", gfx::blend_caps_bit::kOne},
    {"D3DPBLENDCAPS_SRCALPHA", gfx::blend_caps_bit::kSrcAlpha},
    {"D3DPBLENDCAPS_SRCALPHASAT", gfx::blend_caps_bit::kSrcAlphaSat},
    {"D3DPBLENDCAPS_SRCCOLOR", gfx::blend_caps_bit::kSrcColor},
    {"D3DPBLENDCAPS_ZERO", gfx::blend_caps_bit::kZero},
};

// Four Gouraud shading flags.
const Flags kShadeCaps = {
    {"D3DPSHADECAPS_ALPHAGOURAUDBLEND", gfx::shade_caps_bit::kAlphaGouraudBlend},
    {"D3DPSHADECAPS_COLORGOURAUDRGB", gfx::shade_caps_bit::kColorGouraudRgb},
    {"D3DPSHADECAPS_FOGGOURAUD", gfx::shade_caps_bit::kFogGouraud},
    {"D3DPSHADECAPS_SPECULARGOURAUDRGB", gfx::shade_caps_bit::kSpecularGouraudRgb},
};

// Fifteen texture flags, including the power-of-two, cube map and volume map entries.
const Flags kTextureCaps = {
    {"D3DPTEXTURECAPS_ALPHA", gfx::texture_caps_bit::kAlpha},
    {"D3DPTEXTURECAPS_ALPHAPALETTE", gfx::texture_caps_bit::kAlphaPalette},
    {"D3DPTEXTURECAPS_CUBEMAP", gfx::texture_caps_bit::kCubeMap},
    {"D3DPTEXTURECAPS_CUBEMAP_POW2", gfx::texture_caps_bit::kCubeMapPow2},
    {"D3DPTEXTURECAPS_MIPCUBEMAP", gfx::texture_caps_bit::kMipCubeMap},
    {"D3DPTEXTURECAPS_MIPMAP", gfx::texture_caps_bit::kMipMap},
    {"D3DPTEXTURECAPS_MIPVOLUMEMAP", gfx::texture_caps_bit::kMipVolumeMap},
    {"D3DPTEXTURECAPS_NONPOW2CONDITIONAL", gfx::texture_caps_bit::kNonPow2Conditional},
    {"D3DPTEXTURECAPS_PERSPECTIVE", gfx::texture_caps_bit::kPerspective},
    {"D3DPTEXTURECAPS_POW2", gfx::texture_caps_bit::kPow2},
    {"D3DPTEXTURECAPS_PROJECTED", gfx::texture_caps_bit::kProjected},
    {"D3DPTEXTURECAPS_SQUAREONLY", gfx::texture_caps_bit::kSquareOnly},
    {"D3DPTEXTURECAPS_TEXREPEATNOTSCALEDBYSIZE", gfx::texture_caps_bit::kTexRepeatNotScaledBySize},
    {"D3DPTEXTURECAPS_VOLUMEMAP", gfx::texture_caps_bit::kVolumeMap},
    {"D3DPTEXTURECAPS_VOLUMEMAP_POW2", gfx::texture_caps_bit::kVolumeMapPow2},
};

// Ten filter flags for magnification, minification and mip filtering, shared by the plain, cube
// and volume filter groups.
const Flags kFilterCaps = {
    {"D3DPTFILTERCAPS_MAGFAFLATCUBIC", gfx::filter_caps_bit::kMagAFlatCubic},
    {"D3DPTFILTERCAPS_MAGFANISOTROPIC", gfx::filter_caps_bit::kMagAnisotropic},
    {"D3DPTFILTERCAPS_MAGFGAUSSIANCUBIC", gfx::filter_caps_bit::kMagGaussianCubic},
    {"D3DPTFILTERCAPS_MAGFLINEAR", gfx::filter_caps_bit::kMagLinear},
    {"D3DPTFILTERCAPS_MAGFPOINT", gfx::filter_caps_bit::kMagPoint},
    {"D3DPTFILTERCAPS_MINFANISOTROPIC", gfx::filter_caps_bit::kMinAnisotropic},
    {"D3DPTFILTERCAPS_MINFLINEAR", gfx::filter_caps_bit::kMinLinear},
    {"D3DPTFILTERCAPS_MINFPOINT", gfx::filter_caps_bit::kMinPoint},
    {"D3DPTFILTERCAPS_MIPFLINEAR", gfx::filter_caps_bit::kMipLinear},
    {"D3DPTFILTERCAPS_MIPFPOINT", gfx::filter_caps_bit::kMipPoint},
};

// Six addressing-mode flags shared by the plain and volume address groups.
const Flags kAddressCaps = {
    {"D3DPTADDRESSCAPS_BORDER", gfx::address_caps_bit::kBorder},
    {"D3DPTADDRESSCAPS_CLAMP", gfx::address_caps_bit::kClamp},
    {"D3DPTADDRESSCAPS_INDEPENDENTUV", gfx::address_caps_bit::kIndependentUv},
    {"D3DPTADDRESSCAPS_MIRROR", gfx::address_caps_bit::kMirror},
    {"D3DPTADDRESSCAPS_MIRRORONCE", gfx::address_caps_bit::kMirrorOnce},
    {"D3DPTADDRESSCAPS_WRAP", gfx::address_caps_bit::kWrap},
};

// Five line flags; entries written two per source line still print one per report line.
const Flags kLineCaps = {
    {"D3DLINECAPS_ALPHACMP", gfx::line_caps_bit::kAlphaCmp}, {"D3DLINECAPS_BLEND", gfx::line_caps_bit::kBlend},
    {"D3DLINECAPS_FOG", gfx::line_caps_bit::kFog},           {"D3DLINECAPS_TEXTURE", gfx::line_caps_bit::kTexture},
    {"D3DLINECAPS_ZTEST", gfx::line_caps_bit::kZTest},
};

// Eight stencil-operation flags.
const Flags kStencilCaps = {
    {"D3DSTENCILCAPS_DECR", gfx::stencil_caps_bit::kDecr},
    {"D3DSTENCILCAPS_DECRSAT", gfx::stencil_caps_bit::kDecrSat},
    {"D3DSTENCILCAPS_INCR", gfx::stencil_caps_bit::kIncr},
    {"D3DSTENCILCAPS_INCRSAT", gfx::stencil_caps_bit::kIncrSat},
    {"D3DSTENCILCAPS_INVERT", gfx::stencil_caps_bit::kInvert},
    {"D3DSTENCILCAPS_KEEP", gfx::stencil_caps_bit::kKeep},
    {"D3DSTENCILCAPS_REPLACE", gfx::stencil_caps_bit::kReplace},
    {"D3DSTENCILCAPS_ZERO", gfx::stencil_caps_bit::kZero},
};

// Three vertex-format flags.
const Flags kFvfCaps = {
    {"D3DFVFCAPS_DONOTSTRIPELEMENTS", gfx::fvf_caps_bit::kDoNotStripElements},
    {"D3DFVFCAPS_PSIZE", gfx::fvf_caps_bit::kPSize},
    {"D3DFVFCAPS_TEXCOORDCOUNTMASK", gfx::fvf_caps_bit::kTexCoordCountMask},
};

// Twenty-six texture-operation flags, the largest table, giving a 27-line group.
const Flags kTextureOpCaps = {
    {"D3DTEXOPCAPS_ADD", gfx::texop_caps_bit::kAdd},
    {"D3DTEXOPCAPS_ADDSIGNED", gfx::texop_caps_bit::kAddSigned},
    {"D3DTEXOPCAPS_ADDSIGNED2X", gfx::texop_caps_bit::kAddSigned2x},
    {"D3DTEXOPCAPS_ADDSMOOTH", gfx::texop_caps_bit::kAddSmooth},
    {"D3DTEXOPCAPS_BLENDCURRENTALPHA", gfx::texop_caps_bit::kBlendCurrentAlpha},
    {"D3DTEXOPCAPS_BLENDDIFFUSEALPHA", gfx::texop_caps_bit::kBlendDiffuseAlpha},
    {"D3DTEXOPCAPS_BLENDFACTORALPHA", gfx::texop_caps_bit::kBlendFactorAlpha},
    {"D3DTEXOPCAPS_BLENDTEXTUREALPHA", gfx::texop_caps_bit::kBlendTextureAlpha},
    {"D3DTEXOPCAPS_BLENDTEXTUREALPHAPM", gfx::texop_caps_bit::kBlendTextureAlphaPm},
    {"D3DTEXOPCAPS_BUMPENVMAP", gfx::texop_caps_bit::kBumpEnvMap},
    {"D3DTEXOPCAPS_BUMPENVMAPLUMINANCE", gfx::texop_caps_bit::kBumpEnvMapLuminance},
    {"D3DTEXOPCAPS_DISABLE", gfx::texop_caps_bit::kDisable},
    {"D3DTEXOPCAPS_DOTPRODUCT3", gfx::texop_caps_bit::kDotProduct3},
    {"D3DTEXOPCAPS_LERP", gfx::texop_caps_bit::kLerp},
    {"D3DTEXOPCAPS_MODULATE", gfx::texop_caps_bit::kModulate},
    {"D3DTEXOPCAPS_MODULATE2X", gfx::texop_caps_bit::kModulate2x},
    {"D3DTEXOPCAPS_MODULATE4X", gfx::texop_caps_bit::kModulate4x},
    {"D3DTEXOPCAPS_MODULATEALPHA_ADDCOLOR", gfx::texop_caps_bit::kModulateAlphaAddColor},
    {"D3DTEXOPCAPS_MODULATECOLOR_ADDALPHA", gfx::texop_caps_bit::kModulateColorAddAlpha},
    {"D3DTEXOPCAPS_MODULATEINVALPHA_ADDCOLOR", gfx::texop_caps_bit::kModulateInvAlphaAddColor},
    {"D3DTEXOPCAPS_MODULATEINVCOLOR_ADDALPHA", gfx::texop_caps_bit::kModulateInvColorAddAlpha},
    {"D3DTEXOPCAPS_MULTIPLYADD", gfx::texop_caps_bit::kMultiplyAdd},
    {"D3DTEXOPCAPS_PREMODULATE", gfx::texop_caps_bit::kPremodulate},
    {"D3DTEXOPCAPS_SELECTARG1", gfx::texop_caps_bit::kSelectArg1},
    {"D3DTEXOPCAPS_SELECTARG2", gfx::texop_caps_bit::kSelectArg2},
    {"D3DTEXOPCAPS_SUBTRACT", gfx::texop_caps_bit::kSubtract},
};

// Seven vertex-processing flags; unlike most tables this one is not alphabetical, with the
// no-UBYTE4 entry last, and the report keeps that order.
const Flags kVertexProcessingCaps = {
    {"D3DVTXPCAPS_DIRECTIONALLIGHTS", gfx::vertex_processing_caps_bit::kDirectionalLights},
    {"D3DVTXPCAPS_LOCALVIEWER", gfx::vertex_processing_caps_bit::kLocalViewer},
    {"D3DVTXPCAPS_MATERIALSOURCE7", gfx::vertex_processing_caps_bit::kMaterialSource7},
    {"D3DVTXPCAPS_POSITIONALLIGHTS", gfx::vertex_processing_caps_bit::kPositionalLights},
    {"D3DVTXPCAPS_TEXGEN", gfx::vertex_processing_caps_bit::kTexGen},
    {"D3DVTXPCAPS_TWEENING", gfx::vertex_processing_caps_bit::kTweening},
    {"D3DVTXPCAPS_NO_VSDT_UBYTE4", gfx::vertex_processing_caps_bit::kNoVsdtUbyte4},
};

// Accumulates report lines through four formatters, one per kind of value: flag groups, unsigned
// counts, floats and shader versions.
class Report {
 public:
  // Appends the heading, then one line per table entry in table order; an entry reads Y when the
  // word shares at least one bit with its mask. With a word of 0x5, an entry masked 0x4 gives Y
  // and one masked 0x2 gives N. An empty table would leave a bare heading.
  void Group(const char* heading, uint32_t word, const Flags& flags) {
    // Seven spaces before the plus sign here and ten on the flag lines below, which nests each
    // flag under its heading.
    lines_.push_back(Tolm::MakeFS("       + %s", heading));
    for (const Flag& flag : flags) {
      lines_.push_back(Tolm::MakeFS("          + %s : %c", flag.name, (word & flag.bit) != 0 ? 'Y' : 'N'));
    }
  }
  // Single-value lines carry no heading and sit at the same indent as group headings.
  void Count(const char* name, uint32_t value) {
    // Widened to unsigned long so the argument matches %lu whatever type uint32_t is on the
    // platform; 4096 prints as 4096.
    lines_.push_back(Tolm::MakeFS("       + %s : %lu", name, static_cast<unsigned long>(value)));
  }
  void Real(const char* name, float value) {
    // The explicit cast to double matches what %f expects; %f prints six decimals, so 1.5 shows as
    // 1.500000.
    lines_.push_back(Tolm::MakeFS("       + %s : %f", name, static_cast<double>(value)));
  }
  // Shader versions show their low 16 bits.
  void Version(const char* name, uint32_t value) {
    // Only the low half survives the mask, so 0xFFFE0101 prints as 257 (0x0101); the masked value
    // is at most 65535, so the int cast never changes it.
    lines_.push_back(Tolm::MakeFS("       + %s : %d", name, static_cast<int>(value & 0xFFFF)));
  }

  // Moves the lines out instead of copying them; the vector is left moved-from, so this call
  // belongs last, after every group and value has been added.
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  // Finished lines in the order the formatters were called; nothing leaves the report until Take.
  std::vector<std::string> lines_;
};

}  // namespace

// The order of the calls below is the report order, with flag groups and single-value lines
// interleaved; moving a call moves its lines, which shifts how reports from different machines
// line up.
std::vector<std::string> CapsReportLines(const DeviceCaps& c) {
  // A fresh Report for each call, so repeated calls never share or accumulate lines.
  Report r;
  r.Group("Caps", c.caps, kCaps);
  r.Group("Caps2", c.caps2, kCaps2);
  r.Group("PresentationIntervals", c.presentation_intervals, kPresentationIntervals);
  r.Group("CursorCaps", c.cursor_caps, kCursorCaps);
  r.Group("DevCaps", c.dev_caps, kDevCaps);
  r.Group("PrimitiveMiscCaps", c.primitive_misc_caps, kPrimitiveMiscCaps);
  r.Group("RasterCaps", c.raster_caps, kRasterCaps);
  // Z and alpha comparisons share one table, so both groups list the same eight names and differ
  // only in the word tested.
  r.Group("ZCmpCaps", c.z_cmp_caps, kCompareCaps);
  // Source and destination blend groups both read kBlendCaps; each prints 14 lines, the heading
  // plus 13 flags.
  r.Group("SrcBlendCaps", c.src_blend_caps, kBlendCaps);
  r.Group("DestBlendCaps", c.dest_blend_caps, kBlendCaps);
  r.Group("AlphaCmpCaps", c.alpha_cmp_caps, kCompareCaps);
  r.Group("ShadeCaps", c.shade_caps, kShadeCaps);
  r.Group("TextureCaps", c.texture_caps, kTextureCaps);
  r.Group("TextureFilterCaps", c.texture_filter_caps, kFilterCaps);
  // The same filter table is applied to the plain, cube and volume filter words, giving three
  // groups of 11 lines each.
  r.Group("CubeTextureFilterCaps", c.cube_texture_filter_caps, kFilterCaps);
  r.Group("VolumeTextureFilterCaps", c.volume_texture_filter_caps, kFilterCaps);
  r.Group("TextureAddressCaps", c.texture_address_caps, kAddressCaps);
  // Volume addressing reuses the texture address table, so both groups have six flag lines.
  r.Group("VolumeTextureAddressCaps", c.volume_texture_address_caps, kAddressCaps);
  r.Group("LineCaps", c.line_caps, kLineCaps);
  // The texture limits follow the last flag group as plain numbered lines.
  r.Count("MaxTextureWidth", c.max_texture_width);
  r.Count("MaxTextureHeight", c.max_texture_height);
  r.Count("MaxVolumeExtent", c.max_volume_extent);
  r.Count("MaxTextureRepeat", c.max_texture_repeat);
  r.Count("MaxTextureAspectRatio", c.max_texture_aspect_ratio);
  r.Count("MaxAnisotropy", c.max_anisotropy);
  // Float limits are printed as stored, so a zero guard band reads 0.000000 and a negative one
  // keeps its sign.
  r.Real("MaxVertexW", c.max_vertex_w);
  r.Real("GuardBandLeft", c.guard_band_left);
  r.Real("GuardBandTop", c.guard_band_top);
  r.Real("GuardBandRight", c.guard_band_right);
  r.Real("GuardBandBottom", c.guard_band_bottom);
  r.Real("ExtentsAdjust", c.extents_adjust);
  // Stencil, vertex-format and texture-op groups come after the float values; their place in the
  // report follows this call sequence, not the order of the tables above.
  r.Group("StencilCaps", c.stencil_caps, kStencilCaps);
  r.Group("FVFCaps", c.fvf_caps, kFvfCaps);
  r.Group("TextureOpCaps", c.texture_op_caps, kTextureOpCaps);
  r.Count("MaxTextureBlendStages", c.max_texture_blend_stages);
  r.Count("MaxSimultaneousTextures", c.max_simultaneous_textures);
  r.Group("VertexProcessingCaps", c.vertex_processing_caps, kVertexProcessingCaps);
  r.Count("MaxActiveLights", c.max_active_lights);
  r.Count("MaxUserClipPlanes", c.max_user_clip_planes);
  r.Count("MaxVertexBlendMatrices", c.max_vertex_blend_matrices);
  r.Count("MaxVertexBlendMatrixIndex", c.max_vertex_blend_matrix_index);
  r.Real("MaxPointSize", c.max_point_size);
  r.Count("MaxPrimitiveCount", c.max_primitive_count);
  r.Count("MaxVertexIndex", c.max_vertex_index);
  r.Count("MaxStreams", c.max_streams);
  r.Count("MaxStreamStride", c.max_stream_stride);
  // The vertex shader version is followed by its constant count before the pixel shader version,
  // so the two version lines are not adjacent.
  r.Version("VertexShaderVersion", c.vertex_shader_version);
  r.Count("MaxVertexShaderConst", c.max_vertex_shader_const);
  r.Version("PixelShaderVersion", c.pixel_shader_version);
  r.Real("MaxPixelShaderValue", c.max_pixel_shader_value);
  return r.Take();
}

}  // namespace diagnostic
