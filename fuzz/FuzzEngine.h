#pragma once
// The engine started once for a fuzz target that needs it running: in a
// fresh temporary folder holding the default texture, model and sound table
// it starts with and the empty font and cursor descriptions the configuration
// names (the font and cursor servers end the program without them),
// drawing on the recording device, message boxes answered without a display.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Kernel.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "default_model.h"
#include "default_sound_table.h"
#include "default_texture.h"
#include "default_ui_descs.h"
#include "platform/gfx/driver.h"
#include "platform/gfx/recording.h"
#include "platform/sys/message_box.h"
#include "platform/sys/path.h"

namespace fuzz_engine {

// The folder the engine runs in (its working folder).
inline const std::string& Start() {
  static const std::string folder = [] {
    static char made[] = "/tmp/ostravel-fuzz-XXXXXX";  // static: read again at exit
    if (::mkdtemp(made) == nullptr || ::chdir(made) != 0) std::abort();
    const std::string base = plat::sys::WorkingDirectory();
    // Each fuzz process makes its own folder: it goes with the process.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    });
    WriteDefaultTexture(base);
    WriteDefaultModel(base);
    WriteDefaultSoundTable(base);
    WriteDefaultUiDescs(base);
    SvrEnv::GetInst()->m_strFontDesc = kDefaultFontDesc;
    SvrEnv::GetInst()->m_strCursorDesc = kDefaultCursorDesc;
    plat::gfx::SetDefaultBackend(plat::gfx::Backend::kRecording);
    plat::sys::SetMessageBoxHook(
        [](const plat::sys::MessageBoxRequest&) { return plat::sys::MessageBoxResult::kOk; });
    if (!Kernel::Init(nullptr)) std::abort();
    return base;
  }();
  return folder;
}

// Drops what the recording device kept of the last input's drawing: it keeps
// every call, and a run of thousands of inputs would fill the memory limit.
inline void ForgetDrawing() {
  if (plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev()) {
    if (plat::gfx::Recording* recording = plat::gfx::GetRecording(*device)) recording->Clear();
  }
}

}  // namespace fuzz_engine
