// The shipped layouts hold every window and element the login and play
// logics look up, and no id twice (the first match would win and a locale
// text would land on both).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ByteCursor.h"
#include "DwfFormat.h"
#include "platform/sys/file.h"

namespace {

// Failures are EXPECTs, not ASSERTs, so an unreadable file still yields a layout. The callers' own
// checks then report each id as missing.
Dwf::Layout ShippedLayout(const std::string& file) {
  std::vector<u8> bytes;
  EXPECT_TRUE(plat::sys::ReadWholeFile(std::string(OSTRAVEL_DIST_DIR) + "/Rc/Interface/" + file, &bytes)) << file;
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  Dwf::Layout layout;
  EXPECT_EQ(Dwf::ReadLayout(in, &layout).status, Dwf::ReadStatus::kComplete) << file;
  return layout;
}

// How often each id occurs as a window and as an element.
struct IdCount {
  // Both counts for one id share the same map entry, so an id used as a window and as an element
  // shows up in both.
  int windows = 0;
  int elements = 0;
};
std::map<u32, IdCount> CountIds(const Dwf::Layout& layout) {
  std::map<u32, IdCount> ids;
  for (const Dwf::WindowRecord& w : layout.windows) {
    ++ids[w.id].windows;
    // Elements are counted across all windows, so the same element id in two windows counts 2.
    for (const Dwf::ElementRecord& e : w.elements) ++ids[e.id].elements;
  }
  return ids;
}

// One inclusive range of ids, looked up among windows or among elements. An empty `what` continues
// the group named above it.
struct Used {
  const char* what;
  bool window;
  u32 first, last;
};

// What the play logic and its panels look up, by purpose.
const Used kPlayUses[] = {
    {"windows the keys and the bar open", true, 1000, 1000},
    {"", true, 2000, 2000},
    {"", true, 3000, 3000},
    {"", true, 4000, 4000},
    {"", true, 5900, 5900},
    {"", true, 7000, 7000},
    {"the bar's window buttons", false, 11, 11},
    {"", false, 21, 21},
    {"", false, 31, 31},
    {"", false, 41, 41},
    {"", false, 51, 51},
    {"", false, 71, 71},
    {"selected magic", false, 91, 92},
    {"quick items", false, 811, 813},
    {"quick magic", false, 911, 916},
    {"timed magic", false, 771, 774},
    {"pools and their numbers", false, 10011, 10013},
    {"", false, 10031, 10033},
    {"experience", false, 805, 805},
    {"land cell and level name", false, 4002, 4002},
    {"", false, 4005, 4005},
    {"minimap", false, 4004, 4004},
    {"message box", true, 998, 998},
    {"", false, 113, 113},
    {"", false, 116, 116},
    {"chat line and its modes", true, 6, 6},
    {"", false, 604, 604},
    {"", false, 611, 615},
    {"chat window, its lines and scrolling", true, 630, 630},
    {"", false, 631, 634},
    {"", false, 639, 640},
    {"target gauge", true, 990, 990},
    {"", false, 991, 991},
    {"status", false, 1101, 1103},
    {"", false, 1105, 1106},
    {"", false, 1121, 1124},
    {"", false, 1151, 1152},
    {"", false, 1154, 1161},
    {"", false, 1191, 1194},
    {"", false, 1197, 1197},
    {"equipment, bag places and bag tabs", false, 2011, 2019},
    {"", false, 2111, 2126},
    {"", false, 2201, 2204},
    {"purse and its money button", false, 2221, 2221},
    {"", false, 2324, 2324},
    {"amount window with confirm and cancel", true, 2500, 2500},
    {"", false, 2506, 2506},
    {"", false, 2511, 2512},
    {"magic book tabs, circles and places", false, 3011, 3015},
    {"", false, 3041, 3045},
    {"", false, 3101, 3116},
    {"party rows and buttons", false, 5011, 5013},
    {"", false, 5015, 5015},
    {"", false, 5061, 5063},
    {"", false, 5065, 5065},
    {"", false, 5103, 5103},
    {"", false, 5116, 5116},
    {"", false, 5868, 5868},
    {"", false, 5865, 5865},
    {"party invite and invitation", true, 5901, 5901},
    {"", true, 5903, 5903},
    {"", false, 5302, 5303},
    {"", false, 5316, 5316},
    {"party members' small windows", true, 510, 510},
    {"", true, 520, 520},
    {"", true, 530, 530},
    {"", true, 540, 540},
    {"", true, 550, 550},
    {"", true, 560, 560},
    {"", false, 511, 516},
    {"", false, 521, 526},
    {"", false, 531, 536},
    {"options", false, 7411, 7411},
    {"", false, 7414, 7414},
    {"", false, 7012, 7012},
    {"", false, 7111, 7111},
    {"loot", true, 700, 700},
    {"", false, 711, 722},
    {"shop", true, 9100, 9100},
    {"", false, 9101, 9101},
    {"", false, 9104, 9105},
    {"", false, 9111, 9130},
    {"", false, 9211, 9226},
    {"", false, 9241, 9245},
    {"exchange", true, 9400, 9400},
    {"", false, 9421, 9430},
    {"", false, 9461, 9470},
    {"", false, 9481, 9481},
    {"", false, 9483, 9484},
    {"", false, 9491, 9494},
    {"player menu", true, 9600, 9600},
    {"", false, 9621, 9622},
    {"", false, 9631, 9633},
    {"dialogue", true, 9700, 9700},
    {"", false, 9701, 9710},
    {"", false, 9727, 9728},
    {"Roc", true, 11000, 11000},
    {"", false, 11011, 11016},
    {"", false, 11031, 11036},
    {"", false, 11045, 11045},
    {"", false, 11050, 11050},
    {"bank", true, 12000, 12000},
    {"", false, 12115, 12116},
    {"", false, 12121, 12160},
    {"", false, 12191, 12191},
    {"", false, 12194, 12194},
};

// What the login logic and its creation pages look up.
const Used kLoginUses[] = {
    {"character list", true, 1, 1},
    {"", false, 81, 88},
    {"", false, 56, 59},
    {"", false, 91, 94},
    {"", false, 61, 64},
    {"message box", true, 998, 998},
    {"", false, 113, 113},
    {"", false, 116, 116},
    {"delete confirmation", true, 600, 600},
    {"", false, 603, 603},
    {"", false, 606, 606},
    {"progress and summary fields", true, 108, 109},
    {"", false, 901, 906},
    {"", false, 801, 803},
    {"", false, 805, 808},
    {"", false, 821, 823},
    {"the eight pages", true, 111, 118},
    {"name", false, 1002, 1002},
    {"", false, 1102, 1102},
    {"gender", false, 2001, 2002},
    {"", false, 2101, 2102},
    {"class", false, 3011, 3014},
    {"", false, 3091, 3091},
    {"", false, 3101, 3102},
    {"magic", false, 4111, 4115},
    {"", false, 4002, 4002},
    {"", false, 4101, 4102},
    {"values", false, 5021, 5025},
    {"", false, 5031, 5034},
    {"", false, 5041, 5044},
    {"", false, 5101, 5102},
    {"profile", false, 6001, 6004},
    {"", false, 6101, 6102},
    {"look", false, 7011, 7015},
    {"", false, 7283, 7286},
    {"", false, 7288, 7291},
    {"", false, 7101, 7102},
    {"summary", false, 8001, 8003},
    {"", false, 8005, 8008},
    {"", false, 8021, 8023},
    {"", false, 8101, 8103},
};

// Every id in every range must occur exactly once as the kind asked for: missing gives 0 and a
// duplicate gives 2, and both fail. For example, {"quick items", false, 811, 813} checks elements
// 811, 812 and 813.
void ExpectUsesPresent(const std::string& file, const Used* uses, size_t count) {
  const std::map<u32, IdCount> ids = CountIds(ShippedLayout(file));
  const char* group = "";
  for (size_t i = 0; i < count; ++i) {
    // Carries the last non-empty label forward, so each failure names its group.
    if (*uses[i].what != '\0') group = uses[i].what;
    for (u32 id = uses[i].first; id <= uses[i].last; ++id) {
      const auto found = ids.find(id);
      // An id absent from the layout counts as 0.
      const int n = found == ids.end() ? 0 : (uses[i].window ? found->second.windows : found->second.elements);
      EXPECT_EQ(n, 1) << file << ": " << (uses[i].window ? "window " : "element ") << id << " (" << group << ")";
    }
  }
}

TEST(LayoutDataTest, ThePlayLayoutHoldsEveryWindowAndElementThePlayLogicUses) {
  ExpectUsesPresent("play.dwf", kPlayUses, std::size(kPlayUses));
}

TEST(LayoutDataTest, TheLoginLayoutHoldsEveryWindowAndElementTheLoginLogicUses) {
  ExpectUsesPresent("Login.dwf", kLoginUses, std::size(kLoginUses));
}

// Buttons whose logic only tidies up leave hiding their window to the layout.
TEST(LayoutDataTest, CloseButtonsTheLogicLeavesToTheLayoutHideTheirWindow) {
  // A window id and the id of its close button within it.
  struct Closer {
    const char* what;
    u32 window, button;
  };
  const Closer closers[] = {{"the shop's Close", 9100, 9101}, {"the amount's Cancel", 2500, 2512}};
  const Dwf::Layout layout = ShippedLayout("play.dwf");
  for (const Closer& c : closers) {
    SCOPED_TRACE(c.what);
    const Dwf::ElementRecord* button = nullptr;
    // The button is matched only inside the named window, so the same id in another window does
    // not count; the last match wins.
    for (const Dwf::WindowRecord& w : layout.windows)
      for (const Dwf::ElementRecord& e : w.elements)
        if (e.id == c.button && w.id == c.window) button = &e;
    ASSERT_NE(button, nullptr) << "no element " << c.button << " in window " << c.window;
    // The action must name the window itself and match these exact field values.
    const auto hidesTheWindow = [&](const DecoAction& a) {
      return a.dwID == c.window && a.byTarget == 0 && a.byCount >= 1 && a.byAction == 1;
    };
    // One matching action among the button's actions is enough.
    const bool hides = std::any_of(std::begin(button->actions), std::end(button->actions), hidesTheWindow);
    EXPECT_TRUE(hides) << "a press leaves window " << c.window << " shown";
  }
}

// The sections of a locale table's source.
std::string LocaleSource(const std::string& name) {
  // Read from the source tree, not the distribution folder. A file that cannot be opened yields an
  // empty string, which the caller rejects.
  std::ifstream in(std::string(OSTRAVEL_SOURCE_DIR) + "/data/Rc/Locale/" + name + ".ini.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct LayoutIds {
  const char* file;
  const char* locale;
  // Ids the logic needs as a window and as an element both: the message box's
  // text and button share theirs with two creation pages.
  std::vector<u32> sharedByTheLogic;
};

TEST(LayoutDataTest, EveryIdIsOneWindowOrOneElementAndLocaleTextsNameOneThing) {
  // The play layout shares no ids; the login layout shares 113 and 116, which kLoginUses lists as
  // message box elements.
  const LayoutIds layouts[] = {{"play.dwf", "DwarfDesc30", {}}, {"Login.dwf", "DwarfDesc10", {113, 116}}};
  for (const LayoutIds& l : layouts) {
    SCOPED_TRACE(l.file);
    const std::string locale = LocaleSource(l.locale);
    ASSERT_FALSE(locale.empty()) << l.locale;
    for (const auto& [id, count] : CountIds(ShippedLayout(l.file))) {
      const bool shared = std::find(l.sharedByTheLogic.begin(), l.sharedByTheLogic.end(), id) !=
                          l.sharedByTheLogic.end();
      if (shared) {
        EXPECT_EQ(count.windows, 1) << id;
        EXPECT_EQ(count.elements, 1) << id;
        // A text for that id would replace the window's title and the element's text.
        EXPECT_EQ(locale.find("[Dwarf_" + std::to_string(id) + "]"), std::string::npos) << id;
      } else {
        // Every other id must be exactly one window or one element in total.
        EXPECT_EQ(count.windows + count.elements, 1) << "id " << id << ": " << count.windows << " windows, "
                                                     << count.elements << " elements";
      }
    }
  }
}

}  // namespace
