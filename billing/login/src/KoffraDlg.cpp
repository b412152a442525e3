/*
 * Runs the login: OnInitDialog reads the application number, language and texts, loads the billing
 * library, registers this dialog with InitDll and connects. The library's state, error, result and
 * notice callbacks are posted as kServerEventMessage, unpacked in WindowProc and handled according
 * to stage_, which gates each step: kWaiting allows one login, kLoginSent awaits the answer,
 * result 0 starts the game, and kGameRunning polls it until it ends and the dialog closes. Quit
 * moves to kQuitting once and posts the exit code, after which no box is shown. OnDestroy calls
 * ExitDll before the library is freed.
 */
#include "KoffraDlg.h"

#include "ApplicationNumber.h"
#include "GameStart.h"
#include "KoffraTemplate.h"
#include "murrel/BillingProtocol.h"
#include "murrel/Murrel.h"
#include "platform/app/button_controls.h"
#include "platform/app/resources.h"
#include "platform/sys/debug.h"
#include "platform/sys/profile.h"
#include "platform/sys/shell.h"
#include "platform/sys/text.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"
#include "platform/win/queue.h"

#ifndef KOFFRA_WEB_HOST
// A build may define KOFFRA_WEB_HOST to send the Join page to another host.
#define KOFFRA_WEB_HOST "www.ostravel.example"
#endif

