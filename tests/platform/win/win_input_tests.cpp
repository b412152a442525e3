// Keyboard and mouse input: key state views, key and character messages, mouse
// routing, capture and double clicks, through injection and through SDL events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"
#include "platform/win/pointer.h"
#include "win/native.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"
#include "win_test_support.h"

namespace plat::win {
namespace {

using testing::MakeChild;
using testing::MakeTopLevel;
using testing::Recorder;
using testing::TakeAll;

// The state is a 16-bit value whose high bit marks "down", which makes the value negative. For
// example, 0x8001 read as int16_t is below zero.
bool IsDown(int16_t state) { return state < 0; }
// The low bit carries the toggle in GetKeyState's view. In GetAsyncKeyState's view it means
// "pressed since this key was last queried", as the tests below show.
bool Bit0(int16_t state) { return (state & 1) != 0; }

// Keeps the messages whose id matches, in their original order. CharsOf and the character tests
// use it to pick out kChar messages.
std::vector<Message> Only(const std::vector<Message>& messages, uint32_t id) {
  std::vector<Message> out;
  for (const Message& m : messages) {
    if (m.id == id) out.push_back(m);
  }
  return out;
}

// A visible top-level window at (100, 50) on the screen, active and focused.
class InputTest : public ::testing::Test {
 protected:
  // MakeTopLevel is expected to activate and focus the new window. Every key test relies on
  // unrouted keys landing on top_.
  void SetUp() override {
    top_ = MakeTopLevel(&recorder_, Rect{100, 50, 500, 350});
    ASSERT_EQ(GetFocus(), top_);
  }
  // Keys and buttons a test leaves held are not the next one's.
  void TearDown() override {
    // Both key views are reset here, so a key left down cannot change the next test's messages or
    // state bits. The queue is then drained.
    ClearKeyboardState();
    TakeAll();
  }

  // Presses (or releases) the keys in order, then takes every message.
  std::vector<Message> Press(std::initializer_list<int> keys, bool down = true) {
    // Each InjectKey changes the async view at once and queues a message. The sync view only
    // follows as TakeAll removes those messages.
    for (int key : keys) InjectKey(key, down);
    return TakeAll();
  }

  Recorder recorder_;
  WindowHandle top_ = nullptr;
};

// The two views move at different times: the async view at injection, and the sync view when the
// message is removed from the queue.
TEST_F(InputTest, AsyncStateChangesAtInjectionSyncStateWhenTheMessageIsTaken) {
  InjectKey('A', true);
  EXPECT_TRUE(IsDown(GetAsyncKeyState('A')));
  EXPECT_FALSE(IsDown(GetKeyState('A')));
  Message message;
  ASSERT_TRUE(PeekMessage(&message, false));  // looking does not take it
  EXPECT_FALSE(IsDown(GetKeyState('A')));
  ASSERT_TRUE(PeekMessage(&message, true));
  ASSERT_EQ(message.id, msg::kKeyDown);
  EXPECT_TRUE(IsDown(GetKeyState('A')));
  EXPECT_TRUE(Bit0(GetKeyState('A')));  // toggled by the press

  InjectKey('A', false);
  EXPECT_FALSE(IsDown(GetAsyncKeyState('A')));
  EXPECT_TRUE(IsDown(GetKeyState('A')));  // the release is still queued
  TakeAll();
  EXPECT_FALSE(IsDown(GetKeyState('A')));
  EXPECT_TRUE(Bit0(GetKeyState('A')));  // the toggle stays until the next press

  // A second full press and release flips the toggle back. A down press is what toggles, so two
  // presses leave it clear.
  Press({'A'});
  Press({'A'}, false);
  EXPECT_FALSE(Bit0(GetKeyState('A')));
}

// A press and release with no query in between leaves 0x0001: not down, but pressed since the last
// query. Querying that key clears the bit, so the next answer is 0.
TEST_F(InputTest, AsyncBit0MeansPressedSinceTheLastQueryOfThatKey) {
  EXPECT_EQ(GetAsyncKeyState('B'), 0);
  InjectKey('B', true);
  InjectKey('B', false);
  EXPECT_EQ(GetAsyncKeyState('C'), 0);  // another key's query does not clear it
  const int16_t first = GetAsyncKeyState('B');
  EXPECT_FALSE(IsDown(first));
  EXPECT_TRUE(Bit0(first));
  EXPECT_EQ(GetAsyncKeyState('B'), 0);

  InjectKey('B', true);
  // Down and not yet queried gives 0x8001. The next query still reports down but has cleared the
  // low bit, so it answers 0x8000.
  EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState('B')), 0x8001u);
  EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState('B')), 0x8000u);
}

