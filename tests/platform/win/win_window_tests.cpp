// The window tree: creation, destruction order, stale handles, hit testing,
// focus, capture, activation and geometry.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sys/clock.h"
#include "platform/win/messages.h"
#include "win/native.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"
#include "win_test_support.h"

namespace plat::win {
namespace {

using testing::MakeChild;
using testing::MakeTopLevel;
using testing::Received;
using testing::Recorder;
using testing::TakeAll;

// Returns the index of the first entry for this window and message. When there is none, it adds a
// non-fatal failure and returns log.size(), which is past every real index, so the caller's
// ordering check still runs and the test is already marked failed.
size_t IndexOf(const std::vector<Received>& log, WindowHandle window, uint32_t message) {
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i].window == window && log[i].message == message) return i;
  }
  ADD_FAILURE() << "message " << message << " never reached the window";
  return log.size();
}

// Counts only the entries that match both window and message. The destruction tests use this to
// require exactly one kDestroy and one kNcDestroy per window.
size_t CountOf(const std::vector<Received>& log, WindowHandle window, uint32_t message) {
  return std::count_if(log.begin(), log.end(),
                       [&](const Received& r) { return r.window == window && r.message == message; });
}

// Handles carried in message parameters are compared as raw pointer-sized integers, so the
// expected values are built with the same reinterpret_cast.
intptr_t AsLParam(WindowHandle window) { return reinterpret_cast<intptr_t>(window); }
uintptr_t AsWParam(WindowHandle window) { return reinterpret_cast<uintptr_t>(window); }

// root
// +- a
// |  +- a1
// |  +- a2
// +- b
struct Tree {
  // log must be declared before recorder: members are built in declaration order and recorder
  // keeps &log from its construction. Because members are destroyed in reverse order, the log also
  // outlives the recorder's destructor.
  std::vector<Received> log;
  Recorder recorder{&log};
  // Style 0 leaves the root hidden. The members below are initialized in declaration order, so
  // each parent already exists when its child is made.
  WindowHandle root = MakeTopLevel(&recorder, Rect{0, 0, 400, 300}, 0);
  WindowHandle a = MakeChild(root, &recorder, Rect{0, 0, 100, 100});
  WindowHandle a1 = MakeChild(a, &recorder, Rect{0, 0, 10, 10});
  WindowHandle a2 = MakeChild(a, &recorder, Rect{10, 0, 20, 10});
  WindowHandle b = MakeChild(root, &recorder, Rect{100, 0, 200, 100});
  // Parents come before their children here. The ordering checks use Edges, not this order.
  std::vector<WindowHandle> All() const { return {root, a, a1, a2, b}; }
  // Each window with its parent.
  std::vector<std::pair<WindowHandle, WindowHandle>> Edges() const {
    // Pairs are (child, parent), matching the structured binding in the destruction test.
    return {{a, root}, {a1, a}, {a2, a}, {b, root}};
  }
};

TEST(WindowTreeTest, DestroySendsDestroyParentFirstAndNcDestroyChildrenFirst) {
  Tree tree;
  // Creation traffic is dropped so that the counts and indexes below see only what destruction
  // sends.
  tree.log.clear();
  ASSERT_TRUE(DestroyWindow(tree.root));

  for (WindowHandle w : tree.All()) {
    EXPECT_EQ(CountOf(tree.log, w, msg::kDestroy), 1u);
    EXPECT_EQ(CountOf(tree.log, w, msg::kNcDestroy), 1u);
    EXPECT_FALSE(IsWindow(w));
  }
  // For each edge, kDestroy goes to the parent before the child and kNcDestroy to the child before
  // the parent.
  for (const auto& [child, parent] : tree.Edges()) {
    EXPECT_LT(IndexOf(tree.log, parent, msg::kDestroy), IndexOf(tree.log, child, msg::kDestroy));
    EXPECT_LT(IndexOf(tree.log, child, msg::kNcDestroy), IndexOf(tree.log, parent, msg::kNcDestroy));
  }
  // Every window hears kDestroy before any hears kNcDestroy.
  size_t last_destroy = 0;
  // Starting at log.size() lets std::min pick up the first real index. A missing message would
  // leave it at the end and fail the final check.
  size_t first_nc_destroy = tree.log.size();
  for (WindowHandle w : tree.All()) {
    last_destroy = std::max(last_destroy, IndexOf(tree.log, w, msg::kDestroy));
    first_nc_destroy = std::min(first_nc_destroy, IndexOf(tree.log, w, msg::kNcDestroy));
  }
  // This is stronger than the pairwise order: all kDestroy messages in the whole tree precede
  // every kNcDestroy.
  EXPECT_LT(last_destroy, first_nc_destroy);
}

