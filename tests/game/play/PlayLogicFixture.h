#pragma once
// The play module without a server: a kernel in a temporary directory with
// the demo data the play layout, levels and sounds need, a real frame
// offscreen, and Enter() to create the play logic. The configuration values
// a test changes (start script, first level) are put back afterwards.
#include <filesystem>
#include <memory>
#include <string>

#include "Dwarf_T.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "LoadingScr.h"
#include "PlayTestSupport.h"
#include "SvrEnv.h"
#include "platform/app/frame_window.h"
#include "play/L003_Map.h"

class PlayLogicFixture : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    CopyDemoData({"Rc/Interface", "Rc/Locale", "Rc/Land", "Rc/World", "Rc/Sfx", "Rc/Weather.ini", "Rc/BGM"});
    std::filesystem::create_directories("Logics/L003_Map");
    ASSERT_TRUE(frame_.Create("Ostravel", 812, 650, false));
    ASSERT_TRUE(Kernel::Init(&frame_));
    script_ = SvrEnv::GetInst()->m_strRunScript;
    initLevel_ = SvrEnv::GetInst()->m_nInitLevel;
  }
  void TearDown() override {
    play_.reset();
    SvrEnv::GetInst()->m_strRunScript = script_;
    SvrEnv::GetInst()->m_nInitLevel = initLevel_;
    LoadingScr::GetInst()->Destroy();
    Kernel::Uninit();
    frame_.Destroy();
    DrainQuit();
    KernelTestDir::TearDown();
  }
  bool Enter() {
    play_ = std::make_unique<L003_Map>();
    BeforeCreate(*play_);
    return CreatePlay(*play_, frame_);
  }
  // What a test hands the play logic before it is created (shared data);
  // by default the objects as the login leaves them when it can read none
  // of their files.
  virtual void BeforeCreate(L003_Map& play) { unread_.HandTo(play); }
  void Leave() {
    play_->Destroy();
    play_.reset();
  }
  std::string Row(u32 id) const {
    const Dwarf_T* row = play_->GetInterface().Get_Deco(id);
    return row != nullptr ? row->GetText() : "(none)";
  }

  plat::app::FrameWindow frame_;
  PlaySharedData unread_;
  std::unique_ptr<L003_Map> play_;
  std::string script_;
  int initLevel_ = 0;
};
