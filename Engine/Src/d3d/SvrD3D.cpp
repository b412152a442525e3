/*
 * Owns the single graphics driver, device and back-buffer object. Create reads the screen size and
 * exclusive mode from SvrEnv and calls Init. Init releases any earlier device, creates the driver,
 * checks the desktop format when windowed, tries each adapter with each listed back-buffer format
 * until a device is made, and applies the default stage and render states. The frame calls and
 * SetRenderState do nothing while there is no device, and a window resize only updates the stored
 * size.
 */
#include "SvrD3D.h"

#include <algorithm>
#include <string>

#include "Kernel.h"
#include "StrHelpers.h"
#include "SvrEnv.h"
#include "platform/sys/message_box.h"

namespace {

// Process-wide, so that a restarted engine never repeats a number.
u32 g_DeviceSerial = 0;
// The instance GetInst returns.
SvrD3D g_SvrD3D;

using plat::gfx::Format;
using plat::gfx::RenderState;
using plat::gfx::StageState;

// The back-buffer formats tried on each adapter, in order, with the names the
// warnings give them.
struct BackBufferFormat {
  Format format;
  const char* name;
};
constexpr BackBufferFormat kBackBufferFormats[] = {
    {Format::kR5G6B5, "D3DFMT_R5G6B5"},
    {Format::kX1R5G5B5, "D3DFMT_X1R5G5B5"},
    {Format::kA1R5G5B5, "D3DFMT_A1R5G5B5"},
};

template <class State>
struct StateValue {
  State state;
  u32 value;
};
// Texture stage 0 modulates texture and vertex colour, for colour and alpha.
constexpr StateValue<StageState> kStageDefaults[] = {
    {StageState::kColorArg1, plat::gfx::texarg::kTexture}, {StageState::kColorArg2, plat::gfx::texarg::kDiffuse},
    {StageState::kColorOp, plat::gfx::texop::kModulate},   {StageState::kAlphaArg1, plat::gfx::texarg::kTexture},
    {StageState::kAlphaArg2, plat::gfx::texarg::kDiffuse}, {StageState::kAlphaOp, plat::gfx::texop::kModulate},
};
// Blending and alpha testing themselves stay off: the drawing code switches
// them per object.
constexpr StateValue<RenderState> kRenderDefaults[] = {
    {RenderState::kLighting, 0},
    {RenderState::kZEnable, plat::gfx::zbuffer::kTrue},
    {RenderState::kSrcBlend, plat::gfx::blend::kSrcAlpha},
    {RenderState::kDestBlend, plat::gfx::blend::kInvSrcAlpha},
    {RenderState::kAlphaRef, 0},
    {RenderState::kAlphaFunc, plat::gfx::cmp::kNotEqual},
};

// Reported through Kernel::Error with code 0 and the server log flag; callers return false
// themselves.
void Fatal(const char* text) { Kernel::Error(0, Kernel::kLogServer, text); }

// Why the platform refused, for whoever reads the log after a failed start.
void LogReason(const std::string& reason) {
  if (!reason.empty()) Kernel::Log(Tolm::MakeFS(" - %s", reason.c_str()).c_str(), false);
}

// A size from the configuration or the window; below zero counts as zero.
u32 Pixels(int value) { return value > 0 ? static_cast<u32>(value) : 0; }
// Rounds toward zero. For example, 1023.7 gives 1023, -5 gives 0 and 3e9 gives 0x7FFFFFFF.
u32 WholePixels(float value) {
  constexpr float kLimit = 2147483648.0f;  // keeps GetScrSize's signed fields exact
  if (!(value > 0.0f)) return 0;           // NaN too
  return value >= kLimit ? 0x7FFFFFFFu : static_cast<u32>(value);
}

void ShowNot16BitBox() {
  plat::sys::MessageBoxRequest request;
  request.text = "Must 16Bit Screen";
  request.buttons = plat::sys::MessageBoxButtons::kOk;
  plat::sys::ShowMessageBox(request);
}
}  // namespace

SvrD3D* SvrD3D::GetInst() { return &g_SvrD3D; }

SvrD3D::SvrD3D() { m_strName = "SvrD3D"; }

SvrD3D::~SvrD3D() = default;

// Create reports success whatever Init returns. A failure shows only in the log and in
// Kernel::Error.
bool SvrD3D::Create(void*) {
  const SvrEnv* env = SvrEnv::GetInst();
  Init(Kernel::GetMainHWND(), Pixels(env->m_nScrWidth), Pixels(env->m_nScrHeight),
       static_cast<unsigned char>(env->m_nScrBpp), !env->m_bExclusiveMode);
  Kernel::Log("[SvrD3D] created.", false);
  return true;
}

void SvrD3D::Destroy() {
  Release();
  Kernel::Log("[SvrD3D] destroyed.", false);
}

// Released in reverse order of creation: the back buffer built on the device goes first, and the
// driver goes last.
void SvrD3D::Release() {
  m_pBgSurf.reset();
  m_pD3DDev.reset();
  m_pD3D.reset();
}