TEST_F(InputTest, KeysOutsideTheKeyboardAreNotInjected) {
  // Mouse button codes and the other listed codes are refused by InjectKey. They neither change
  // the async view nor queue a message.
  for (int key : {vk::kLButton, vk::kRButton, vk::kMButton, 0xE5, -3, 400}) {
    InjectKey(key, true);
    EXPECT_EQ(GetAsyncKeyState(key), 0);
  }
  EXPECT_TRUE(TakeAll().empty());
}

TEST_F(InputTest, ClearKeyboardStateForgetsBothViews) {
  // Pressing the left shift must also set the generic shift code in the sync view, which the
  // ASSERT checks before clearing.
  Press({vk::kLShift, 'Q'});
  ASSERT_TRUE(IsDown(GetKeyState(vk::kShift)));
  ClearKeyboardState();
  for (int key : {vk::kShift, vk::kLShift, static_cast<int>('Q')}) {
    EXPECT_EQ(GetKeyState(key), 0);
    EXPECT_EQ(GetAsyncKeyState(key), 0);
  }
  // Codes outside the table, below zero or at kCount, answer 0 in both views.
  EXPECT_EQ(GetKeyState(-1), 0);
  EXPECT_EQ(GetAsyncKeyState(vk::kCount), 0);
}

TEST_F(InputTest, SidedModifiersReportTheGenericCodeAndHoldBothInTheState) {
  // pressed is what gets injected. message_vk is expected in wparam, sided is the side-specific
  // code that must be down, and other_side must stay up. scan and extended are the expected lparam
  // fields.
  struct Case {
    int pressed;
    int message_vk;
    int sided;
    int other_side;
    uint8_t scan;
    bool extended;
  };
  // The generic kShift is recorded as the left shift with its scan code. The right Control and
  // right Alt share their left key's scan code and differ only by the extended bit.
  const Case cases[] = {
      {vk::kLShift, vk::kShift, vk::kLShift, vk::kRShift, 0x2A, false},
      {vk::kRShift, vk::kShift, vk::kRShift, vk::kLShift, 0x36, false},
      {vk::kShift, vk::kShift, vk::kLShift, vk::kRShift, 0x2A, false},
      {vk::kLControl, vk::kControl, vk::kLControl, vk::kRControl, 0x1D, false},
      {vk::kRControl, vk::kControl, vk::kRControl, vk::kLControl, 0x1D, true},
      {vk::kLMenu, vk::kMenu, vk::kLMenu, vk::kRMenu, 0x38, false},
      {vk::kRMenu, vk::kMenu, vk::kRMenu, vk::kLMenu, 0x38, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    // Each case starts from an empty keyboard, so a side held by the previous case cannot keep the
    // generic code down.
    ClearKeyboardState();
    const std::vector<Message> taken = Press({c.pressed});
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].wparam, static_cast<uintptr_t>(c.message_vk));
    const auto lparam = static_cast<uintptr_t>(taken[0].lparam);
    // Bits 16 to 23 of a key message's lparam hold the scan code.
    EXPECT_EQ((lparam >> 16) & 0xFF, c.scan);
    EXPECT_EQ((lparam & msg::kKeyExtended) != 0, c.extended);
    // Press has already taken the message, so the sync view has caught up and both views must
    // agree.
    for (auto* state : {&GetKeyState, &GetAsyncKeyState}) {
      EXPECT_TRUE(IsDown(state(c.message_vk)));
      EXPECT_TRUE(IsDown(state(c.sided)));
      EXPECT_FALSE(IsDown(state(c.other_side)));
    }
    // The generic code stays down while the other side is still held.
    Press({c.other_side});
    // Releasing the first side while the other is still held must not release the generic code.
    // Only the second release, checked below, clears it in both views.
    Press({c.pressed}, false);
    EXPECT_TRUE(IsDown(GetKeyState(c.message_vk)));
    Press({c.other_side}, false);
    EXPECT_FALSE(IsDown(GetKeyState(c.message_vk)));
    EXPECT_FALSE(IsDown(GetAsyncKeyState(c.message_vk)));
  }
}

