// The device server: its start on the staged machines of the recording back
// end (the render defaults, the adapter and format search, the 16-bit check,
// every fatal start), the frame calls, the screen size and the back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "D3DTestSupport.h"
#include "GeoAABB3D.h"
#include "GeoCylinder3D.h"
#include "GeoSphere3D.h"
#include "Kernel.h"
#include "Rect.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "platform/gfx/driver.h"
#include "platform/sys/message_box.h"
#include "platform/win/queue.h"

namespace {

using plat::gfx::CallKind;
using plat::gfx::Format;
using plat::gfx::RecordingAdapter;
namespace gfx = plat::gfx;

// This copies the first default recording adapter. It then replaces the desktop format and the
// list of formats that device creation will accept. An empty list refuses every format.
RecordingAdapter Adapter(Format desktop, std::vector<Format> accepted) {
  RecordingAdapter adapter = gfx::DefaultRecordingAdapters().front();
  adapter.mode.format = desktop;
  adapter.accepted_formats = std::move(accepted);
  return adapter;
}
// These are the 16-bit formats, in the order the server tries them, as the refusal lines in the
// tests below show.
const std::vector<Format> kAllSixteenBit = {Format::kR5G6B5, Format::kX1R5G5B5, Format::kA1R5G5B5};

// This builds the exact error line for one refused creation. For example, Refused(1,
// "D3DFMT_R5G6B5") gives "[SvrD3D] CreateDevice() Adapter:1 Format:D3DFMT_R5G6B5 failure".
std::string Refused(int adapter, const char* format) {
  return "[SvrD3D] CreateDevice() Adapter:" + std::to_string(adapter) + " Format:" + format + " failure";
}

class SvrD3DTest : public EngineDeviceTest {
 protected:
  // The device server's own error lines; what later servers report without
  // a device is theirs.
  std::vector<std::string> DeviceErrors() const {
    std::vector<std::string> lines = ErrLines();
    std::vector<std::string> out;
    for (const std::string& line : lines) {
      // rfind with position 0 only tests whether the line starts with "[SvrD3D]".
      if (line.rfind("[SvrD3D]", 0) == 0) out.push_back(line);
    }
    return out;
  }
};

TEST_F(SvrD3DTest, StartsWithTheEngineRenderDefaults) {
  Start();
  ASSERT_NE(Device(), nullptr);
  // The default start is windowed at 800×600 in R5G6B5, with a depth buffer.
  EXPECT_EQ(Device()->BackBufferWidth(), 800u);
  EXPECT_EQ(Device()->BackBufferHeight(), 600u);
  EXPECT_EQ(Device()->BackBufferFormat(), Format::kR5G6B5);
  EXPECT_TRUE(Device()->Params().windowed);
  EXPECT_TRUE(Device()->Params().depth_buffer);
  EXPECT_NE(SvrD3D::GetInst()->Get3D(), nullptr);
  EXPECT_TRUE(DeviceErrors().empty());

  struct Expected {
    CallKind kind;
    uint32_t what;
    uint32_t value;
  };
  using gfx::RenderState;
  using gfx::StageState;
  auto stage = [](StageState s, uint32_t v) { return Expected{CallKind::kStageState, static_cast<uint32_t>(s), v}; };
  auto render = [](RenderState s, uint32_t v) {
    return Expected{CallKind::kRenderState, static_cast<uint32_t>(s), v};
  };
  const std::vector<Expected> expected = {
      stage(StageState::kColorArg1, gfx::texarg::kTexture), stage(StageState::kColorArg2, gfx::texarg::kDiffuse),
      stage(StageState::kColorOp, gfx::texop::kModulate),   stage(StageState::kAlphaArg1, gfx::texarg::kTexture),
      stage(StageState::kAlphaArg2, gfx::texarg::kDiffuse), stage(StageState::kAlphaOp, gfx::texop::kModulate),
      render(RenderState::kLighting, 0),                    render(RenderState::kZEnable, 1),
      render(RenderState::kSrcBlend, gfx::blend::kSrcAlpha), render(RenderState::kDestBlend, gfx::blend::kInvSrcAlpha),
      render(RenderState::kAlphaRef, 0),                    render(RenderState::kAlphaFunc, gfx::cmp::kNotEqual),
  };
  const auto& calls = Recording().Calls();
  // The first twelve calls must be these, in this order. ASSERT_GE lets any further start-up calls
  // follow them.
  ASSERT_GE(calls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("call " + std::to_string(i));
    EXPECT_EQ(calls[i].kind, expected[i].kind);
    EXPECT_EQ(calls[i].what, expected[i].what);
    EXPECT_EQ(calls[i].value, expected[i].value);
  }
  // Blending and alpha testing stay off until the drawing code asks.
  EXPECT_EQ(Device()->GetRenderState(RenderState::kAlphaBlendEnable), 0u);
  EXPECT_EQ(Device()->GetRenderState(RenderState::kAlphaTestEnable), 0u);

  std::vector<std::string> log = LogLines();
  auto created = std::find(log.begin(), log.end(), "[SvrD3D] created.");
  ASSERT_NE(created, log.end());
  // The texture-memory line directly precedes "[SvrD3D] created.", and the pipeline's line
  // directly follows it. So the pipeline is created right after the device server.
  EXPECT_EQ(*(created - 1), " + Available Texture Memory : " + std::to_string(Device()->GetAvailableTextureMemory()));
  EXPECT_EQ(*(created + 1), "[SvrPLine] created.");
  // This is the non-fatal counterpart of the RunMessageLoop() == -1 checks in the fatal starts.
  EXPECT_FALSE(DrainQuit());
}

TEST_F(SvrD3DTest, TakesTheSecondAdapterWhenTheFirstRefusesEveryFormat) {
  gfx::SetRecordingAdapters({Adapter(Format::kR5G6B5, {}), Adapter(Format::kR5G6B5, {Format::kR5G6B5})});
  Start();
  ASSERT_NE(Device(), nullptr);
  // The first adapter accepts nothing, so three refusals are logged for adapter 0. Adapter 1 then
  // takes R5G6B5, its first format.
  EXPECT_EQ(Device()->Params().adapter, 1u);
  EXPECT_EQ(Device()->BackBufferFormat(), Format::kR5G6B5);
  EXPECT_EQ(DeviceErrors(), (std::vector<std::string>{Refused(0, "D3DFMT_R5G6B5"), Refused(0, "D3DFMT_X1R5G5B5"),
                                                      Refused(0, "D3DFMT_A1R5G5B5")}));
  // Warnings only: the program goes on.
  EXPECT_FALSE(DrainQuit());
}

TEST_F(SvrD3DTest, TriesTheFormatsInOrderOnOneAdapter) {
  gfx::SetRecordingAdapters({Adapter(Format::kR5G6B5, {Format::kA1R5G5B5})});
  Start();
  ASSERT_NE(Device(), nullptr);
  // Only A1R5G5B5 is accepted, so the first two formats are refused and logged before the third
  // one succeeds.
  EXPECT_EQ(Device()->BackBufferFormat(), Format::kA1R5G5B5);
  EXPECT_EQ(DeviceErrors(),
            (std::vector<std::string>{Refused(0, "D3DFMT_R5G6B5"), Refused(0, "D3DFMT_X1R5G5B5")}));
}

TEST_F(SvrD3DTest, AWindowedStartOnA32BitDesktopShowsTheBoxAndEndsTheProgram) {
  std::vector<plat::sys::MessageBoxRequest> boxes;
  // The hook records each box and answers OK, so no dialog is shown and the start is not held up.
  plat::sys::SetMessageBoxHook([&](const plat::sys::MessageBoxRequest& request) {
    boxes.push_back(request);
    return plat::sys::MessageBoxResult::kOk;
  });
  gfx::SetRecordingAdapters({Adapter(Format::kX8R8G8B8, kAllSixteenBit)});
  Start();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Must 16Bit Screen");
  EXPECT_EQ(boxes[0].caption, "");
  EXPECT_EQ(boxes[0].buttons, plat::sys::MessageBoxButtons::kOk);
  EXPECT_EQ(DeviceErrors(), std::vector<std::string>{"[SvrD3D] Must 16Bit Screen"});
  // The start goes on and the device is made, but the program ends.
  EXPECT_NE(Device(), nullptr);
  // The loop returns -1, which is how the fatal check shows up here, even though a device exists.
  EXPECT_EQ(plat::win::RunMessageLoop(), -1);
}

TEST_F(SvrD3DTest, AFullScreenDeviceDoesNotCareAboutTheDesktop) {
  gfx::SetRecordingAdapters({Adapter(Format::kX8R8G8B8, kAllSixteenBit)});
  SvrD3D* d3d = SvrD3D::GetInst();
  // The last argument false asks for full screen, as Params().windowed shows. The 32-bit desktop
  // that stops a windowed start is not checked on this path.
  ASSERT_TRUE(d3d->Init(nullptr, 640, 480, 32, false));
  ASSERT_NE(d3d->Get3DDev(), nullptr);
  EXPECT_FALSE(d3d->Get3DDev()->Params().windowed);
  EXPECT_EQ(d3d->Get3DDev()->BackBufferWidth(), 640u);
  EXPECT_EQ(d3d->Get3DDev()->BackBufferHeight(), 480u);
  // The colour depth asked for is not used: the device is always 16-bit.
  EXPECT_EQ(d3d->Get3DDev()->BackBufferFormat(), Format::kR5G6B5);
  EXPECT_EQ(d3d->GetScrSize().cx, 640);
  EXPECT_FALSE(DrainQuit());
  // Init was called directly here rather than through Start, so the test destroys the server
  // itself.
  d3d->Destroy();
}

// Each case stages its adapters and gives the exact [SvrD3D] error lines expected, in order.
struct FailedStart {
  const char* name;
  std::vector<RecordingAdapter> adapters;
  std::vector<std::string> errors;
};

void PrintTo(const FailedStart& start, std::ostream* out) { *out << start.name; }

class SvrD3DFailedStart : public SvrD3DTest, public ::testing::WithParamInterface<FailedStart> {};

TEST_P(SvrD3DFailedStart, IsFatalAndLeavesEveryCallerSafe) {
  gfx::SetRecordingAdapters(GetParam().adapters);
  Start();
  EXPECT_EQ(DeviceErrors(), GetParam().errors);
  // After a failed start, the device and the back buffer are both null, and every call below must
  // still return normally.
  EXPECT_EQ(Device(), nullptr);
  EXPECT_EQ(SvrD3D::GetInst()->GetBgSurf(), nullptr);
  // SvrD3D::Create answers true whatever happened: the later servers start.
  EXPECT_EQ(Kernel::FindSvr(7u), SvrPLine::GetInst());

  // Until the quit message is processed, the rest of the engine runs on.
  SvrD3D* d3d = SvrD3D::GetInst();
  d3d->BeginScene();
  d3d->Clear(0xFF000000);
  d3d->SetRenderState(27, 1);
  d3d->Set3DOption();
  Tolm::Rect(0, 10, 10, 0).Render(0xFFFFFFFF, 0.0f);
  GeoSphere3D().Render(0.0f);
  GeoAABB3D().Render(0.0f);
  GeoCylinder3D().Render(0.0f);
  Mat4x4 m;
  m.SetTranslate(1, 2, 3);
  SvrPLine::GetInst()->SetTM(SvrPLine::kWorld, &m);
  // SetTM still keeps its copy without a device. The translation (1,2,3) sits in the last row, so
  // m[3][0] is 1.
  EXPECT_EQ(SvrPLine::GetInst()->GetTM(SvrPLine::kWorld)->m[3][0], 1.0f);
  // Without a device, WorldToScr answers the zero vector.
  EXPECT_TRUE(VecNear(SvrPLine::GetInst()->WorldToScr(Vec3D(1, 2, 3)), Vec3D(0, 0, 0)));
  d3d->EndScene();
  d3d->Flip();

  // The failed start has asked the program to end, so the message loop returns -1.
  EXPECT_EQ(plat::win::RunMessageLoop(), -1);
}

std::vector<FailedStart> FailedStarts() {
  return {
      {"NoAdapterAtAll", {}, {"[SvrD3D] GetAdapterDisplayMode() failure"}},
      {"EveryFormatRefused",
       {Adapter(Format::kR5G6B5, {}), Adapter(Format::kR5G6B5, {Format::kX8R8G8B8})},
       {Refused(0, "D3DFMT_R5G6B5"), Refused(0, "D3DFMT_X1R5G5B5"), Refused(0, "D3DFMT_A1R5G5B5"),
        Refused(1, "D3DFMT_R5G6B5"), Refused(1, "D3DFMT_X1R5G5B5"), Refused(1, "D3DFMT_A1R5G5B5"),
        "[SvrD3D] CreateDevice() failure"}},
  };
}

INSTANTIATE_TEST_SUITE_P(Machines, SvrD3DFailedStart, ::testing::ValuesIn(FailedStarts()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(SvrD3DTest, AnOpenGlStartWithoutAMainWindowIsFatalAndSaysWhy) {
  gfx::SetDefaultBackend(gfx::Backend::kOpenGl);
  // Start passes no main window, so the OpenGL back end refuses each 16-bit format on adapter 0.
  Start();
  EXPECT_EQ(Device(), nullptr);
  EXPECT_EQ(DeviceErrors(),
            (std::vector<std::string>{Refused(0, "D3DFMT_R5G6B5"), Refused(0, "D3DFMT_X1R5G5B5"),
                                      Refused(0, "D3DFMT_A1R5G5B5"), "[SvrD3D] CreateDevice() failure"}));
  // The platform's reason goes to the log for whoever reads it afterwards.
  std::vector<std::string> log = LogLines();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    // The reason is logged as a line that starts with " - " and mentions "window".
    return line.rfind(" - ", 0) == 0 && line.find("window") != std::string::npos;
  }));
  EXPECT_EQ(plat::win::RunMessageLoop(), -1);
}

