// A tool plug-in for the tests: "GetInst" hands back a logic module that
// writes what happens to it into a journal the tests read through
// TestPluginJournal, with the state of the frame at each step.
#include <cstring>
#include <string>

#include "Kernel.h"
#include "Logic.h"
#include "SvrD3D.h"
#include "SvrTimer.h"
#include "platform/win/window.h"

namespace {

std::string& Journal() {
  static std::string journal;
  return journal;
}

// How many module windows the frame holds right now.
size_t FrameChildren() {
  plat::app::Window* frame = Kernel::GetMainWND();
  return frame != nullptr ? plat::win::GetChildren(frame->Handle()).size() : 0;
}

void Note(const std::string& event) {
  Journal() += event + "(children=" + std::to_string(FrameChildren()) + ") ";
}

class ToolLogic : public Logic {
 public:
  ToolLogic() { Note("construct"); }
  ~ToolLogic() override { Note("destruct"); }

  const char* GetStubPath() override { return "/Logics/T000_Vosk"; }
  bool Create(void* param) override {
    Note(SvrTimer::GetInst()->IsStopped() ? "create-timer-stopped" : "create-timer-running");
    return Logic::Create(param);
  }
  void Destroy() override {
    if (Exists()) Note("destroy");
    Logic::Destroy();
  }
  bool Update(float, void*) override {
    if (!updated_) Note("update");
    updated_ = true;
    return true;
  }
  void Render(float) override {
    SvrD3D* d3d = SvrD3D::GetInst();
    d3d->BeginScene();
    d3d->Clear(0xFF00FF00);
    d3d->EndScene();
    d3d->Flip();
  }

 private:
  bool updated_ = false;
};

struct Desc {
  char szName[40];
  char szDesc[40];
  unsigned dwVersion;
  unsigned dwFlag;
  Logic* pLogic;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) bool GetInst(void* desc, void* second, void* version, void* flag,
                                                                void* logic) {
  auto* record = static_cast<Desc*>(desc);
  // The five pointers must be the record and its own fields.
  if (second != record->szDesc || version != &record->dwVersion || flag != &record->dwFlag ||
      logic != &record->pLogic) {
    Note("bad-arguments");
    return false;
  }
  std::strncpy(record->szName, "TestTool", sizeof record->szName - 1);
  record->pLogic = new ToolLogic();
  return true;
}

extern "C" __attribute__((visibility("default"))) const char* TestPluginJournal() { return Journal().c_str(); }