// Whether a key arrives as kKeyDown or kSysKeyDown, and whether the Alt bit is set in lparam,
// depends on the held modifiers and the key itself.
TEST_F(InputTest, KeyMessageKindsAndFlags) {
  struct Case {
    const char* name;
    std::vector<int> held;
    int key;
    uint32_t down_message;
    uint32_t up_message;
    bool alt_bit;
  };
  // The cases show that F10 alone is a system key without the Alt bit. Ctrl with Alt gives plain
  // key messages but still sets the Alt bit.
  const Case cases[] = {
      {"plain letter", {}, 'A', msg::kKeyDown, msg::kKeyUp, false},
      {"Alt+letter", {vk::kMenu}, 'A', msg::kSysKeyDown, msg::kSysKeyUp, true},
      {"Alt itself", {}, vk::kMenu, msg::kSysKeyDown, msg::kSysKeyUp, true},
      {"F10 without Alt", {}, vk::kF1 + 9, msg::kSysKeyDown, msg::kSysKeyUp, false},
      {"Ctrl+Alt+letter", {vk::kControl, vk::kMenu}, 'A', msg::kKeyDown, msg::kKeyUp, true},
      {"Shift+arrow", {vk::kShift}, vk::kLeft, msg::kKeyDown, msg::kKeyUp, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearKeyboardState();
    // The held modifiers' own messages are discarded, so down[0] is the message for the key under
    // test.
    for (int key : c.held) InjectKey(key, true);
    TakeAll();
    const std::vector<Message> down = Press({c.key});
    // A letter may be followed by a kChar, so only the first message is checked in detail.
    ASSERT_FALSE(down.empty());
    EXPECT_EQ(down[0].id, c.down_message);
    EXPECT_EQ(down[0].window, top_);
    const auto down_flags = static_cast<uintptr_t>(down[0].lparam);
    EXPECT_EQ(down_flags & 0xFFFF, 1u);  // repeat count
    EXPECT_EQ((down_flags & msg::kKeyAltDown) != 0, c.alt_bit);
    // A first press has neither the "was down" bit nor the "released" bit.
    EXPECT_EQ(down_flags & (msg::kKeyWasDown | msg::kKeyReleased), 0u);

    // Pressing again without a release is treated as a repeat: the same down message id, now with
    // the "was down" bit set.
    const std::vector<Message> repeat = Press({c.key});
    ASSERT_FALSE(repeat.empty());
    EXPECT_EQ(repeat[0].id, c.down_message);
    EXPECT_NE(static_cast<uintptr_t>(repeat[0].lparam) & msg::kKeyWasDown, 0u);

    const std::vector<Message> up = Press({c.key}, false);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].id, c.up_message);
    const auto up_flags = static_cast<uintptr_t>(up[0].lparam);
    // A key-up carries both the "was down" and "released" bits.
    EXPECT_EQ(up_flags & (msg::kKeyWasDown | msg::kKeyReleased), msg::kKeyWasDown | msg::kKeyReleased);
    // Held keys are released and their messages dropped, leaving nothing down for the next case.
    for (auto it = c.held.rbegin(); it != c.held.rend(); ++it) InjectKey(*it, false);
    TakeAll();
  }
}