TEST_F(SvrD3DTest, FrameCallsReachTheDeviceInOrder) {
  Start();
  ClearRecording();
  SvrD3D* d3d = SvrD3D::GetInst();
  d3d->BeginScene();
  d3d->Clear(0xFF112233);
  d3d->SetRenderState(static_cast<unsigned>(gfx::RenderState::kFogEnable), 1);
  d3d->EndScene();
  d3d->Flip();
  const auto& calls = Recording().Calls();
  // There are exactly five calls, so Clear and Flip add nothing hidden. Flip shows up as Present,
  // and Clear clears both target and depth.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, CallKind::kBeginScene);
  EXPECT_EQ(calls[1].kind, CallKind::kClear);
  EXPECT_EQ(calls[1].what, gfx::clear::kTarget | gfx::clear::kZBuffer);
  EXPECT_EQ(calls[1].value, 0xFF112233u);
  EXPECT_EQ(calls[2].kind, CallKind::kRenderState);
  EXPECT_EQ(calls[3].kind, CallKind::kEndScene);
  EXPECT_EQ(calls[4].kind, CallKind::kPresent);
  EXPECT_EQ(Device()->GetRenderState(gfx::RenderState::kFogEnable), 1u);
}

TEST_F(SvrD3DTest, OnSizeKeepsWholePixelsAndNeverResetsTheDevice) {
  Start();
  SvrD3D* d3d = SvrD3D::GetInst();
  const gfx::Device* device = Device();
  struct Case {
    float width, height;
    int32_t cx, cy;
  };
  // The size is truncated to whole pixels and clamped. For example, 800.7 gives 800, 3.9 gives 3,
  // -5 gives 0, and 1e12 gives 0x7FFFFFFF, the largest int32_t.
  const Case cases[] = {
      {800.7f, 600.2f, 800, 600},
      {0.0f, 0.0f, 0, 0},  // a minimised window
      {-5.0f, 3.9f, 0, 3},
      {1e12f, 1024.0f, 0x7FFFFFFF, 1024},
  };
  for (const Case& c : cases) {
    d3d->OnSize(c.width, c.height);
    EXPECT_EQ(d3d->GetScrSize().cx, c.cx) << c.width;
    EXPECT_EQ(d3d->GetScrSize().cy, c.cy) << c.height;
  }
  // The same device still exists with the same back buffer width, so OnSize never resets or
  // recreates the device.
  EXPECT_EQ(Device(), device);
  EXPECT_EQ(Device()->BackBufferWidth(), 800u);
}