TEST(WindowTreeTest, DestroyingASubtreeLeavesTheRestAndUnlinksIt) {
  Tree tree;
  // Destroying a also destroys a1 and a2, but not its parent root or its sibling b.
  ASSERT_TRUE(DestroyWindow(tree.a));
  EXPECT_FALSE(IsWindow(tree.a1));
  EXPECT_TRUE(IsWindow(tree.root));
  EXPECT_TRUE(IsWindow(tree.b));
  // (5,5) lies inside both a and a1. Getting root back shows the dead subtree is no longer among
  // root's children.
  EXPECT_EQ(ChildFromPoint(tree.root, Point{5, 5}), tree.root);
}

TEST(WindowTreeTest, StaleHandlesAreRefusedAndNeverReused) {
  Tree tree;
  const std::vector<WindowHandle> old = tree.All();
  ASSERT_TRUE(DestroyWindow(tree.root));
  // The log is cleared after the real destruction, so the emptiness check below covers only the
  // calls made on stale handles.
  tree.log.clear();

  for (WindowHandle w : old) {
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_FALSE(Post(w, msg::kUser, 0, 0));
    // A send to a dead window delivers nothing and returns 0.
    EXPECT_EQ(Send(w, msg::kUser, 0, 0), 0);
    EXPECT_FALSE(SetTimer(w, 1, 100));
    EXPECT_FALSE(ShowWindow(w, true));
    EXPECT_FALSE(SetWindowText(w, "x"));
    EXPECT_EQ(GetParent(w), nullptr);
    EXPECT_EQ(GetHandler(w), nullptr);
    EXPECT_EQ(ChildFromPoint(w, Point{1, 1}), nullptr);
    EXPECT_EQ(SetFocus(w), nullptr);
  }
  // None of the refused calls reached any handler.
  EXPECT_TRUE(tree.log.empty());

  Recorder recorder;
  // Twenty create/destroy rounds give a handle table many chances to hand out an old value again.
  // Each fresh handle is checked against all five dead ones.
  for (int i = 0; i < 20; ++i) {
    const WindowHandle fresh = MakeTopLevel(&recorder, Rect{0, 0, 10, 10}, 0);
    EXPECT_EQ(std::find(old.begin(), old.end(), fresh), old.end());
    DestroyWindow(fresh);
  }
}

TEST(WindowTreeTest, DestroyDropsQueuedMessagesAndTimersAndReleasesFocusAndCapture) {
  // A fake clock makes timers fire only when the test advances it.
  sys::UseFakeClock(1000, 0);
  Tree tree;
  Recorder other;
  // The survivor has its own recorder, so destroying the tree cannot touch it, and its posted
  // message must stay queued.
  const WindowHandle survivor = MakeTopLevel(&other, Rect{0, 0, 10, 10}, 0);
  ASSERT_TRUE(Post(tree.a1, msg::kUser, 1, 0));
  ASSERT_TRUE(Post(survivor, msg::kUser, 2, 0));
  ASSERT_TRUE(SetTimer(tree.b, 7, 50));
  // Focus and capture are put inside the subtree that will be destroyed.
  SetFocus(tree.a1);
  SetCapture(tree.a2);
  // The log is cleared so the index checks below see only messages sent during destruction.
  tree.log.clear();

  ASSERT_TRUE(DestroyWindow(tree.root));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  // The holders heard that they lost focus and capture before going.
  EXPECT_LT(IndexOf(tree.log, tree.a1, msg::kKillFocus), IndexOf(tree.log, tree.a1, msg::kDestroy));
  EXPECT_LT(IndexOf(tree.log, tree.a2, msg::kCaptureChanged), IndexOf(tree.log, tree.a2, msg::kDestroy));

  // Advancing well past b's timer interval would make that timer due if it had survived.
  sys::AdvanceFakeClock(500);
  const std::vector<Message> left = TakeAll();
  // Only the survivor's message is left. a1's posted message and b's timer went with the tree.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].window, survivor);
  EXPECT_EQ(left[0].wparam, 2u);
}

