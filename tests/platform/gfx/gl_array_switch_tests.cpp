// The GL draw path's client-array switches and the constant normal and
// colour: sent when a draw needs another than the last one sent, never twice
// the same, counted through a table of GL entry points that only records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/gl_array_switches.h"

namespace gfx_test {
namespace {

using plat::gfx::VertexLayout;
using plat::gfx::detail::GlArraySwitches;
using plat::gfx::detail::GlFunctions;

std::vector<std::string> g_switchCalls;

std::string ArrayName(GLenum array) {
  switch (array) {
    case GL_VERTEX_ARRAY:
      return "vertex";
    case GL_NORMAL_ARRAY:
      return "normal";
    case GL_COLOR_ARRAY:
      return "color";
    case GL_TEXTURE_COORD_ARRAY:
      return "texcoord";
    case GL_FOG_COORD_ARRAY:
      return "fogcoord";
    default:
      return "?";
  }
}

void APIENTRY RecordEnable(GLenum array) { g_switchCalls.push_back("+" + ArrayName(array)); }
void APIENTRY RecordDisable(GLenum array) { g_switchCalls.push_back("-" + ArrayName(array)); }
void APIENTRY RecordNormal(GLfloat, GLfloat, GLfloat) { g_switchCalls.push_back("Normal3f"); }
void APIENTRY RecordColor(GLfloat, GLfloat, GLfloat, GLfloat) { g_switchCalls.push_back("Color4f"); }

VertexLayout LayoutOf(uint32_t format) {
  VertexLayout layout;
  EXPECT_TRUE(plat::gfx::DescribeVertexFormat(format, &layout));
  return layout;
}

TEST(GlArraySwitchTest, ASwitchOrConstantIsSentOnlyWhenTheDrawNeedsAnotherThanTheLastSent) {
  GlFunctions gl;
  gl.EnableClientState = &RecordEnable;
  gl.DisableClientState = &RecordDisable;
  gl.Normal3f = &RecordNormal;
  gl.Color4f = &RecordColor;
  GlArraySwitches switches(gl);
  namespace fvf = plat::gfx::fvf;
  struct Step {
    const char* what;
    uint32_t format;
    bool fog_coords;
    std::vector<std::string> sent;
  };
  const Step steps[] = {
      {"the first draw sends every switch", fvf::kPositionColorTex, false,
       {"+vertex", "-normal", "Normal3f", "+color", "+texcoord", "-fogcoord"}},
      {"the same kind again sends nothing", fvf::kPositionColorTex, false, {}},
      {"without a colour: the array off and white", fvf::kPositionTex, false, {"-color", "Color4f"}},
      {"and again nothing", fvf::kPositionTex, false, {}},
      {"a normal array", fvf::kPositionNormalTex, false, {"+normal"}},
      // GL leaves the current normal undefined after a draw with the array on.
      {"its constant again once the array is off", fvf::kPositionTex, false, {"-normal", "Normal3f"}},
      {"screen vertices under fog", fvf::kScreenColorTex, true, {"+color", "+fogcoord"}},
      {"the colour constant after the array was on", fvf::kPositionTex, false, {"-color", "Color4f", "-fogcoord"}},
      {"nothing", fvf::kPositionTex, false, {}},
  };
  for (const Step& step : steps) {
    g_switchCalls.clear();
    switches.Use(LayoutOf(step.format), step.fog_coords);
    EXPECT_EQ(g_switchCalls, step.sent) << step.what;
  }
}

}  // namespace
}  // namespace gfx_test