TEST_F(InputTest, RepeatDoesNotToggleTheSyncState) {
  // One press followed by two repeats, with no release in between.
  Press({'R'});
  Press({'R'});
  Press({'R'});
  EXPECT_TRUE(Bit0(GetKeyState('R')));
}

// Each kChar carries a single byte in wparam, so the value is narrowed to uint8_t.
std::vector<uint8_t> CharsOf(const std::vector<Message>& messages) {
  std::vector<uint8_t> chars;
  for (const Message& m : Only(messages, msg::kChar)) chars.push_back(static_cast<uint8_t>(m.wparam));
  return chars;
}

TEST_F(InputTest, KeysTypeCharacters) {
  struct Case {
    const char* name;
    std::vector<int> held;
    int key;
    std::vector<uint8_t> chars;
  };
  // Ctrl with a letter types that letter's control code: 'A' gives 1 and 'Z' gives 26. Alt+letter
  // and arrows produce no kChar.
  const Case cases[] = {
      {"letter", {}, 'A', {'a'}},
      {"Shift+letter", {vk::kShift}, 'A', {'A'}},
      {"Shift+digit", {vk::kRShift}, '1', {'!'}},
      {"space", {}, vk::kSpace, {' '}},
      {"Enter", {}, vk::kReturn, {13}},
      {"Backspace", {}, vk::kBack, {8}},
      {"Tab", {}, vk::kTab, {9}},
      {"Escape", {}, vk::kEscape, {27}},
      {"Ctrl+A", {vk::kControl}, 'A', {1}},
      {"Ctrl+Z", {vk::kRControl}, 'Z', {26}},
      {"Alt+letter types nothing", {vk::kMenu}, 'A', {}},
      {"arrow types nothing", {}, vk::kLeft, {}},
      {"keypad digit", {}, vk::kNumpad0 + 7, {'7'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearKeyboardState();
    for (int key : c.held) InjectKey(key, true);
    TakeAll();
    // The case's held keys are already down and their messages taken, so this holds only the key's
    // own messages.
    const std::vector<Message> taken = Press({c.key});
    EXPECT_EQ(CharsOf(taken), c.chars);
    if (!c.chars.empty()) {
      // The key message comes first.
      EXPECT_NE(taken[0].id, msg::kChar);
      // The character goes to the same focused window as the key message.
      EXPECT_EQ(Only(taken, msg::kChar)[0].window, top_);
    }
  }
}

// Injected UTF-8 text is converted to code page 949. Each resulting byte is queued as its own
// kChar.
TEST_F(InputTest, TextArrivesAsCodePage949Bytes) {
  struct Case {
    const char* utf8;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"a", {'a'}},
      {"\xEA\xB0\x80", {0xB0, 0xA1}},                        // U+AC00: lead byte, then trail byte
      // U+D7A3 lies outside the common 2350 syllables: its trail byte is 'R'.
      {"x\xED\x9E\xA3y", {'x', 0xC6, 0x52, 'y'}},
      {"\xEA\xB0\x80\xEA\xB0\x81", {0xB0, 0xA1, 0xB0, 0xA2}},  // two syllables
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    InjectText(c.utf8);
    const std::vector<Message> taken = TakeAll();
    EXPECT_EQ(CharsOf(taken), c.bytes);
    // Every message taken is one character byte: the text produces no key messages.
    EXPECT_EQ(taken.size(), c.bytes.size());
  }
}

// With focus moved to the child, both the key-down and the kChar produced for 'K' are addressed to
// the child instead of top_.
TEST_F(InputTest, KeysGoToTheFocusedChild) {
  Recorder child_recorder;
  const WindowHandle edit = MakeChild(top_, &child_recorder, Rect{0, 0, 100, 20});
  SetFocus(edit);
  const std::vector<Message> taken = Press({'K'});
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].window, edit);
  EXPECT_EQ(taken[1].window, edit);
}