TEST(WindowTreeTest, DestroyFromInsideDestroyIsRefusedAndHarmless) {
  Tree tree;
  // The reply runs inside root's kDestroy, while the tree is partway through destruction.
  tree.recorder.reply = [&](WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
    if (m == msg::kDestroy && w == tree.root) {
      EXPECT_FALSE(DestroyWindow(tree.a));
      EXPECT_FALSE(DestroyWindow(tree.root));
      // Nothing new may join a tree on its way out.
      EXPECT_EQ(MakeChild(tree.root, nullptr, Rect{0, 0, 5, 5}), nullptr);
    }
    // Every other message gets default handling, so destruction otherwise proceeds as usual.
    return DefaultHandling(w, m, wp, lp);
  };
  ASSERT_TRUE(DestroyWindow(tree.root));
  // Exactly one kDestroy and one kNcDestroy per window shows the nested calls started no second
  // destruction.
  for (WindowHandle w : tree.All()) {
    EXPECT_EQ(CountOf(tree.log, w, msg::kDestroy), 1u);
    EXPECT_EQ(CountOf(tree.log, w, msg::kNcDestroy), 1u);
  }
}

TEST(WindowTreeTest, CreateSendsCreateWithTheDescriptionAndMinusOneRefuses) {
  struct Case {
    intptr_t answer;
    bool created;
  };
  // Answering kCreate with 0 lets creation finish. Answering -1 makes CreateWindow fail.
  for (const Case& c : {Case{0, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.answer);
    Recorder recorder;
    std::string title_seen;
    recorder.reply = [&](WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
      if (m != msg::kCreate) return DefaultHandling(w, m, wp, lp);
      // The lparam of kCreate carries a pointer to the WindowDesc given to CreateWindow, so the
      // handler can read the title from it.
      title_seen = reinterpret_cast<const WindowDesc*>(lp)->title;
      return c.answer;
    };
    WindowDesc desc;
    // Non-ASCII bytes check that the title reaches kCreate unchanged, byte for byte.
    desc.title = "\xC5\xD7\xBD\xBA\xC6\xAE";
    desc.rect = Rect{0, 0, 50, 50};
    desc.handler = &recorder;
    const WindowHandle window = CreateWindow(desc);
    // A refused creation returns nullptr to the caller.
    EXPECT_EQ(window != nullptr, c.created);
    EXPECT_EQ(title_seen, desc.title);
    ASSERT_FALSE(recorder.Log().empty());
    // kCreate is the first message the handler hears for the new window.
    EXPECT_EQ(recorder.Log().front().message, msg::kCreate);
    if (!c.created) {
      // A refused window still goes through its end, so handlers can clean up.
      EXPECT_EQ(recorder.Only(msg::kDestroy).size(), 1u);
      EXPECT_EQ(recorder.Only(msg::kNcDestroy).size(), 1u);
      // The kCreate entry holds the handle that existed during creation. After the refusal that
      // handle is dead.
      EXPECT_FALSE(IsWindow(recorder.Log().front().window));
    }
  }
}

TEST(WindowTreeTest, ChildNeedsALiveParent) {
  Recorder recorder;
  // A child with a null parent is refused.
  EXPECT_EQ(MakeChild(nullptr, &recorder, Rect{0, 0, 5, 5}), nullptr);
  const WindowHandle gone = MakeTopLevel(&recorder, Rect{0, 0, 5, 5}, 0);
  DestroyWindow(gone);
  // A dead parent is refused the same way as a null one.
  EXPECT_EQ(MakeChild(gone, &recorder, Rect{0, 0, 5, 5}), nullptr);
}

TEST(WindowTreeTest, CloseDestroysByDefault) {
  // This window has no handler, so its messages get only the default handling.
  const WindowHandle window = MakeTopLevel(nullptr, Rect{0, 0, 5, 5}, 0);
  ASSERT_TRUE(Post(window, msg::kClose, 0, 0));
  Message message;
  ASSERT_TRUE(PeekMessage(&message, true));
  // Dispatching the posted kClose runs its default handling, which destroys the window.
  Dispatch(message);
  EXPECT_FALSE(IsWindow(window));
}

TEST(WindowTreeTest, ChildLookupByControlIdAndTopLevel) {
  Recorder recorder;
  const WindowHandle root = MakeTopLevel(&recorder, Rect{0, 0, 100, 100}, 0);
  const WindowHandle ok = MakeChild(root, &recorder, Rect{0, 0, 10, 10}, style::kVisible, 1);
  const WindowHandle cancel = MakeChild(root, &recorder, Rect{0, 0, 10, 10}, style::kVisible, 2);
  // inner belongs to cancel, not root, so it is a grandchild of root.
  const WindowHandle inner = MakeChild(cancel, &recorder, Rect{0, 0, 5, 5}, style::kVisible, 3);
  EXPECT_EQ(GetChildById(root, 1), ok);
  EXPECT_EQ(GetChildById(root, 2), cancel);
  EXPECT_EQ(GetChildById(root, 3), nullptr);  // grandchildren are not direct children
  // The control id is kept even on a grandchild; only the lookup from root misses it.
  EXPECT_EQ(GetControlId(inner), 3);
  EXPECT_EQ(GetTopLevel(inner), root);
  // A top-level window is its own top-level window.
  EXPECT_EQ(GetTopLevel(root), root);
  EXPECT_EQ(GetParent(inner), cancel);
  EXPECT_EQ(GetParent(root), nullptr);
}

// root (0,0)-(300,300)
// +- low (10,10)-(110,110)
// +- high (60,60)-(160,160), created later so on top
// |  +- grand (10,10)-(30,30) in high's client area
// +- hidden (200,0)-(300,100), not visible
// +- under (200,100)-(300,200)
// +- disabled (200,100)-(300,200), on top of under
struct HitTree {
  // recorder is built before the windows that take its address.
  Recorder recorder;
  WindowHandle root = MakeTopLevel(&recorder, Rect{0, 0, 300, 300}, 0);
  WindowHandle low = MakeChild(root, &recorder, Rect{10, 10, 110, 110});
  WindowHandle high = MakeChild(root, &recorder, Rect{60, 60, 160, 160});
  WindowHandle grand = MakeChild(high, &recorder, Rect{10, 10, 30, 30});
  // Style 0 without kVisible keeps this child hidden.
  WindowHandle hidden = MakeChild(root, &recorder, Rect{200, 0, 300, 100}, 0);
  WindowHandle under = MakeChild(root, &recorder, Rect{200, 100, 300, 200});
  // This child has the same rectangle as under but is created after it, so it is above under.
  WindowHandle disabled = MakeChild(root, &recorder, Rect{200, 100, 300, 200},
                                    style::kVisible | style::kDisabled);
};

TEST(HitTestTest, DeepestVisibleEnabledWindowInZOrder) {
  HitTree t;
  struct Case {
    Point point;
    WindowHandle expected;
    const char* why;
  };
  // Points are in root's client coordinates. high starts at (60,60), so (70,70) becomes (10,10) in
  // high, where grand begins. (90,90) becomes (30,30), which is grand's excluded right/bottom
  // edge.
  const Case cases[] = {
      {{5, 5}, t.root, "no child there"},
      {{20, 20}, t.low, "only low"},
      {{100, 100}, t.high, "overlap: the later child is on top"},
      {{65, 65}, t.high, "inside high, beside grand"},
      {{70, 70}, t.grand, "grandchild, in high's coordinates (10,10)"},
      {{89, 89}, t.grand, "last pixel of grand"},
      {{90, 90}, t.high, "right/bottom edges are outside"},
      {{250, 50}, t.root, "hidden child is skipped"},
      {{250, 150}, t.under, "disabled child is skipped, the one below gets it"},
      {{299, 299}, t.root, "corner of the root"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChildFromPoint(t.root, c.point), c.expected) << c.why;
  }
  // The point is taken in the given window's client coordinates: (15,15) in high is (75,75) in
  // root, inside grand.
  EXPECT_EQ(ChildFromPoint(t.high, Point{15, 15}), t.grand);
}

TEST(HitTestTest, BringToTopAndStateChangesReorderHits) {
  HitTree t;
  // Raising low above high hands the overlap point (100,100) to low.
  BringToTop(t.low);
  EXPECT_EQ(ChildFromPoint(t.root, Point{100, 100}), t.low);
  // With low hidden, the point falls through to high, which is below it.
  ShowWindow(t.low, false);
  EXPECT_EQ(ChildFromPoint(t.root, Point{100, 100}), t.high);
  // Enabling the upper window lets it take (250,150) from under.
  EnableWindow(t.disabled, true);
  EXPECT_EQ(ChildFromPoint(t.root, Point{250, 150}), t.disabled);
  // The shown child now takes the point that went to root before.
  ShowWindow(t.hidden, true);
  EXPECT_EQ(ChildFromPoint(t.root, Point{250, 50}), t.hidden);
}

TEST(FocusTest, SetFocusSendsKillThenSetWithTheOtherWindow) {
  std::vector<Received> log;
  Recorder recorder(&log);
  const WindowHandle root = MakeTopLevel(&recorder, Rect{0, 0, 100, 100}, 0);
  const WindowHandle a = MakeChild(root, &recorder, Rect{0, 0, 10, 10});
  const WindowHandle b = MakeChild(root, &recorder, Rect{10, 0, 20, 10});
  // The first focus change is cleared from the log so only the switch from a to b is checked.
  SetFocus(a);
  log.clear();

  // SetFocus returns the window that held focus before the call.
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].window, a);
  EXPECT_EQ(log[0].message, msg::kKillFocus);
  // kKillFocus names the window gaining focus in wparam, and kSetFocus names the window losing it.
  EXPECT_EQ(log[0].wparam, AsWParam(b));
  EXPECT_EQ(log[1].window, b);
  EXPECT_EQ(log[1].message, msg::kSetFocus);
  EXPECT_EQ(log[1].wparam, AsWParam(a));

  log.clear();
  // Setting focus to the current holder returns it and sends nothing.
  EXPECT_EQ(SetFocus(b), b);  // no change, no messages
  EXPECT_TRUE(log.empty());
  // Clearing focus sends only kKillFocus, with wparam 0 because no window gains focus.
  EXPECT_EQ(SetFocus(nullptr), b);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, msg::kKillFocus);
  EXPECT_EQ(log[0].wparam, 0u);
}