bool SvrD3D::Init(plat::win::WindowHandle hWnd, unsigned width, unsigned height, unsigned char, bool windowed) {
  // A second start replaces the first device rather than putting another on
  // the same window.
  Release();
  m_hWnd = hWnd;
  m_bWindowed = windowed;
  m_dwScrWidth = width;
  m_dwScrHeight = height;

  std::string reason;
  // A reason, if the platform gives one, is logged before the fatal line.
  m_pD3D = plat::gfx::CreateDriver(plat::gfx::Backend::kDefault, &reason);
  if (m_pD3D == nullptr) {
    LogReason(reason);
    Fatal("[SvrD3D] D3D Direct3DCreate8() failure");
    return false;
  }
  plat::gfx::DisplayMode mode;
  if (!m_pD3D->GetDisplayMode(0, &mode)) {
    Fatal("[SvrD3D] GetAdapterDisplayMode() failure");
    return false;
  }
  if (m_bWindowed && !plat::gfx::IsSixteenBitDisplayFormat(mode.format)) {
    ShowNot16BitBox();
    Fatal("[SvrD3D] Must 16Bit Screen");
  }

  m_pD3DDev = CreateDevice();
  // Counted on each attempt, so a failed creation also advances the serial.
  ++g_DeviceSerial;
  if (m_pD3DDev == nullptr) {
    Fatal("[SvrD3D] CreateDevice() failure");
    return false;
  }
  // Built on the new device, so the back-buffer object exists only while a device does.
  m_pBgSurf = std::make_unique<Tolm::BackBuffer>(*m_pD3DDev);
  Set3DOption();
  Kernel::Log(Tolm::MakeFS(" + Available Texture Memory : %ld",
                           static_cast<long>(m_pD3DDev->GetAvailableTextureMemory()))
                  .c_str(),
              false);
  return true;
}

std::unique_ptr<plat::gfx::Device> SvrD3D::CreateDevice() {
  plat::gfx::DeviceParams params;
  params.window = m_hWnd;
  params.width = m_dwScrWidth;
  params.height = m_dwScrHeight;
  params.windowed = m_bWindowed;
  params.depth_buffer = true;
  // Adapter-major order: every format on adapter 0, then every format on adapter 1. Each failure
  // logs a warning with its reason, and null comes back when no combination works.
  const u32 adapters = m_pD3D->AdapterCount();
  for (u32 adapter = 0; adapter < adapters; ++adapter) {
    params.adapter = adapter;
    for (const BackBufferFormat& format : kBackBufferFormats) {
      params.back_buffer_format = format.format;
      std::string reason;
      if (auto device = m_pD3D->CreateDevice(params, &reason)) return device;
      Kernel::WarningError(
          Tolm::MakeFS("[SvrD3D] CreateDevice() Adapter:%d Format:%s failure", static_cast<int>(adapter), format.name)
              .c_str());
      LogReason(reason);
    }
  }
  return nullptr;
}

void SvrD3D::Set3DOption() {
  if (m_pD3DDev == nullptr) return;
  // Stage 0 defaults are applied first, then the render states.
  for (const auto& setting : kStageDefaults) m_pD3DDev->SetStageState(setting.state, setting.value);
  for (const auto& setting : kRenderDefaults) m_pD3DDev->SetRenderState(setting.state, setting.value);
}

void SvrD3D::Clear(unsigned colour) {
  if (m_pD3DDev == nullptr) return;
  // Clears the colour target, clears the depth buffer to 1.0 (the far value) and sets stencil to
  // 0.
  m_pD3DDev->Clear(plat::gfx::clear::kTarget | plat::gfx::clear::kZBuffer, colour, 1.0f, 0);
}

void SvrD3D::BeginScene() {
  if (m_pD3DDev != nullptr) m_pD3DDev->BeginScene();
}

void SvrD3D::EndScene() {
  if (m_pD3DDev != nullptr) m_pD3DDev->EndScene();
}

void SvrD3D::Flip() {
  if (m_pD3DDev != nullptr) m_pD3DDev->Present();
}

// Only the stored size changes; the device and its back buffer keep their size.
void SvrD3D::OnSize(float width, float height) {
  m_dwScrWidth = WholePixels(width);
  m_dwScrHeight = WholePixels(height);
}

Tolm::Size SvrD3D::GetScrSize() const {
  Tolm::Size size;
  // Clamped so that a stored size above the signed range never turns negative.
  size.cx = static_cast<s32>(std::min<u32>(m_dwScrWidth, 0x7FFFFFFFu));
  size.cy = static_cast<s32>(std::min<u32>(m_dwScrHeight, 0x7FFFFFFFu));
  return size;
}

void SvrD3D::SetRenderState(unsigned state, unsigned value) {
  if (m_pD3DDev != nullptr) m_pD3DDev->SetRenderState(static_cast<uint32_t>(state), value);
}

u32 SvrD3D::GetDeviceSerial() const { return g_DeviceSerial; }