namespace koffra {
namespace {

namespace msg = plat::win::msg;

// The server address read from the text file is cut to this many bytes, on a character boundary.
constexpr std::size_t kMaxAddressLength = 255;

}  // namespace

std::string JoinPageAddress() { return std::string("http://") + KOFFRA_WEB_HOST + "/ostravel/account_join/index.html"; }

KoffraDlg::KoffraDlg() : Dialog(KoffraTemplate()) {}

KoffraDlg::~KoffraDlg() {
  // OnDestroy must still find this class's handlers.
  Destroy();
}

bool KoffraDlg::OnInitDialog() {
  for (const std::uint16_t button : {id::kConnect, id::kExit, id::kJoin}) {
    if (auto* pictures = GetDlgItemAs<plat::app::BitmapButton>(button)) pictures->AutoLoad();
  }
  Dialog::OnInitDialog();
  SetIcon(plat::app::LoadBitmapResource(kIconId));
  background_.LoadResource(kBackgroundId);

  // The texts are loaded before the checks below so that their error boxes have words to show.
  application_ = ReadApplicationNumber();
  // The Lang value is cut to 8 bits: 300 gives 44, so the file read is Billing44.ini.
  language_ = static_cast<std::uint8_t>(plat::sys::GetProfileInt(".\\UserOption.ini", "Option", "Lang", 0));
  text_file_ = BillingTexts::FileName(language_);
  texts_.Load(text_file_);

  if (application_ == 0) {
    ShowError(message::kNoApplication);
    // Quit only posts the exit code; returning false ends initialization here.
    Quit(0);
    return false;
  }
  if (!murrel_.Load()) {
    ReportMissingLibrary("Murrel.dll");
    return false;
  }
  // The dialog is handed over as both the library's window and its handler; a library lacking
  // InitDll has already been reported and quit.
  if (!CallMurrel<MurrelInitDll>("InitDll", static_cast<plat::app::Window*>(this),
                                 static_cast<IBillingHandler*>(this)) ||
      stage_ == Stage::kQuitting) {
    return false;
  }
  const std::string address =
      CutText(plat::sys::GetProfileString(text_file_, "Billing", "IP", ""), kMaxAddressLength);
  // The outcome arrives through the handler, before the call returns.
  CallMurrel<MurrelConnect>("Murrel_Connect", address.c_str());
  // Only an opening that nothing ended moves on; a connect that already quit leaves the stage at
  // kQuitting, and Connect does nothing before kWaiting.
  if (stage_ == Stage::kOpening) stage_ = Stage::kWaiting;
  return true;
}

bool KoffraDlg::PreTranslateMessage(const plat::win::Message& message) {
  if (message.id == msg::kKeyDown && message.wparam == static_cast<uintptr_t>(plat::win::vk::kReturn)) {
    OnConnect();
    // Returning true consumes the key, so the dialog's own Enter handling never sees it.
    return true;
  }
  return Dialog::PreTranslateMessage(message);
}

bool KoffraDlg::OnCommand(std::uint16_t control_id, std::uint16_t code, plat::app::WindowHandle control) {
  if (code == plat::app::notify::kClicked) {
    switch (control_id) {
      case id::kConnect:
        OnConnect();
        return true;
      case id::kExit:
        OnExit();
        return true;
      case id::kJoin:
        OnJoin();
        return true;
      default:
        break;
    }
  }
  return Dialog::OnCommand(control_id, code, control);
}

void KoffraDlg::OnConnect() {
  // One login at a time, and none while the game runs.
  if (stage_ != Stage::kWaiting) return;
  const std::string user_id = GetDlgItemText(id::kUserId);
  const std::string password = GetDlgItemText(id::kPassword);
  // Lengths are bytes of the edit texts; 22 bytes or more refuses the login and leaves the stage
  // at kWaiting.
  if (user_id.size() > kMaxFieldLength) {
    ShowError(message::kUserIdTooLong);
    return;
  }
  if (password.size() > kMaxFieldLength) {
    ShowError(message::kPasswordTooLong);
    return;
  }
  user_id_ = user_id;
  // The stage moves and the button is disabled before sending, so a second Enter while the answer
  // is awaited is dropped.
  stage_ = Stage::kLoginSent;
  EnableDlgItem(id::kConnect, false);
  // Only the low 16 bits of the application number go out: 0x00012345 sends 0x2345. The password
  // lives only in this local.
  CallMurrel<MurrelSendLogIn>("SendLogIn", static_cast<std::uint16_t>(application_ & 0xFFFF), user_id_.c_str(),
                              password.c_str());
}

void KoffraDlg::OnExit() { Quit(0); }

void KoffraDlg::OnJoin() {
  std::string why;
  // A failure to start the opener is reported at once; a started one is kept and polled every 200
  // ms by WatchOpeners.
  std::unique_ptr<plat::sys::Process> opener = plat::sys::StartWebOpener(JoinPageAddress(), &why);
  if (opener == nullptr) {
    ReportJoinFailure(why);
    return;
  }
  openers_.push_back(std::move(opener));
  SetTimer(kJoinWatchTimer, kJoinWatchMs);
}

void KoffraDlg::WatchOpeners() {
  // An opener that hands the page to the browser ends with 0; one that runs
  // on (the browser itself in the foreground) opened it too.
  std::vector<std::uint32_t> failures;
  for (auto it = openers_.begin(); it != openers_.end();) {
    const std::uint32_t code = (*it)->ExitCode();
    if (code == plat::sys::kStillActive) {
      ++it;
      continue;
    }
    if (code != 0) failures.push_back(code);
    it = openers_.erase(it);
  }
  // The boxes come after the list is updated and the timer stopped when it is empty, so a box that
  // waits leaves no ended opener behind to be reported again.
  if (openers_.empty()) KillTimer(kJoinWatchTimer);
  for (const std::uint32_t code : failures) ReportJoinFailure("the web page opener failed with code " + std::to_string(code));
}

void KoffraDlg::ReportJoinFailure(const std::string& why) {
  plat::sys::DebugOutput("Koffra: join page: " + why + "\n");
  // Once quitting, a failure only reaches the debug output.
  if (stage_ == Stage::kQuitting) return;
  // The reason arrives as UTF-8 and is converted to code page 949 for the box, the encoding the
  // loaded texts are cut in.
  ShowMessage(JoinFailedText(JoinPageAddress(), plat::sys::Utf8ToCp949(why)), BoxKind::kInformation);
}

void KoffraDlg::OnPaint(plat::app::Canvas& canvas) { background_.Draw(canvas, plat::app::Point{0, 0}); }

// Three cases share this method: the Join watch, the game watch, and any other timer, which goes
// to the base dialog.
void KoffraDlg::OnTimer(uintptr_t timer_id) {
  if (timer_id == kJoinWatchTimer) {
    WatchOpeners();
    return;
  }
  if (timer_id != kGameWatchTimer) {
    Dialog::OnTimer(timer_id);
    return;
  }
  // A game that was killed reports the signal, never "still active".
  if (game_ != nullptr && game_->ExitCode() == plat::sys::kStillActive) return;
  KillTimer(kGameWatchTimer);
  // A game that ended, or a null game_, closes the dialog with OK.
  EndDialog(plat::app::kIdOk);
}

void KoffraDlg::OnDestroy() {
  Dialog::OnDestroy();
  // Both timers are killed whether or not they were set.
  KillTimer(kGameWatchTimer);
  KillTimer(kJoinWatchTimer);
  background_.Delete();
  // The library's socket window runs its code: a library whose ExitDll could
  // not be called stays loaded.
  if (murrel_.IsLoaded() && CallMurrel<MurrelExitDll>("ExitDll")) murrel_.Free();
}

void KoffraDlg::OnState(std::uint16_t state) { PostServerEvent(ServerEvent::kState, state); }
void KoffraDlg::OnError(std::uint16_t code) { PostServerEvent(ServerEvent::kError, code); }
void KoffraDlg::OnLoginResult(std::uint8_t code, std::uint32_t billing_id) {
  PostServerEvent(ServerEvent::kLoginResult, code, billing_id);
}
void KoffraDlg::OnNotice(std::uint8_t code) { PostServerEvent(ServerEvent::kNotice, code); }

void KoffraDlg::PostServerEvent(ServerEvent event, std::uint32_t code, std::uint32_t value) {
  // Code goes in the upper 32 bits and value in the lower: code 5 with value 7 packs to
  // 0x0000000500000007, and WindowProc splits it back the same way.
  const intptr_t packed = static_cast<intptr_t>((static_cast<std::uint64_t>(code) << 32) | value);
  // Without a window (never shown, or gone) there is no loop to take it up later.
  if (!PostMessage(kServerEventMessage, static_cast<uintptr_t>(event), packed)) TakeUpServerEvent(event, code, value);
}

intptr_t KoffraDlg::WindowProc(std::uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message != kServerEventMessage) return Dialog::WindowProc(message, wparam, lparam);
  const auto packed = static_cast<std::uint64_t>(lparam);
  TakeUpServerEvent(static_cast<ServerEvent>(wparam), static_cast<std::uint32_t>(packed >> 32),
                    static_cast<std::uint32_t>(packed));
  return 0;
}