TEST_F(InputTest, WithoutFocusOrActiveWindowKeysOnlyChangeTheAsyncState) {
  // Hiding the only top-level window leaves no active window. The key then has nowhere to go but
  // the async view.
  ShowWindow(top_, false);
  ASSERT_EQ(GetActiveWindow(), nullptr);
  InjectKey('N', true);
  EXPECT_TRUE(IsDown(GetAsyncKeyState('N')));
  EXPECT_TRUE(TakeAll().empty());
}

// Native key events take the same path: a layout that puts 'a' on the Q key
// reports the letter it types, with the Q key's scan code.
TEST_F(InputTest, NativeKeyEventsUseTheLayoutForLettersAndTheScancodeForTheRest) {
  struct Case {
    // scancode is the physical key and keycode is what the layout types. vk and scan are what the
    // key message must report.
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    int vk;
    uint8_t scan;
  };
  // For the Q key typing 'a', the letter's code comes from the keycode and the scan code from the
  // Q key. For '1', which types an ampersand, the code comes from the scancode.
  const Case cases[] = {
      {SDL_SCANCODE_Q, SDLK_a, 'A', 0x10},
      {SDL_SCANCODE_1, SDLK_AMPERSAND, '1', 0x02},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, vk::kReturn, 0x1C},
      {SDL_SCANCODE_F5, SDLK_F5, vk::kF1 + 4, 0x3F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vk);
    // The event is zeroed so that every field not set below is 0.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = c.scancode;
    event.key.keysym.sym = c.keycode;
    // SDL_PushEvent answers 1 when the event was queued. TakeAll then turns it into queue
    // messages.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    const std::vector<Message> taken = TakeAll();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken[0].id, msg::kKeyDown);
    EXPECT_EQ(taken[0].wparam, static_cast<uintptr_t>(c.vk));
    EXPECT_EQ((static_cast<uintptr_t>(taken[0].lparam) >> 16) & 0xFF, c.scan);
    // The same event is pushed again as a key-up. Taking it must clear the sync view, or the next
    // case would start with the key down.
    event.type = SDL_KEYUP;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    TakeAll();
    EXPECT_FALSE(IsDown(GetKeyState(c.vk)));
  }
}

TEST_F(InputTest, NativeTextInputBecomesCharacters) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // SDL_strlcpy bounds the copy by the size of the event's fixed text buffer.
  SDL_strlcpy(event.text.text, "\xEA\xB0\x80!", sizeof(event.text.text));
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  // Native text goes through the same code page 949 conversion as InjectText. The multi-byte
  // character yields two bytes, then '!' one.
  EXPECT_EQ(CharsOf(TakeAll()), (std::vector<uint8_t>{0xB0, 0xA1, '!'}));
}

// An input method's text in the making: kept in code page 949 and announced,
// until committed text ends it.
TEST_F(InputTest, NativeCompositionIsAnnouncedUntilTheTextIsCommitted) {
  SDL_Event event{};
  event.type = SDL_TEXTEDITING;
  SDL_strlcpy(event.edit.text, "\xED\x95\x98", sizeof(event.edit.text));  // U+D558 being composed
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  std::vector<Message> taken = TakeAll();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].id, msg::kImeComposition);
  // wparam is 2 while the two-byte composition is held, and 0 once it is cleared.
  EXPECT_EQ(taken[0].wparam, 2u);
  EXPECT_EQ(GetCompositionText(), "\xC7\xCF");
  ASSERT_EQ(SDL_PushEvent(&event), 1);  // the same text again changes nothing
  EXPECT_TRUE(TakeAll().empty());
  // Committing text ends the composition: one kImeComposition with 0, then a kChar for each
  // committed byte.
  InjectText("\xED\x95\x9C");  // U+D55C committed
  taken = TakeAll();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].id, msg::kImeComposition);
  EXPECT_EQ(taken[0].wparam, 0u);
  EXPECT_EQ(GetCompositionText(), "");
  EXPECT_EQ(CharsOf(taken), (std::vector<uint8_t>{0xC7, 0xD1}));
}