TEST_F(SvrD3DTest, TheBackBufferTakesSurfacesAndReadsBack) {
  Start();
  Tolm::BackBuffer* back = SvrD3D::GetInst()->GetBgSurf();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Width(), 800u);
  EXPECT_EQ(back->Height(), 600u);
  EXPECT_EQ(back->GetFormat(), Format::kR5G6B5);

  SvrD3D::GetInst()->Clear(0xFF0000FF);
  auto picture = Device()->CreateImageSurface(4, 2, Format::kR5G6B5);
  ASSERT_NE(picture, nullptr);
  picture->Fill(0xFFFF0000);
  // The right and bottom edges are exclusive: {0,0,3,1} is three pixels wide and one high. It
  // lands on x = 204–206 of row 493.
  const gfx::Rect bar{0, 0, 3, 1};
  ASSERT_TRUE(back->CopyRects(*picture, &bar, gfx::Point{204, 493}));
  // A copy that does not fit is refused whole.
  EXPECT_FALSE(back->CopyRects(*picture, nullptr, gfx::Point{798, 599}));

  std::vector<uint32_t> pixels;
  const gfx::Rect around{203, 493, 208, 494};
  ASSERT_TRUE(back->Read(&pixels, &around));
  // Reading x = 203–207 gives blue, three reds, then blue. Pure full-intensity colours come back
  // unchanged from R5G6B5.
  EXPECT_EQ(pixels, (std::vector<uint32_t>{0xFF0000FF, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF}));
}

TEST_F(SvrD3DTest, DestroyLetsGoOfEverythingAndAStartAgainMakesANewDevice) {
  Start();
  Kernel::Uninit();
  SvrD3D* d3d = SvrD3D::GetInst();
  EXPECT_EQ(d3d->Get3DDev(), nullptr);
  EXPECT_EQ(d3d->Get3D(), nullptr);
  EXPECT_EQ(d3d->GetBgSurf(), nullptr);
  std::vector<std::string> log = LogLines();
  auto line = std::find(log.begin(), log.end(), "[SvrPLine] destroyed.");
  ASSERT_NE(line, log.end());
  // The servers are destroyed in this order: pipeline, device server, then trace.
  EXPECT_EQ(*(line + 1), "[SvrD3D] destroyed.");
  EXPECT_EQ(*(line + 2), "[SvrTrace] destroyed.");

  // A second Start on the same server gives it a device again.
  Start();
  EXPECT_NE(d3d->Get3DDev(), nullptr);
}

}  // namespace