void KoffraDlg::TakeUpServerEvent(ServerEvent event, std::uint32_t code, std::uint32_t value) {
  switch (event) {
    case ServerEvent::kState:
      HandleState(static_cast<std::uint16_t>(code));
      break;
    case ServerEvent::kError:
      HandleError(static_cast<std::uint16_t>(code));
      break;
    case ServerEvent::kLoginResult:
      HandleLoginResult(static_cast<std::uint8_t>(code), value);
      break;
    case ServerEvent::kNotice:
      HandleNotice(static_cast<std::uint8_t>(code));
      break;
  }
}

void KoffraDlg::HandleState(std::uint16_t state) {
  // Only the closed state counts; every other state is ignored, and so is everything once
  // quitting.
  if (stage_ == Stage::kQuitting || state != BillingState::kClosed) return;
  ShowError(message::kServerClosed);
  Quit(0);
}

void KoffraDlg::HandleError(std::uint16_t code) {
  const std::string_view words = ErrorCodeText(code);
  if (stage_ == Stage::kQuitting || words.empty()) return;
  // BillingError::kConnect shows the connect-failed message, other codes the failure message, each
  // with its code words; code 8, for instance, adds " (Code : RECV)". Codes outside 1 to 8 show
  // nothing and change nothing.
  ShowError(code == BillingError::kConnect ? message::kConnectFailed : message::kFailure, words);
  // The disconnect's own reports are posted: they find the program quitting.
  if (code == BillingError::kConnect) CallMurrel<MurrelDisconnect>("Murrel_Disconnect");
  // Either way the program ends with exit code -1.
  Quit(-1);
}

void KoffraDlg::HandleLoginResult(std::uint8_t code, std::uint32_t billing_id) {
  if (stage_ == Stage::kQuitting) return;
  if (code == 0) {
    // Only the answer to this program's login starts a game, and only one.
    if (stage_ == Stage::kLoginSent && game_ == nullptr) StartGame(billing_id);
    return;
  }
  // Result 3 asks whether to end the other session; Yes asks the server to disconnect it, No
  // leaves things as they are.
  if (code == 3) {
    if (ShowMessage(texts_.Get(message::kAlreadyLoggedIn), BoxKind::kQuestion) == plat::sys::MessageBoxResult::kYes) {
      CallMurrel<MurrelSendForceDisconnect>("SendForceDisconnect");
    }
    return;
  }
  // Other results go through the table: result 7 shows message 13, result 10 shows nothing.
  const int reply = MessageForLoginResult(code);
  if (reply >= 0) ShowError(reply);
}