TEST(FocusTest, HidingOrDisablingTheFocusTakesItAway) {
  struct Case {
    const char* name;
    // Captureless lambdas convert to this plain function pointer.
    bool (*take_away)(WindowHandle);
  };
  const Case cases[] = {
      {"hide", [](WindowHandle w) { return ShowWindow(w, false); }},
      {"disable", [](WindowHandle w) { return EnableWindow(w, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    const WindowHandle root = MakeTopLevel(&recorder, Rect{0, 0, 100, 100}, 0);
    const WindowHandle parent = MakeChild(root, &recorder, Rect{0, 0, 50, 50});
    const WindowHandle child = MakeChild(parent, &recorder, Rect{0, 0, 10, 10});
    SetFocus(child);
    recorder.Clear();
    // The call is made on the parent, not the focused child: hiding or disabling an ancestor still
    // takes focus from the child.
    ASSERT_TRUE(c.take_away(parent));
    EXPECT_EQ(GetFocus(), nullptr);
    // Only the child that held focus hears kKillFocus.
    ASSERT_EQ(recorder.Only(msg::kKillFocus).size(), 1u);
    EXPECT_EQ(recorder.Only(msg::kKillFocus)[0].window, child);
    // Each case destroys its own tree before the next case builds a new one.
    DestroyWindow(root);
  }
}

TEST(FocusTest, ShowAndEnableNotifyOnlyOnChange) {
  Recorder recorder;
  const WindowHandle root = MakeTopLevel(&recorder, Rect{0, 0, 100, 100}, 0);
  // The child starts hidden (style 0) and enabled.
  const WindowHandle child = MakeChild(root, &recorder, Rect{0, 0, 10, 10}, 0);
  recorder.Clear();
  // Both calls match the current state, so neither sends anything.
  ShowWindow(child, false);
  EnableWindow(child, true);
  EXPECT_TRUE(recorder.Log().empty());
  ShowWindow(child, true);
  EnableWindow(child, false);
  ASSERT_EQ(recorder.Log().size(), 2u);
  EXPECT_EQ(recorder.Log()[0].message, msg::kShowWindow);
  // kShowWindow carries 1 when showing, and kEnable carries 0 when disabling.
  EXPECT_EQ(recorder.Log()[0].wparam, 1u);
  EXPECT_EQ(recorder.Log()[1].message, msg::kEnable);
  EXPECT_EQ(recorder.Log()[1].wparam, 0u);
  EXPECT_FALSE(IsEnabled(child));
  // The style keeps both bits set: the child's own visible flag and its disabled flag.
  EXPECT_EQ(GetStyle(child) & (style::kVisible | style::kDisabled), style::kVisible | style::kDisabled);
  // root was made with style 0, so being visible also depends on every ancestor being shown.
  EXPECT_FALSE(IsVisible(child));  // its hidden parent hides it
  ShowWindow(root, true);
  EXPECT_TRUE(IsVisible(child));
}

TEST(CaptureTest, SetAndReleaseTellTheWindowLosingIt) {
  Recorder first;
  Recorder second;
  // The root has no handler. Capture messages go only to a and b, through separate recorders.
  const WindowHandle root = MakeTopLevel(nullptr, Rect{0, 0, 100, 100}, 0);
  const WindowHandle a = MakeChild(root, &first, Rect{0, 0, 10, 10});
  const WindowHandle b = MakeChild(root, &second, Rect{10, 0, 20, 10});

  // Taking capture when nobody holds it returns nullptr and sends nothing.
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_TRUE(first.Only(msg::kCaptureChanged).empty());
  EXPECT_EQ(SetCapture(b), a);
  ASSERT_EQ(first.Only(msg::kCaptureChanged).size(), 1u);
  // The window losing capture gets kCaptureChanged with the new holder in lparam.
  EXPECT_EQ(first.Only(msg::kCaptureChanged)[0].lparam, AsLParam(b));
  EXPECT_EQ(GetCapture(), b);

  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(second.Only(msg::kCaptureChanged).size(), 1u);
  // Releasing capture sends lparam 0, since no window takes it over.
  EXPECT_EQ(second.Only(msg::kCaptureChanged)[0].lparam, 0);
  ReleaseCapture();  // nothing held: nothing sent
  EXPECT_EQ(second.Only(msg::kCaptureChanged).size(), 1u);
}

TEST(ActivationTest, ShowingActivatesAndDestroyingHandsActivationBack) {
  std::vector<Received> log;
  Recorder recorder(&log);
  // The default kVisible style shows the window, which activates it and gives it focus.
  const WindowHandle first = MakeTopLevel(&recorder, Rect{0, 0, 100, 100});
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), first);

  log.clear();
  const WindowHandle second = MakeTopLevel(&recorder, Rect{0, 0, 100, 100});
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(GetFocus(), second);
  // The old window is deactivated before the new one is activated.
  const size_t deactivate = IndexOf(log, first, msg::kActivate);
  const size_t activate = IndexOf(log, second, msg::kActivate);
  ASSERT_LT(deactivate, activate);
  // Each kActivate names, in lparam, the other window involved in the switch.
  EXPECT_EQ(log[deactivate].wparam, msg::kInactive);
  EXPECT_EQ(log[deactivate].lparam, AsLParam(second));
  EXPECT_EQ(log[activate].wparam, msg::kActive);
  EXPECT_EQ(log[activate].lparam, AsLParam(first));

  // Focusing a window of the other top-level window activates that one.
  const WindowHandle child_of_first = MakeChild(first, &recorder, Rect{0, 0, 10, 10});
  // Focusing a child of first makes first the active window.
  SetFocus(child_of_first);
  EXPECT_EQ(GetActiveWindow(), first);
  // Focusing second makes second active again before it is destroyed.
  SetFocus(second);

  // Destroying the active window hands activation and focus back to first.
  DestroyWindow(second);
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), first);
  // Once first is hidden, the test expects no active window and no focus.
  ShowWindow(first, false);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST(GeometryTest, RectanglesAndCoordinatesNest) {
  Recorder recorder;
  const WindowHandle root = MakeTopLevel(&recorder, Rect{100, 50, 500, 350}, 0);
  const WindowHandle panel = MakeChild(root, &recorder, Rect{10, 20, 210, 120});
  const WindowHandle button = MakeChild(panel, &recorder, Rect{5, 5, 25, 15});

  // Offsets add up through the tree: root (100,50) plus panel (10,20) plus button (5,5) gives
  // (115,75). The button is 20x10, so its far corner is (135,85).
  EXPECT_EQ(GetWindowRect(button), (Rect{115, 75, 135, 85}));
  EXPECT_EQ(GetClientRect(button), (Rect{0, 0, 20, 10}));
  // (1,2) plus the button's screen origin (115,75) gives (116,77).
  EXPECT_EQ(ClientToScreen(button, Point{1, 2}), (Point{116, 77}));
  EXPECT_EQ(ScreenToClient(button, Point{116, 77}), (Point{1, 2}));
  // panel's client origin is at (110,70) on screen, so the screen origin maps to (-110,-70).
  EXPECT_EQ(ScreenToClient(panel, Point{0, 0}), (Point{-110, -70}));
}

