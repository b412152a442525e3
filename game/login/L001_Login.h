#pragma once
// Logic module 1: loads the shared game data, shows the login layout, starts
// the network, lists the account's characters in four slots and lets the
// player enter the world with one, or delete one.
//   L001_Login.cpp      construction, start-up and the shared data
//   LoginNet.cpp        the network start and the server's replies
//   LoginScreens.cpp    the frame's update and drawing, and the clicks
#include <array>
#include <memory>
#include <string>

#include "CharCreation.h"
#include "ChatBox.h"
#include "IConsole.h"
#include "logic/IGameData.h"
#include "IInterface.h"
#include "Interface.h"
#include "ListedCharacter.h"
#include "Logic.h"
#include "character/MotionState.h"
#include "PoolTex.h"
#include "PsrTd.h"
#include "SlotCharacter.h"
#include "net/DefaultProtocolHandler.h"

class SharedGameData;

class L001_Login : public Logic,
                   public DefaultProtocolHandler,
                   public IInterface,
                   public IGameData,
                   public IConsole {
 public:
  static constexpr u16 kLogicNumber = 1;
  static constexpr u16 kPlayLogic = 3;
  static constexpr int kSlotCount = 4;
  static constexpr int kNoSlot = -1;
  static constexpr const char* kLayout = "/Rc/Interface/Login.dwf";
  static constexpr const char* kMusic = "/Rc/BGM/ChSel.mp3";

  // Screen states.
  enum : s32 {
    kStateWaiting = 0,
    kStateList = 1,
    kStateMessage = 2,
    kStateWaitLimit = 11,
  };

  // Windows and elements of the layout the module switches and fills.
  enum : u32 {
    kWndList = 1,
    kWndDelete = 600,
    kWndMessage = 998,
    kElemMessageText = 113,
    kElemMessageButton = 116,
    kElemCreate = 61,
    kElemDelete = 62,
    kElemEnter = 63,
    kElemQuit = 64,
    kElemFirstSlot = 91,
    kElemDeleteYes = 603,
    kElemDeleteNo = 606,
    kElemAfterDelete = 701,
    kElemFirstName = 81,   // 81 + 2i, the level at 82 + 2i
    kElemFirstClass = 56,  // 56 + i
    kElemFirstClassName = 3011,
  };

  // System messages of the screens.
  enum : unsigned {
    kMsgNetStart = 0,
    kMsgConnect = 2,
    kMsgClosed = 3,
    kMsgWaitLimit = 4,
    kMsgSlotTaken = 13,
    kMsgNoSlot = 14,
    kMsgNothingToDelete = 15,
    kMsgSlotEmpty = 16,
    kMsgNoCharacter = 17,
    kMsgCreateFailed = 24,
    kMsgDeleting = 25,
    kMsgSelectRefused = 26,
    kMsgCreateRefused = 54,
  };

  L001_Login();
  ~L001_Login() override;

  const char* GetStubPath() override { return "/Logics/L001_Login"; }
  virtual PsrIni* GetChDesc();
  virtual PsrIni* GetMagicDesc();

  bool Create(void* param) override;
  void Destroy() override;
  void Reset() override {}
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;

  // Installs the module's handler and asks for the character list; false
  // when the network could not start (the program then ends).
  bool StartNet();

  // The server's side.
  void OnConnect() override;
  void OnSocketError(int error) override;
  void OnClose() override;
  void OnProtocolCharactorList(
      std::uint8_t bySuccess, std::uint8_t byTotal, const std::uint32_t* pnCharID, const std::uint8_t* pbyShape1,
      const std::uint8_t* pbyShape2, const std::uint8_t* pbyShape3, const std::uint8_t* pbyShape4,
      const std::uint8_t* pbyShape5, const std::uint8_t* pbyShape6, const std::uint8_t* pbyShape7,
      const std::uint16_t* pwPart1, const std::uint32_t* pdwPart1, const std::uint16_t* pwPart2,
      const std::uint32_t* pdwPart2, const std::uint16_t* pwPart3, const std::uint32_t* pdwPart3,
      const std::uint16_t* pwPart4, const std::uint32_t* pdwPart4, const std::uint16_t* pwPart5,
      const std::uint32_t* pdwPart5, const std::uint16_t* pwPart6, const std::uint32_t* pdwPart6,
      const std::uint16_t* pwPart7, const std::uint32_t* pdwPart7, const std::uint16_t* pwPart8,
      const std::uint32_t* pdwPart8, const std::uint16_t* pwPart9, const std::uint32_t* pdwPart9,
      const char* const* pszName) override;
  void OnProtocolCharactorSelect(std::uint8_t bySuccess) override;
  void OnProtocolCharactorCreate(std::uint8_t bySuccess, std::uint32_t nCharID) override;
  void OnProtocolCharactorDelete(std::uint8_t bySuccess) override;

  // The window layer's callbacks.
  void OnLBDn(u32 state, u32 id, u8 kind) override;
  void OnLBUp(u32 state, u32 id, u8 kind) override;

  // The chat box's finished lines (the creation pages' text entry).
  void OnCommand(u32 code, char* line) override;
  using plat::app::Window::OnCommand;

  // IGameData
  PsrCd* GetPsrCd(u32 index) override;
  PsrTd* GetPsrTd(u32 index) override;
  PsrIni* GetDynEffIni() override;
  MotionTable* GetMotionTable() override;
  ItemDic* GetItemDic() override;
  EffectDic* GetEffectDic() override;
  MagicDic* GetMagicDic() override;
  PoolTex* GetPoolTex() override;
  RcTex* GetTexPool() override;
  void ShowTargetGauge(bool, EntChar*) override {}
  Level* GetLevel() override { return nullptr; }

  // The name of the character the server last accepted for play (empty
  // before), for the module that shows the world.
  static const std::string& GetChosenName() { return s_strChosenName; }

  // What the screens show, for the tests.
  s32 GetState() const { return m_nState; }
  int GetSelected() const { return m_nSelected; }
  bool IsWaiting() const { return m_byWaiting != 0; }
  bool IsInputOn() const { return m_byInput != 0; }
  bool IsSwitching() const { return m_bySwitch != 0; }
  bool IsClosing() const { return m_bClosing; }
  bool IsReleased() const { return m_bReleased; }
  const SlotCharacter* GetSlot(int slot) const;
  Interface& GetInterface() { return m_Interface; }
  const CharCreation& GetCreation() const { return m_Creation; }
  u32 GetBillingID() const { return m_dwBillingID; }

 protected:
  // The window's mouse goes to the window layer.
  void OnLButtonDown(uint32_t flags, plat::win::Point point) override;
  void OnLButtonUp(uint32_t flags, plat::win::Point point) override;
  void OnLButtonDblClk(uint32_t flags, plat::win::Point point) override;
  void OnRButtonDown(uint32_t flags, plat::win::Point point) override;
  void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
  // The pointer over the window is the engine's cursor (the desktop's put away).
  void OnMouseMove(uint32_t flags, plat::win::Point point) override;

  // The creation pages work on the screens' windows, slots and chat box.
  friend class CharCreation;

 private:
  // Start-up (L001_Login.cpp).
  void LoadSharedData();
  void CreateChatBox();
  void ClearSlotTexts();

  // Network (LoginNet.cpp).
  void ReportAndQuit(unsigned sysMsg);
  void RequestList();
  void StartWait();

  // Screens (LoginScreens.cpp).
  void ShowMessage(unsigned sysMsg);
  void SetWindow(u32 id, bool on);
  void SetText(u32 id, const char* text);
  bool AllSlotsEmpty() const;
  void DeleteSlots();
  void SelectSlot(int slot);
  void EnterWorld();
  void AskDelete();
  void ConfirmDelete();
  void StartCreate();
  void CloseMessage();
  void EndProgram(bool reportWaitLimit);
  void ReleaseForShutDown();
  void FillSlot(int slot, const ListedCharacter& entry);
  std::string ClassName(u8 klass) const;

  u32 m_dwBillingID = 0;
  u8 m_bySwitch = 0;
  u8 m_byWaiting = 1;
  u8 m_byInput = 0;
  bool m_bClosing = false;       // the program is ending: nothing is drawn or handled any more
  bool m_bReleased = false;      // ... and the resources are gone
  bool m_bHandlerInstalled = false;
  bool m_bLoadingShown = false;  // the loading screen of the switch to play runs
  Interface m_Interface;
  std::array<std::unique_ptr<SlotCharacter>, kSlotCount> m_Slots;
  s32 m_nSelected = kNoSlot;
  s32 m_nState = kStateWaiting;
  ChatBox m_ChatBox;
  bool m_bChatBoxMade = false;
  CharCreation m_Creation{*this};

  // The shared data lives in the frame (or, without one, here).
  SharedGameData* m_pShared = nullptr;
  std::unique_ptr<SharedGameData> m_pOwnShared;
  PsrTd m_TexDesc;
  std::array<MotionTable, 2> m_Motions;
  PoolTex m_PoolTex;

  u32 m_dwWaitStart = 0;

  static std::string s_strChosenName;
};