// A focus-lost window event for top_'s native window must produce a key-up for every held key. It
// clears both views and leaves no active window.
TEST_F(InputTest, LosingTheKeyboardReleasesEveryHeldKey) {
  Press({vk::kLShift, 'W', vk::kRight});
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  event.window.windowID = SDL_GetWindowID(GetNativeWindow(top_));
  ASSERT_EQ(SDL_PushEvent(&event), 1);

  const std::vector<Message> taken = TakeAll();
  std::vector<uintptr_t> released;
  for (const Message& m : taken) {
    if (m.id == msg::kKeyUp || m.id == msg::kSysKeyUp) released.push_back(m.wparam);
  }
  // Sorting makes the check independent of the order in which the releases are queued. The left
  // shift is reported under the generic code.
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (std::vector<uintptr_t>{vk::kShift, vk::kRight, 'W'}));  // in code order
  for (int key : {vk::kShift, vk::kLShift, static_cast<int>('W'), vk::kRight}) {
    EXPECT_FALSE(IsDown(GetKeyState(key)));
    EXPECT_FALSE(IsDown(GetAsyncKeyState(key)));
  }
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

// top (100,50) on the screen, 400 x 300
// +- left panel (0,0)-(200,300)
// |  +- button (20,30)-(120,60)
// +- right panel (200,0)-(400,300), without double clicks
class MouseTest : public InputTest {
 protected:
  // The button is a child of the left panel, so its client origin sits at (20,30) in top_'s client
  // area. Only the left panel and the button ask for double clicks.
  void SetUp() override {
    InputTest::SetUp();
    left_ = MakeChild(top_, &left_recorder_, Rect{0, 0, 200, 300}, style::kVisible | style::kDoubleClicks);
    button_ = MakeChild(left_, &button_recorder_, Rect{20, 30, 120, 60},
                        style::kVisible | style::kDoubleClicks);
    right_ = MakeChild(top_, &right_recorder_, Rect{200, 0, 400, 300});
  }

  Recorder left_recorder_;
  Recorder button_recorder_;
  Recorder right_recorder_;
  WindowHandle left_ = nullptr;
  WindowHandle button_ = nullptr;
  WindowHandle right_ = nullptr;
};

TEST_F(MouseTest, MessagesGoToTheWindowUnderThePointInItsClientCoordinates) {
  struct Case {
    // Each point is hit-tested down to the deepest child. It is then made relative to that child's
    // origin. For example, (30,40) over the button at (20,30) gives (10,10), and (250,100) over
    // the right panel at x 200 gives (50,100).
    Point point;  // in the top-level window
    WindowHandle target;
    Point client;
  };
  const Case cases[] = {
      {{30, 40}, button_, {10, 10}},
      {{5, 5}, left_, {5, 5}},
      {{250, 100}, right_, {50, 100}},
  };
  for (const Case& c : cases) {
    InjectMouseMove(top_, c.point);
    const std::vector<Message> taken = TakeAll();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].id, msg::kMouseMove);
    EXPECT_EQ(taken[0].window, c.target);
    // lparam packs client x in the low word and y in the high word, read as signed values.
    EXPECT_EQ(msg::LowWordSigned(taken[0].lparam), c.client.x);
    EXPECT_EQ(msg::HighWordSigned(taken[0].lparam), c.client.y);
    // Screen coordinates add top_'s origin of (100,50). The same point must be the cursor position
    // and the position stamped on the message.
    const Point screen{100 + c.point.x, 50 + c.point.y};
    EXPECT_EQ(GetCursorPos(), screen);
    EXPECT_EQ(taken[0].cursor, screen);
  }
}

TEST_F(MouseTest, ThePointerPlacedOnTheScreenIsWhereTheCursorIs) {
  InjectMouseMove(top_, Point{30, 40});
  TakeAll();
  // SetCursorPos takes screen coordinates, and it is answered as set even where no window lies.
  SetCursorPos(Point{350, 150});
  EXPECT_EQ(GetCursorPos(), (Point{350, 150}));
  SetCursorPos(Point{-20, 900});  // off every window too
  EXPECT_EQ(GetCursorPos(), (Point{-20, 900}));
}

