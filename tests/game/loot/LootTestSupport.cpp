/*
 * Sets up the fixture. Before start it installs the demo item windows with a catalogue whose kinds
 * and numbers match the header's constants. SetUp gives "Me" a bag at 1 and shows it, adds "Tobin"
 * to the player list through a shape message, sets the loot target to kWolf and marks the chat.
 * The helpers turn rows into the parallel arrays the handlers take, read elements by id, collect
 * the chat lines after the last mark, and count the pixels that differ from the backdrop.
 */
#include "LootTestSupport.h"


#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "ItemWriters.h"
#include "ConfigTestSupport.h"
#include "UiTestSupport.h"
#include "png_file.h"

namespace {

// An unusual text with an unusual colour, so no real chat line is taken for the mark.
constexpr const char* kMark = "-- mark --";
constexpr u32 kMarkColour = 0xFF010203;

// The entries {5, 1, "Chain Armour"}, {11, 1, "Wolf Pelt"} and {1, 1, "Short Sword"} are
// kKindArmour/kArmour, kKindPelt/kPelt and kKindSword/kSword, which is where the pickup notices
// get their names.
std::string LootCatalogue() {
  itemwrite::IniDoc doc = IconCatalogue({{0, 1, "Iron Helmet", 3, 0, 0},
                                         {1, 1, "Short Sword", 0, 1, 0},
                                         {5, 1, "Chain Armour", 2, 0, 0},
                                         {11, 1, "Wolf Pelt", 8, 0, 0},
                                         {13, 1, "Healing Potion", 4, 0, 10},
                                         {13, 2, "Mana Potion", 5, 0, 10},
                                         {10, 3, "Scroll", 10, 0, 0},
                                         {10, 8, "Town Scroll", 10, 0, 0},
                                         {14, 0, "Gold", 6, 0, 0},
                                         {12, 1, "Pouch", 7, 16, 0}});
  doc.Add("Rare_5").Set("Value", 3);
  return doc.Text();
}

}  // namespace

void LootTest::BeforeStart() {
  CallbackTest::BeforeStart();
  // The demo play layout with its windows' pictures, and the demo icons.
  UseDemoItemWindows(LootCatalogue());
}

void LootTest::SetUp() {
  CallbackTest::SetUp();
  // Stops if the base setup already failed fatally, so the steps below do not run on it.
  if (HasFatalFailure()) return;
  Me().GetEquip().CreateBagAt(1, 12, 1);
  Play().GetBagPanel().ShowBag(1, &Me());
  // Zeroed pairs fill the shape message's nine word and double-word fields, which leaves only the
  // id and the name "Tobin" that matter here.
  const u16 w[9] = {};
  const u32 d[9] = {};
  Play().OnProtocolMainInterfaceUserShape(0, kPartner, 0, 2, 1, 0, 0, 0, 0, w[0], d[0], w[1], d[1], w[2], d[2], w[3],
                                          d[3], w[4], d[4], w[5], d[5], w[6], d[6], w[7], d[7], w[8], d[8], 4.0f,
                                          0.0f, 4.0f, 0, "Tobin");
  // The exchange tests rely on this: a request from an id not in the player list opens nothing.
  ASSERT_NE(Play().GetPlayers().Find(kPartner), nullptr);
  // LootList sends lists for the current loot target, so the lists belong to kWolf unless a test
  // changes the target.
  Me().SetLootTarget(kWolf);
  MarkChat();
}

void LootTest::MarkChat() { Play().GetChatBox().GetConsole().AddMsg(kMark, kMarkColour); }

std::vector<std::string> LootTest::ChatSince(u32 colour) const {
  std::vector<std::string> lines;
  for (const Console::Line& line : play_->GetChatBox().GetConsole().GetLines()) {
    // A leading '>' is dropped, so prefixed and plain lines compare alike.
    const std::string text = !line.text.empty() && line.text[0] == '>' ? line.text.substr(1) : line.text;
    // Each mark throws away what was collected before it, so only lines after the last mark are
    // returned.
    if (line.colour == kMarkColour && text == kMark) {
      lines.clear();
    } else if (line.colour == colour) {
      lines.push_back(text);
    }
  }
  return lines;
}

bool LootTest::IsActive(u32 window) const {
  const Dwarf_W* w = play_->GetInterface().Get_Wnd(window);
  return w != nullptr && w->IsActive();
}

std::string LootTest::Text(u32 id) const {
  const Dwarf_T* element = play_->GetInterface().Get_Deco(id);
  // A missing element gives "(none)" here and 0xFF from State, which fails the comparison instead
  // of dereferencing null.
  return element != nullptr ? element->GetText() : "(none)";
}

u8 LootTest::State(u32 id) const {
  const Dwarf_T* element = play_->GetInterface().Get_Deco(id);
  return element != nullptr ? element->GetState() : 0xFF;
}

void LootTest::LootList(u8 result, const std::vector<LootRow>& rows) {
  std::vector<u8> present, count;
  std::vector<u16> kind, number;
  std::vector<u32> value;
  for (const LootRow& r : rows) {
    present.push_back(r.present);
    kind.push_back(r.kind);
    number.push_back(r.number);
    value.push_back(r.value);
    count.push_back(r.count);
  }
  // The rows' count goes as one byte, as the handler takes it. The arrays stay alive until the
  // call returns.
  Play().OnProtocolNPCLootItemList(result, static_cast<u8>(rows.size()), present.data(), kind.data(), number.data(),
                                   value.data(), count.data());
}

void LootTest::BankList(u8 result, u32 money, const std::vector<BankRow>& rows) {
  std::vector<u8> place, present, count;
  std::vector<u16> kind, number;
  std::vector<u32> value;
  for (const BankRow& r : rows) {
    place.push_back(r.place);
    present.push_back(r.present);
    kind.push_back(r.kind);
    number.push_back(r.number);
    value.push_back(r.value);
    count.push_back(r.count);
  }
  Play().OnProtocolBankList(result, money, static_cast<u8>(rows.size()), place.data(), present.data(), kind.data(),
                            number.data(), value.data(), count.data());
}

void LootTest::OpenExchange() {
  Play().OnProtocolExchangeRequest(0, kPartner);
  ASSERT_TRUE(Play().GetExchangePanel().IsOpen());
}

std::vector<u32> LootTest::Snapshot(const std::string& name) {
  std::vector<u32> frame = DrawWindows();
  EXPECT_EQ(frame.size(), static_cast<size_t>(kWidth) * kHeight);
  // The frame is saved only if it has all 800 × 600 = 480000 pixels; otherwise the size check has
  // already failed.
  if (frame.size() == static_cast<size_t>(kWidth) * kHeight) {
    EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, name + ".png", kWidth, kHeight, frame));
  }
  return frame;
}

// The box is clipped to the frame. Only the three low bytes are compared, each within 12 of the
// backdrop's. For example, a channel of 0x40 against a backdrop of 0x38 differs by 8 and counts as
// near, while 0x50 differs by 24 and counts as drawn.
size_t LootTest::Drawn(const std::vector<u32>& frame, u32 left, u32 top, u32 right, u32 bottom) {
  size_t differing = 0;
  for (u32 y = top; y < bottom && y < kHeight; ++y) {
    for (u32 x = left; x < right && x < kWidth; ++x) {
      const u32 pixel = frame[static_cast<size_t>(y) * kWidth + x];
      bool near = true;
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((kBackdrop >> shift) & 0xFF);
        near = near && d <= 12 && d >= -12;
      }
      differing += near ? 0 : 1;
    }
  }
  return differing;
}
