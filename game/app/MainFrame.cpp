/*
 * Ties the engine's life to the frame window. Making the window calls Create, which starts the
 * Kernel, chooses full screen or the debug menu, applies the command-line billing id and switches
 * to the start logic. Each Update advances the timer, the Kernel and the module, and follows the
 * module's GetNext when the module's Update returns false. ChangeLogic builds the next module
 * before it tears down the current one. Destroy is reached from both OnDestroy and the destructor
 * but does its work once, and it stops the engine only if Create started it.
 */
#include "MainFrame.h"

#include "DeveloperMenu.h"
#include "Kernel.h"
#include "Logic.h"
#include "LogicTable.h"
#include "SafeDelete.h"
#include "StrHelpers.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrPath.h"
#include "SvrTimer.h"
#include "corvant/Corvant.h"
#include "platform/app/resources.h"
#include "platform/sys/message_box.h"
#include "platform/win/messages.h"

namespace {

constexpr unsigned kLogServer = 1;
constexpr unsigned kWinOutServer = 4;
constexpr unsigned kModuleFailureMsg = 1;
constexpr int kIconResource = 103;

// The cont argument goes straight to Kernel::Error: callers pass 1 when no module could be built
// and 0 when the built module's Create failed.
void ReportModuleFailure(unsigned cont) {
  const std::string text = SvrEnv::GetInst()->GetSysMsg(kModuleFailureMsg);
  Kernel::Error(cont, kWinOutServer, text.c_str());
}

}  // namespace

MainFrame* MainFrame::s_pFrame = nullptr;

MainFrame::MainFrame(const std::string& commandLine) {
  // This is set before the window is made, so anything reached during creation through Get finds
  // this frame.
  s_pFrame = this;
  const CommandLine line = CommandLine::Parse(commandLine);
  // These fields are stored before FrameWindow::Create because Create reads them; a word that is
  // not a number is stored as 0.
  m_wCmdMode = line.bMode ? 1 : 0;
  m_bCmdNumberValid = line.bHasNumber;
  m_nCmdNumber = line.bHasNumber ? line.nNumber : 0;
  FrameWindow::Create("Ostravel", kWidth, kHeight, true);
}

MainFrame::~MainFrame() {
  // Because of the m_bDestroyed guard, this does nothing when OnDestroy has already run Destroy.
  MainFrame::Destroy();
  if (s_pFrame == this) s_pFrame = nullptr;
  // m_Plugins goes after this body: every module is gone by then.
}

int MainFrame::OnCreate() {
  const plat::app::Rect client = GetClientRect();
  // Create ignores its argument; the record only fills the override's signature.
  _MainFrameDesc desc{this, client.left, client.top, client.right, client.bottom};
  Create(&desc);
  return 0;
}

void MainFrame::OnDestroy() {
  // Destroy runs before the base class's OnDestroy, so the module and the engine go while the
  // windows still stand.
  Destroy();
  FrameWindow::OnDestroy();
}

bool MainFrame::Create(void*) {
  SetIcon(plat::app::LoadBitmapResource(kIconResource));
  if (!Kernel::Init(this)) {
    const std::string text = Tolm::MakeFS("Varnoth app creation failure : \n%s", Kernel::GetLastErrorMsg());
    // The engine may have stopped before its message server started: the
    // person is told all the same.
    if (Kernel::FindSvr(kWinOutServer) == nullptr) {
      plat::sys::MessageBoxRequest box;
      box.text = text;
      box.caption = "Ostravel";
      box.icon = plat::sys::MessageBoxIcon::kError;
      plat::sys::ShowMessageBox(box);
    }
    Kernel::Error(0, kWinOutServer, text.c_str());
    // The start goes on; the quit waits in the queue, so the program ends
    // before its first frame.
  } else {
    m_bEngineStarted = true;
  }
  SvrEnv* env = SvrEnv::GetInst();
  // The environment is read even when the Kernel failed to start.
  if (env->m_bExclusiveMode) {
    SetFullScreen();
  } else {
    SetWindowMenu();
  }
  // This runs only for a non-empty command line, and only a valid number overwrites the
  // environment's billing id.
  if (m_wCmdMode == 1) {
    if (m_bCmdNumberValid) {
      env->m_nBillingID = m_nCmdNumber;
      Kernel::Log(Tolm::MakeFS("[Frame] BillingID %d from the command line", m_nCmdNumber).c_str(), false);
    } else {
      const std::string text =
          Tolm::MakeFS("[Frame] command line without a billing id : BillingID stays %d", env->m_nBillingID);
      Kernel::Log(text.c_str(), false);
    }
  }
  // The cast wraps any value outside 0 to 65535 before the lookup; Create returns true whatever
  // the switch does.
  ChangeLogic(static_cast<u16>(env->m_nStart));
  return true;
}

void MainFrame::SetFullScreen() {
  // The client area covers the screen; there is no window frame to push off it.
  Move(plat::win::GetScreenRect());
}

void MainFrame::SetWindowMenu() {
  if (!SvrEnv::GetInst()->m_bDebug) return;
  SetMenuBar(MakeDeveloperMenu());
  // The bar takes the top of the client area: the window grows by it, so the
  // modules keep the back buffer's size.
  const plat::app::Rect at = GetWindowRect();
  // For example, with a 20-pixel bar the window rect becomes 800 by 620.
  Move(plat::app::Rect{at.left, at.top, at.left + kWidth, at.top + kHeight + MenuHeight()});
}