TEST(GeometryTest, MoveWindowSendsMoveAndSizeForWhatChanged) {
  Recorder recorder;
  const WindowHandle root = MakeTopLevel(nullptr, Rect{0, 0, 500, 500}, 0);
  const WindowHandle child = MakeChild(root, &recorder, Rect{10, 10, 60, 40});
  struct Case {
    Rect rect;
    bool moved;
    bool sized;
  };
  // Case 1 keeps the old rect. Case 2 moves to (-20,30) and stays 50x30. Case 3 keeps that origin
  // and becomes 120x60. Case 4 changes both origin and size.
  const Case cases[] = {
      {{10, 10, 60, 40}, false, false},
      {{-20, 30, 30, 60}, true, false},
      {{-20, 30, 100, 90}, false, true},
      {{0, 0, 10, 10}, true, true},
  };
  for (const Case& c : cases) {
    recorder.Clear();
    ASSERT_TRUE(MoveWindow(child, c.rect));
    const auto moves = recorder.Only(msg::kMove);
    const auto sizes = recorder.Only(msg::kSize);
    ASSERT_EQ(moves.size(), c.moved ? 1u : 0u);
    ASSERT_EQ(sizes.size(), c.sized ? 1u : 0u);
    if (c.moved) {
      // kMove packs left and top as signed words, so -20 comes back negative.
      EXPECT_EQ(msg::LowWordSigned(moves[0].lparam), c.rect.left);
      EXPECT_EQ(msg::HighWordSigned(moves[0].lparam), c.rect.top);
    }
    if (c.sized) {
      // kSize carries kSizeRestored in wparam and width and height in lparam.
      EXPECT_EQ(sizes[0].wparam, msg::kSizeRestored);
      EXPECT_EQ(msg::LowWord(sizes[0].lparam), c.rect.Width());
      EXPECT_EQ(msg::HighWord(sizes[0].lparam), c.rect.Height());
    }
  }
}