TEST_F(MouseTest, InjectedInputLeavesTheDesktopsPointerWhichPlacingThePointerMoves) {
  // The injected move to (30,40) places the cursor at (130,90) on the screen. It leaves the
  // desktop pointer at the (150,90) set before.
  SetCursorPos(Point{150, 90});
  InjectMouseMove(top_, Point{30, 40});
  TakeAll();
  EXPECT_EQ(GetCursorPos(), (Point{130, 90}));
  EXPECT_EQ(GetDesktopPointerPos(), (Point{150, 90}));
  // SetCursorPos still moves the desktop pointer, even though the cursor position already matches.
  SetCursorPos(Point{130, 90});  // where the input says it is already
  EXPECT_EQ(GetDesktopPointerPos(), (Point{130, 90}));
}

TEST_F(MouseTest, ButtonsCarryTheHeldButtonsAndModifiers) {
  // The Control key's message is drained so that only the three mouse messages are counted.
  InjectKey(vk::kControl, true);
  TakeAll();
  InjectMouseButton(top_, Point{30, 40}, vk::kLButton, true);
  InjectMouseButton(top_, Point{30, 40}, vk::kRButton, true);
  InjectMouseButton(top_, Point{30, 40}, vk::kLButton, false);
  const std::vector<Message> taken = TakeAll();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].id, msg::kLButtonDown);
  // wparam holds the buttons down after each event, plus the held modifiers. After the left
  // release, only the right button and Control remain.
  EXPECT_EQ(taken[0].wparam, msg::kMkLButton | msg::kMkControl);
  EXPECT_EQ(taken[1].id, msg::kRButtonDown);
  EXPECT_EQ(taken[1].wparam, msg::kMkLButton | msg::kMkRButton | msg::kMkControl);
  EXPECT_EQ(taken[2].id, msg::kLButtonUp);
  EXPECT_EQ(taken[2].wparam, msg::kMkRButton | msg::kMkControl);
}

// Mouse buttons follow the same two views as keys: async at injection, sync when the message is
// taken.
TEST_F(MouseTest, ButtonsAreInTheKeyState) {
  InjectMouseButton(top_, Point{30, 40}, vk::kRButton, true);
  EXPECT_TRUE(IsDown(GetAsyncKeyState(vk::kRButton)));
  EXPECT_FALSE(IsDown(GetKeyState(vk::kRButton)));
  TakeAll();
  EXPECT_TRUE(IsDown(GetKeyState(vk::kRButton)));
  InjectMouseButton(top_, Point{30, 40}, vk::kRButton, false);
  EXPECT_FALSE(IsDown(GetAsyncKeyState(vk::kRButton)));
  TakeAll();
  EXPECT_FALSE(IsDown(GetKeyState(vk::kRButton)));
}

TEST_F(MouseTest, CaptureTakesEveryMouseMessageWithCoordinatesOutsideItsArea) {
  // While the button holds the capture, both messages go to it in its own client coordinates.
  // (300,10) becomes (280,-20), and (5,5) becomes (-15,-25). Negative values must survive the
  // signed word packing.
  SetCapture(button_);
  InjectMouseMove(top_, Point{300, 10});  // over the right panel
  InjectMouseButton(top_, Point{5, 5}, vk::kLButton, true);
  const std::vector<Message> taken = TakeAll();
  ASSERT_EQ(taken.size(), 2u);
  for (const Message& m : taken) EXPECT_EQ(m.window, button_);
  EXPECT_EQ(msg::LowWordSigned(taken[0].lparam), 280);
  EXPECT_EQ(msg::HighWordSigned(taken[0].lparam), -20);
  EXPECT_EQ(msg::LowWordSigned(taken[1].lparam), -15);
  EXPECT_EQ(msg::HighWordSigned(taken[1].lparam), -25);

  // After release, routing falls back to hit-testing, so the same point reaches the right panel
  // again.
  ReleaseCapture();
  InjectMouseMove(top_, Point{300, 10});
  ASSERT_EQ(TakeAll().at(0).window, right_);
}