void KoffraDlg::HandleNotice(std::uint8_t code) {
  if (stage_ == Stage::kQuitting) return;
  switch (code) {
    case 0:
      ShowError(message::kLoginAgain);
      EnableDlgItem(id::kConnect, true);
      // The stage returns to kWaiting only from kLoginSent, so a running game stays watched.
      if (stage_ == Stage::kLoginSent) stage_ = Stage::kWaiting;
      break;
    case 1:
      ShowError(message::kFailure);
      // Notice 1 ends the program with exit code -1.
      Quit(-1);
      break;
    case 2:
      // The watch timer sees the end and closes the program.
      if (game_ != nullptr) game_->Terminate(0);
      ShowError(message::kGameEnded);
      break;
    default:
      break;
  }
}

void KoffraDlg::OnPing() {
  // Pings are answered straight from the callback, not posted, and stop once the program is
  // quitting.
  if (stage_ != Stage::kQuitting) CallMurrel<MurrelSendDummy>("SendDummy");
}

// On a start failure the server is disconnected and the dialog closes with Cancel, so no second
// login follows; on success the dialog is disabled and the game checked every second.
void KoffraDlg::StartGame(std::uint32_t billing_id) {
  std::string why;
  game_ = plat::sys::Process::Start(GameArguments(user_id_, billing_id), &why);
  if (game_ == nullptr) {
    plat::sys::DebugOutput("Koffra: the game cannot be started: " + why + "\n");
    ShowError(message::kGameNotStarted);
    CallMurrel<MurrelDisconnect>("Murrel_Disconnect");
    EndDialog(plat::app::kIdCancel);
    return;
  }
  stage_ = Stage::kGameRunning;
  SetTimer(kGameWatchTimer, kGameWatchMs);
  Enable(false);
}

// Every box is owned by the dialog and carries the program's caption; kPlain sets neither icon nor
// buttons, leaving those fields as the request makes them.
plat::sys::MessageBoxResult KoffraDlg::ShowMessage(std::string_view text, BoxKind kind) {
  plat::sys::MessageBoxRequest box;
  box.text = std::string(text);
  box.caption = kBoxCaption;
  box.owner = Handle();
  if (kind == BoxKind::kError) box.icon = plat::sys::MessageBoxIcon::kError;
  if (kind == BoxKind::kInformation) box.icon = plat::sys::MessageBoxIcon::kInformation;
  if (kind == BoxKind::kQuestion) {
    box.icon = plat::sys::MessageBoxIcon::kQuestion;
    box.buttons = plat::sys::MessageBoxButtons::kYesNo;
  }
  return plat::sys::ShowMessageBox(box);
}

void KoffraDlg::ShowError(int message, std::string_view suffix) {
  // A message that was not loaded leaves only the suffix, or an empty box.
  ShowMessage(texts_.Get(message) + std::string(suffix), BoxKind::kError);
}

void KoffraDlg::Quit(int exit_code) {
  // Only the first call counts: its exit code is the one posted, and later calls, such as a
  // Quit(0) after a Quit(-1), do nothing.
  if (stage_ == Stage::kQuitting) return;
  stage_ = Stage::kQuitting;
  plat::win::PostQuit(exit_code);
}

template <typename Function, typename... Args>
bool KoffraDlg::CallMurrel(const char* name, Args... args) {
  // A library that did not load was reported then.
  if (!murrel_.IsLoaded()) return false;
  // A loaded library with a missing export is reported and quits with -1; the false return lets
  // callers stop.
  if (murrel_.Call<Function>(name, args...)) return true;
  ReportMissingLibrary(std::string("Murrel.dll: ") + name);
  return false;
}

void KoffraDlg::ReportMissingLibrary(const std::string& what) {
  // The library's problem goes to the debug output every time, but only the first report shows a
  // box and quits; a report during quitting shows none.
  plat::sys::DebugOutput("Koffra: " + murrel_.Problem() + "\n");
  if (murrel_reported_) return;
  murrel_reported_ = true;
  if (stage_ != Stage::kQuitting) ShowError(message::kFailure, " (" + what + ")");
  Quit(-1);
}

}  // namespace koffra