TEST(NativeWindowTest, TopLevelWindowsGetADesktopWindowWithAConvertedTitle) {
  ASSERT_TRUE(EnsureVideo());
  EXPECT_FALSE(HasDisplay());  // the tests run on the offscreen driver

  WindowDesc desc;
  desc.title = "\xB0\xA1 1";  // U+AC00 in code page 949
  desc.rect = Rect{30, 40, 350, 280};
  desc.style = style::kVisible;
  // Only this top-level window gets a desktop window; its title is converted for the desktop.
  const WindowHandle top = CreateWindow(desc);
  SDL_Window* native = GetNativeWindow(top);
  ASSERT_NE(native, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(native), "\xEA\xB0\x80 1");
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(native, &w, &h);
  // The native size comes from the rect: 350-30 gives 320 and 280-40 gives 240.
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);

  ASSERT_TRUE(SetWindowText(top, "\xB0\xA1\xB0\xA1"));
  // GetWindowText returns the bytes as given, while the native title is the converted form.
  EXPECT_EQ(GetWindowText(top), "\xB0\xA1\xB0\xA1");
  EXPECT_STREQ(SDL_GetWindowTitle(native), "\xEA\xB0\x80\xEA\xB0\x80");

  const WindowHandle child = MakeChild(top, nullptr, Rect{0, 0, 10, 10});
  // Child windows get no native window of their own.
  EXPECT_EQ(GetNativeWindow(child), nullptr);
  EXPECT_TRUE(DestroyWindow(top));
  // Destroying the window also drops its native window.
  EXPECT_EQ(GetNativeWindow(top), nullptr);
}

