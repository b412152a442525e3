#pragma once
// The game's main frame: owns the engine's life (Kernel::Init when its window
// is made, Kernel::Uninit when it goes), the running logic module, the tool
// plug-in loader and the shared game data, and switches modules.
#include <memory>
#include <string>

#include "CommandLine.h"
#include "IEntity.h"
#include "IMsgChnl.h"
#include "RcDll.h"
#include "SharedGameData.h"
#include "TolmTypes.h"
#include "platform/app/frame_window.h"

class Logic;

// The record MainFrame::Create receives; not read.
struct _MainFrameDesc {
  plat::app::Window* pFrame = nullptr;
  s32 nLeft = 0;
  s32 nTop = 0;
  s32 nRight = 0;
  s32 nBottom = 0;
};

class MainFrame : public plat::app::FrameWindow, public IEntity, public IMsgChnl {
 public:
  // The client area below the menu bar: exactly the back buffer, so a pixel
  // of the window is the pixel drawn there (a larger window would stretch
  // the picture and every click would land off its mark).
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  static constexpr u16 kCmdQuit = 40001;
  static constexpr u16 kCmdFirstLogic = 40002;
  static constexpr u16 kCmdLastLogic = 40027;

  // Reads the command line and makes the window (which starts the engine
  // and the start logic); Exists() tells whether the window stands.
  explicit MainFrame(const std::string& commandLine);
  // Shutdown, then the plug-in loader frees its libraries.
  ~MainFrame() override;

  // The one frame of the program (null before and after it).
  static MainFrame* Get() { return s_pFrame; }

  bool Create(void* param) override;
  void Destroy() override;
  void Reset() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  bool RecvMsg(IMsgChnl* sender, Tolm::Msg* msgA, Tolm::Msg* msgB) override;

  // Switches to the module of the number; true when it is the running one or
  // the new one runs.
  bool ChangeLogic(int logic);
  // Loads a tool plug-in from the base folder and answers its module.
  Logic* LoadPlugin(const std::string& fileName);
  void SetFullScreen();
  void SetWindowMenu();

  Logic* GetLogic() const { return m_pLogic; }
  int GetCmdNumber() const { return m_nCmdNumber; }
  u16 GetCmdMode() const { return m_wCmdMode; }
  float GetFrameTime() const { return m_fFrameTime; }
  SharedGameData& GetSharedData() { return m_SharedData; }
  RcDll& GetPluginLoader() { return m_Plugins; }
  // Where logic modules sit: the client area below the menu bar.
  plat::app::Rect GetLogicRect() const;

 protected:
  int OnCreate() override;
  // The engine stops while the window and the module's window still stand.
  void OnDestroy() override;
  void OnSize(uint32_t type, int width, int height) override;
  bool OnCommand(uint16_t id, uint16_t code, plat::app::WindowHandle control) override;

 private:
  static MainFrame* s_pFrame;

  float m_fFrameTime = 0.0f;
  Logic* m_pLogic = nullptr;  // owned
  RcDll m_Plugins;
  int m_nCmdNumber = 0;
  u16 m_wCmdMode = 0;
  bool m_bCmdNumberValid = false;
  bool m_bEngineStarted = false;
  bool m_bDestroyed = false;
  SharedGameData m_SharedData;
};
