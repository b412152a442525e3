// A tool plug-in built the documented way: its module derives from the
// program's T000_Vosk, whose stub path it takes from the program's exports.
#include "SvrD3D.h"
#include "logic/ToolModules.h"

namespace {

class Vosk : public T000_Vosk {
 public:
  bool Update(float, void*) override { return true; }
  void Render(float) override {
    SvrD3D* d3d = SvrD3D::GetInst();
    d3d->BeginScene();
    d3d->Clear(0xFF00FF00);
    d3d->EndScene();
    d3d->Flip();
  }
};

struct Desc {
  char szName[40];
  char szDesc[40];
  unsigned dwVersion;
  unsigned dwFlag;
  Logic* pLogic;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) bool GetInst(void* desc, void*, void*, void*, void*) {
  static_cast<Desc*>(desc)->pLogic = new Vosk();
  return true;
}