// Builds an SDL window event addressed by the native window's ID. data1 and data2 carry the
// position or size.
SDL_Event WindowEvent(WindowHandle top, Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.windowID = SDL_GetWindowID(GetNativeWindow(top));
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

TEST(NativeWindowTest, DesktopMovesAndResizesReachTheWindow) {
  Recorder recorder;
  // A visible top-level window gets a native window that the events below can address.
  const WindowHandle top = MakeTopLevel(&recorder, Rect{10, 20, 330, 260}, style::kVisible | style::kResizable);
  ASSERT_NE(GetNativeWindow(top), nullptr);
  Message message;
  PeekMessage(&message, true);  // whatever the driver reports about the new window
  recorder.Clear();

  SDL_Event events[] = {WindowEvent(top, SDL_WINDOWEVENT_MOVED, 40, 50),
                        WindowEvent(top, SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480),
                        WindowEvent(top, SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480)};
  // SDL_PushEvent returns 1 once the event is queued.
  for (SDL_Event& event : events) ASSERT_EQ(SDL_PushEvent(&event), 1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;  // each window closes on its own; the loop goes on
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // After the pushed events are handled, no message is left for PeekMessage to return.
  EXPECT_FALSE(PeekMessage(&message, true));

  // The new origin (40,50) plus the new size 640x480 gives the far corner (680,530).
  EXPECT_EQ(GetWindowRect(top), (Rect{40, 50, 680, 530}));
  const auto moves = recorder.Only(msg::kMove);
  const auto sizes = recorder.Only(msg::kSize);
  ASSERT_EQ(moves.size(), 1u);
  // kMove and kSize carry the desktop's numbers packed into lparam.
  EXPECT_EQ(moves[0].lparam, msg::MakeLParam(40, 50));
  ASSERT_EQ(sizes.size(), 1u);  // the repeated size is no change
  EXPECT_EQ(sizes[0].lparam, msg::MakeLParam(640, 480));
  // The SDL_QUIT event left the window alive.
  EXPECT_TRUE(IsWindow(top));
}

TEST(NativeWindowTest, DesktopCloseRequestPostsCloseToItsWindow) {
  Recorder recorder;
  const WindowHandle top = MakeTopLevel(&recorder, Rect{0, 0, 100, 100});
  SDL_Window* native = GetNativeWindow(top);
  ASSERT_NE(native, nullptr);
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  // A desktop close request is addressed to the native window by its ID.
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  event.window.windowID = SDL_GetWindowID(native);
  ASSERT_EQ(SDL_PushEvent(&event), 1);

  Message message;
  // The close request arrives as a posted kClose for the window that owns the native window.
  ASSERT_TRUE(PeekMessage(&message, true));
  EXPECT_EQ(message.window, top);
  EXPECT_EQ(message.id, msg::kClose);
  // recorder has no reply set, so dispatching kClose falls through to default handling, which
  // destroys the window.
  Dispatch(message);
  EXPECT_FALSE(IsWindow(top));
}

}  // namespace
}  // namespace plat::win