plat::app::Rect MainFrame::GetLogicRect() const {
  plat::app::Rect rect = GetClientRect();
  rect.top += MenuHeight();
  // If the window is shorter than the bar, the rect gets zero height instead of a negative one.
  if (rect.bottom < rect.top) rect.bottom = rect.top;
  return rect;
}

void MainFrame::Destroy() {
  if (m_bDestroyed) return;
  m_bDestroyed = true;
  // Teardown order is shared data, then the module, then the close, and the Kernel stops last,
  // after the module is gone.
  m_SharedData.Clear();
  if (m_pLogic != nullptr) {
    m_pLogic->Destroy();
    SafeDelete(m_pLogic);
  }
  SendClose();
  if (m_bEngineStarted) Kernel::Uninit();
  m_bEngineStarted = false;
}

void MainFrame::Reset() {
  if (m_pLogic != nullptr) m_pLogic->Reset();
}

bool MainFrame::Update(float, void* param) {
  // Without a started engine nothing runs, and the queued quit ends the program.
  if (!m_bEngineStarted) return true;
  m_fFrameTime = SvrTimer::GetInst()->GetElapsedtime();
  Kernel::Update(m_fFrameTime);
  if (m_pLogic == nullptr) return true;
  if (m_pLogic->Update(m_fFrameTime, param)) return true;
  // If the switch fails, this returns false, but GameApp::OnIdle ignores the result.
  return ChangeLogic(m_pLogic->GetNext());
}

void MainFrame::Render(float) {
  if (m_pLogic != nullptr) m_pLogic->Render(m_fFrameTime);
}

bool MainFrame::RecvMsg(IMsgChnl*, Tolm::Msg*, Tolm::Msg*) { return true; }

bool MainFrame::ChangeLogic(int logic) {
  // Asking for the running number succeeds without rebuilding the module.
  if (m_pLogic != nullptr && m_pLogic->GetCur() == logic) return true;
  const LogicEntry* entry = FindLogicEntry(logic);
  // For an unknown number the current module keeps running.
  if (entry == nullptr) return false;
  Logic* next = nullptr;
  if (entry->make != nullptr) {
    next = entry->make();
  } else if (entry->szPluginFile != nullptr) {
    next = LoadPlugin(entry->szPluginFile);
  } else {
    // An entry with neither a maker nor a library leaves next null and falls into the failure path
    // below.
    const std::string text = Tolm::MakeFS("[Frame] %s is not part of this program", entry->szName);
    Kernel::Error(1, kLogServer, text.c_str());
  }
  if (next == nullptr) {
    ReportModuleFailure(1);
    Kernel::Error(0, kLogServer, "[Frame] Module loading failure");
    return false;
  }
  // The timer stays stopped while the old module goes and the new one is created, and it restarts
  // whether or not Create succeeds.
  SvrTimer::GetInst()->Stop();
  // The shared game data is the frame's, so the play logic finds it here
  // whichever module ran before; nothing moves between the modules.
  if (m_pLogic != nullptr) {
    // The old module is gone before the new one's Create, so if that Create fails there is no
    // module to fall back to.
    m_pLogic->Destroy();
    SafeDelete(m_pLogic);
  }
  const plat::app::Rect rect = GetLogicRect();
  _LogicDesc desc;
  desc.pParent = this;
  desc.nLeft = rect.left;
  desc.nTop = rect.top;
  desc.nRight = rect.right;
  desc.nBottom = rect.bottom;
  desc.nLogic = logic;
  bool running = next->Create(&desc);
  if (running) {
    m_pLogic = next;
    Kernel::Log(Tolm::MakeFS("[Frame] logic %d (%s) running", logic, entry->szName).c_str(), false);
  } else {
    SafeDelete(next);
    ReportModuleFailure(0);
  }
  SvrTimer::GetInst()->Start();
  return running;
}

Logic* MainFrame::LoadPlugin(const std::string& fileName) {
  SvrPath* path = SvrPath::GetInst();
  // The path is set to the base folder so the library is found there, and it is popped again on
  // every outcome.
  path->Push();
  path->SetPathToBase();
  Logic* module = nullptr;
  std::string failure;
  if (!m_Plugins.Load(fileName)) {
    failure = Tolm::MakeFS("[Frame] Plugin searching failure : %s", fileName.c_str());
    Kernel::Log(m_Plugins.GetLoadError().c_str(), false);
  } else {
    _RcDllDesc desc;
    // The library counts as loaded only if it hands back a non-null module.
    if (m_Plugins.GetModule(&desc) && desc.pLogic != nullptr) {
      module = desc.pLogic;
    } else {
      failure = Tolm::MakeFS("[Frame] Plugin loading failure : %s", fileName.c_str());
    }
  }
  if (!failure.empty()) Kernel::Error(0, kWinOutServer, failure.c_str());
  path->Pop();
  return module;
}

void MainFrame::OnSize(uint32_t, int width, int height) {
  // The renderer gets the height below the bar, e.g. a 620-pixel client area with a 20-pixel bar
  // gives 600.
  SvrD3D::GetInst()->OnSize(static_cast<float>(width), static_cast<float>(height - MenuHeight()));
  if (m_pLogic != nullptr) m_pLogic->Move(GetLogicRect());
}

bool MainFrame::OnCommand(uint16_t id, uint16_t, plat::app::WindowHandle) {
  if (id == kCmdQuit) {
    PostMessage(plat::win::msg::kClose);
    return true;
  }
  // The ids 40002 to 40027 map to logic numbers 0 to 25.
  if (id >= kCmdFirstLogic && id <= kCmdLastLogic) {
    ChangeLogic(id - kCmdFirstLogic);
    return true;
  }
  return false;
}
