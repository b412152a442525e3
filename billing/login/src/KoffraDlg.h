#pragma once
// The login dialog: logs the account in with the billing server through the
// billing library, starts the game client with the billing id the server
// returns, then stays, disabled, answering the server's pings and watching the
// game until it ends. It is the library's IBillingHandler.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BillingTexts.h"
#include "BitmapEx.h"
#include "MurrelBinding.h"
#include "murrel/IBillingHandler.h"
#include "platform/app/dialog.h"
#include "platform/sys/message_box.h"
#include "platform/sys/process.h"

namespace koffra {

// The page the Join button opens.
std::string JoinPageAddress();

class KoffraDlg : public plat::app::Dialog, public IBillingHandler {
 public:
  static constexpr uintptr_t kGameWatchTimer = 1000;
  static constexpr uint32_t kGameWatchMs = 1000;
  // Watches the web-page openers Join started, for one that fails.
  static constexpr uintptr_t kJoinWatchTimer = 1001;
  static constexpr uint32_t kJoinWatchMs = 200;
  // User id and password longer than this are refused before anything is sent.
  static constexpr std::size_t kMaxFieldLength = 21;

  enum class Stage {
    kOpening,      // reading the settings, connecting
    kWaiting,      // connected: the player may log in
    kLoginSent,    // Connect is disabled until the server's notice 0
    kGameRunning,  // the dialog is disabled and watches the game
    kQuitting,     // the quit message is posted: nothing more is shown
  };

  KoffraDlg();
  ~KoffraDlg() override;

  Stage stage() const { return stage_; }
  std::uint32_t application_number() const { return application_; }
  const BillingTexts& texts() const { return texts_; }

  // The dialog's own message that takes up a server event (below).
  static constexpr std::uint32_t kServerEventMessage = 0x8001;  // WM_APP + 1

  // IBillingHandler. The library calls these while it hands a frame on, and
  // reads no further frame until they return: all but the ping are taken up
  // from the dialog's own message instead, so that a box one of them raises
  // waits with the socket still read (pings answered meanwhile).
  void OnState(std::uint16_t state) override;
  void OnError(std::uint16_t code) override;
  void OnLoginResult(std::uint8_t code, std::uint32_t billing_id) override;
  void OnNotice(std::uint8_t code) override;
  void OnPing() override;

  // Enter logs in, wherever the focus is; it never closes the dialog.
  bool PreTranslateMessage(const plat::win::Message& message) override;

 protected:
  bool OnInitDialog() override;
  void OnPaint(plat::app::Canvas& canvas) override;
  void OnDestroy() override;
  void OnTimer(uintptr_t id) override;
  bool OnCommand(std::uint16_t id, std::uint16_t code, plat::app::WindowHandle control) override;

  intptr_t WindowProc(std::uint32_t message, uintptr_t wparam, intptr_t lparam) override;

  void OnConnect();
  void OnExit();
  void OnJoin();

 private:
  enum class ServerEvent : uintptr_t { kState, kError, kLoginResult, kNotice };
  void PostServerEvent(ServerEvent event, std::uint32_t code, std::uint32_t value = 0);
  void TakeUpServerEvent(ServerEvent event, std::uint32_t code, std::uint32_t value);
  void HandleState(std::uint16_t state);
  void HandleError(std::uint16_t code);
  void HandleLoginResult(std::uint8_t code, std::uint32_t billing_id);
  void HandleNotice(std::uint8_t code);

  enum class BoxKind { kError, kQuestion, kInformation, kPlain };
  plat::sys::MessageBoxResult ShowMessage(std::string_view text, BoxKind kind);
  void ShowError(int message, std::string_view suffix = {});
  void Quit(int exit_code);
  void StartGame(std::uint32_t billing_id);
  void WatchOpeners();
  void ReportJoinFailure(const std::string& why);
  // Calls a library export by name; a missing library or export is reported
  // once and ends the program instead.
  template <typename Function, typename... Args>
  bool CallMurrel(const char* name, Args... args);
  void ReportMissingLibrary(const std::string& what);

  Stage stage_ = Stage::kOpening;
  std::unique_ptr<plat::sys::Process> game_;
  std::vector<std::unique_ptr<plat::sys::Process>> openers_;  // started by Join, until they end
  MurrelBinding murrel_;
  bool murrel_reported_ = false;
  std::uint8_t language_ = 0;
  std::uint32_t application_ = 0;
  std::string text_file_;
  BillingTexts texts_;
  std::string user_id_;  // the one the game is started with; the password is never kept
  BitmapEx background_;
};

}  // namespace koffra