TEST_F(MouseTest, DoubleClickOnlyForWindowsThatAskForIt) {
  struct Case {
    const char* name;
    Point point;
    int button;
    int clicks;
    uint32_t expected;
  };
  // clicks is the click count given with the injection. A count of 2 becomes a double click only
  // for a window with kDoubleClicks, and 3 is a plain press again. (250,40) lies over the right
  // panel, which lacks the style.
  const Case cases[] = {
      {"single click", {30, 40}, vk::kLButton, 1, msg::kLButtonDown},
      {"second click", {30, 40}, vk::kLButton, 2, msg::kLButtonDblClk},
      {"third click starts over", {30, 40}, vk::kLButton, 3, msg::kLButtonDown},
      {"right button", {30, 40}, vk::kRButton, 2, msg::kRButtonDblClk},
      {"middle button", {30, 40}, vk::kMButton, 2, msg::kMButtonDblClk},
      {"window without the style", {250, 40}, vk::kLButton, 2, msg::kLButtonDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case injects a press and a release, and only the press's message id is checked. The
    // release also keeps the buttons from staying held.
    InjectMouseButton(top_, c.point, c.button, true, c.clicks);
    InjectMouseButton(top_, c.point, c.button, false, c.clicks);
    const std::vector<Message> taken = TakeAll();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].id, c.expected);
  }
}

TEST_F(MouseTest, WheelDeltaIsTheHighWordOfWParam) {
  // The delta is checked positive and negative, so the sign must survive the high word of wparam.
  for (int delta : {msg::kWheelDelta, -2 * msg::kWheelDelta}) {
    InjectMouseWheel(top_, Point{250, 100}, delta);
    const std::vector<Message> taken = TakeAll();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].id, msg::kMouseWheel);
    EXPECT_EQ(taken[0].window, right_);
    EXPECT_EQ(msg::HighWordSigned(static_cast<intptr_t>(taken[0].wparam)), delta);
    // The low word of lparam is 50, which is x 250 in the right panel's client coordinates.
    EXPECT_EQ(msg::LowWordSigned(taken[0].lparam), 50);
  }
}

// The SDL button event's clicks count becomes the double click on the button at client (10,10).
// One wheel step of -1 becomes -kWheelDelta, routed by its mouseX and mouseY to the right panel.
TEST_F(MouseTest, NativeMouseEventsTakeTheSamePath) {
  const Uint32 id = SDL_GetWindowID(GetNativeWindow(top_));
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.windowID = id;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.clicks = 2;
  event.button.x = 30;
  event.button.y = 40;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = id;
  wheel.wheel.y = -1;
  wheel.wheel.preciseY = -1.0f;
  wheel.wheel.mouseX = 250;
  wheel.wheel.mouseY = 10;
  ASSERT_EQ(SDL_PushEvent(&wheel), 1);

  const std::vector<Message> taken = TakeAll();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].id, msg::kLButtonDblClk);
  EXPECT_EQ(taken[0].window, button_);
  EXPECT_EQ(taken[0].lparam, msg::MakeLParam(10, 10));
  EXPECT_EQ(taken[1].id, msg::kMouseWheel);
  EXPECT_EQ(taken[1].window, right_);
  EXPECT_EQ(msg::HighWordSigned(static_cast<intptr_t>(taken[1].wparam)), -msg::kWheelDelta);
}

TEST_F(MouseTest, DisabledWindowsPassTheMouseToTheirParent) {
  // A disabled child is skipped and its parent takes the message.
  EnableWindow(button_, false);
  InjectMouseButton(top_, Point{30, 40}, vk::kLButton, true);
  EXPECT_EQ(TakeAll().at(0).window, left_);
  // Disabling the top-level window drops the click altogether: no window receives it.
  EnableWindow(top_, false);  // a modal dialog elsewhere holds the input
  InjectMouseButton(top_, Point{30, 40}, vk::kLButton, true);
  EXPECT_TRUE(TakeAll().empty());
}

}  // namespace
}  // namespace plat::win
