/*
 * Sets up the item fixture and the helpers the item tests drive it with. Before start, a small
 * catalogue of pictured items is installed into the demo window layout. SetUp gives the own
 * character a fixed level and experience, so the progress tests have a known baseline. The helpers
 * turn plain item lists into the parallel arrays the inventory handler reads, send a detail reply,
 * look items up by bag and place, and read the newest chat line. Every helper calls the play
 * logic's handlers directly.
 */
#include "ItemHandlerTestSupport.h"

#include "Console.h"
#include "LoadingScr.h"
#include "UiTestSupport.h"
#include "play/PlayText.h"

namespace {

// Each entry is kind, number, name and three further values. Number 77 appears in no entry, so
// tests can send an item the catalogue does not know.
std::string HandlerCatalogue() {
  return IconCatalogue({{1, 0, "Bare Hand", 0, 0, 0},
                        {1, 1, "Short Sword", 0, 1, 0},
                        {5, 1, "Iron Helmet", 3, 0, 0},
                        {13, 1, "Healing Potion", 4, 0, 10},
                        {13, 2, "Mana Potion", 4, 0, 10},
                        {18, 1, "Elixir", 4, 0, 10},
                        {10, 3, "Lore Scroll", 10, 0, 0},
                        {10, 8, "Town Scroll", 10, 0, 0},
                        {14, 0, "Gold", 6, 0, 0},
                        {12, 0, "Equipment", 7, 10, 0},
                        {12, 1, "Pouch", 7, 16, 0},
                        {16, 1, "Bolt Book", 10, 1, 0}})
      .Text();
}

}  // namespace

void ItemHandlerTest::BeforeStart() {
  CallbackTest::BeforeStart();
  // The demo layout: the bag with its tabs and money, the shop, the status.
  UseDemoItemWindows(HandlerCatalogue());
}

void ItemHandlerTest::SetUp() {
  CallbackTest::SetUp();
  // Returning here on a fatal base failure keeps the code from touching a character that may not
  // exist.
  if (HasFatalFailure()) return;
  // The progress tests compare against these two values, so they must be reset for every test.
  Me().GetStatus().wLevel = kOwnLevel;
  Me().GetStatus().dwValue[0] = kOwnExp;
}

// Every value is sent as 0 and every state as 1, so only kind, number, position, count and bag
// differ between items. The item count goes out as 8 bits.
void ItemHandlerTest::SendInventory(const std::vector<Listed>& items) {
  std::vector<std::uint16_t> kinds, numbers;
  std::vector<std::uint32_t> values;
  std::vector<std::uint8_t> states, positions, counts, bags;
  for (const Listed& item : items) {
    kinds.push_back(item.kind);
    numbers.push_back(item.number);
    values.push_back(0);
    states.push_back(1);
    positions.push_back(item.position);
    counts.push_back(item.count);
    bags.push_back(item.bag);
  }
  Play().OnProtocolMainInterfaceInventoryData(static_cast<std::uint8_t>(items.size()), kinds.data(), numbers.data(),
                                              values.data(), states.data(), positions.data(), counts.data(),
                                              bags.data());
}

void ItemHandlerTest::SendInventoryDetail(u8 bag, u8 slot, u16 defense) {
  // Only bag, slot and defense vary. The tests' fixed speed, type dice and add dice readings come
  // from the other constant arguments.
  Play().OnProtocolMainInterfaceInventoryDetail(0, bag, slot, 1, defense, 2, 6, 1, 0, 3, 4, 5, 0);
}

EntItem* ItemHandlerTest::At(u8 bag, u8 place) const { return play_->GetMyChar()->GetEquip().FindItem(bag, place); }

std::string ItemHandlerTest::NewestChat(u32* colour) const {
  const auto& lines = play_->GetChatBox().GetConsole().GetLines();
  // With no lines this returns an empty string and leaves the colour untouched.
  if (lines.empty()) return "";
  if (colour != nullptr) *colour = lines.back().colour;
  const std::string& text = lines.back().text;
  // Stripping the single '>' lets the result compare directly with a formatted system message.
  return !text.empty() && text[0] == '>' ? text.substr(1) : text;
}

size_t ItemHandlerTest::ChatCount() const { return play_->GetChatBox().GetConsole().GetLines().size(); }

std::string ItemHandlerTest::Filled(u32 n, std::initializer_list<Tolm::FormatArg> values) const {
  return play_text::SysMsg(n, values);
}
