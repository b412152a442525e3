/*
 * Gives combat tests a play map with known characters in it. SetUp copies the demo resources,
 * writes a generated magic table unless shippedMagicTable_ is set, makes sure system messages are
 * loaded, saves and then forces the debug flag, and loads the shared catalogues. EnterWorld must
 * come after SetUp: it builds a fresh map, hands it the catalogues, then places the own character,
 * Tobin, a wolf and a guard. TearDown undoes these steps in reverse order. Chat marks and the
 * notice reader let tests check only the lines and messages that a handler produced.
 */
#include "CombatTestSupport.h"

#include "ConfigTestSupport.h"
#include "DemoLevels.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "PlayTestSupport.h"
#include "SvrEnv.h"

namespace {

// Section "Magic_<id>_0" of the tests' magic table.
std::string MagicSection(int id, const char* name, const char* element, const char* action, int effType,
                         int effIndex, int lastLevel) {
  // For id 1 this gives a "[Magic_1_0]" header; lastLevel is written as Job4 and the ranges are
  // fixed at 10.
  const std::string n = std::to_string(id);
  return "[Magic_" + n + "_0]\nName = \"" + name + "\"\nNameList = \"" + name + " list\"\nType = \"" + element +
         "\"\nCircle = 1\nAction = \"" + action + "\"\nEffType = " + std::to_string(effType) +
         "\nEffIndex = " + std::to_string(effIndex) + "\nEndAction = 0\nActSnd = \"None\"\nRangeX = 10\n" +
         "RangeY = 10\nRangeZ = 10\nPCToNPC = 1\nNPCToPC = 1\nJob4 = " + std::to_string(lastLevel) + "\n";
}

// The table's text with the line ends the game's tables have.
std::string TestMagicTable() {
  // Six spells cover different elements, actions and effect types, including one with effect index
  // 4000.
  std::string text = MagicSection(1, "Fire Bolt", "DARK", "TARGET", 1, 10, 3) + MagicSection(2, "Heal", "LIGHT", "STATUS", 0, 13, 5) +
         MagicSection(3, "Quake", "MATERIAL", "RANGE", 2, 22, 5) + MagicSection(4, "Rift", "SPIRIT", "RANGE", 2, 4000, 5) +
         MagicSection(5, "Spark", "DARK", "TARGET", 0, 5, 5) + MagicSection(6, "Ward", "LIGHT", "STATUS", 3, 17, 5);
  std::string crlf;
  // Every "\n" becomes "\r\n"; all other characters are copied unchanged.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

}  // namespace

void CombatTest::SetUp() {
  PlayLogicFixture::SetUp();
  CopyDemoData({"Rc/PC.cd", "Rc/NPC.cd", "Rc/Ch", "Rc/Mdl", "Rc/Tex", "Rc/Item", "Rc/EffectDesc.ini",
                "Rc/DynamicEffect.ini"});
  if (!shippedMagicTable_) WriteEtx("Rc/Locale/MagicDesc0.ini", TestMagicTable());
  SvrEnv* env = SvrEnv::GetInst();
  // Without a configuration file the kernel read no system messages; the
  // demo data's are what the handlers fill.
  if (env->GetSysMsg(0).empty()) {
    // Runs only when message 0 is empty, and a failed fill stops the setup.
    ASSERT_TRUE(env->SetSysMsg(nullptr, 0));
  }
  // The debug flag is saved so TearDown can restore it after the test forces it on.
  debug_ = env->m_bDebug;
  env->m_nInitLevel = -1;
  env->m_bDebug = true;
  ASSERT_TRUE(shared_.Load());
}

void CombatTest::TearDown() {
  // The play is destroyed while the shared catalogues are still loaded; they are released only
  // afterwards.
  if (play_ != nullptr) play_->Destroy();
  play_.reset();
  SvrEnv::GetInst()->m_bDebug = debug_;
  // The catalogues' resources go before the kernel that holds them.
  shared_.Release();
  PlayLogicFixture::TearDown();
}

void CombatTest::EnterWorld() {
  play_ = std::make_unique<L003_Map>();
  shared_.HandTo(*play_);
  ASSERT_TRUE(CreatePlay(*play_, frame_));
  // Nine zeroed u16/u32 pairs fill every shape slot argument with empty values.
  const u16 w[9] = {};
  const u32 d[9] = {};
  // Places the own character, named Mirelle, on the village map at 360, 8, 215. Own() must then
  // exist, or the steps that follow would act on nothing.
  play_->OnProtocolCharacterShapeData(kOwnId, 4, 2, 0, 0, 0, 0, w[0], d[0], w[1], d[1], w[2], d[2], w[3], d[3], w[4],
                                      d[4], w[5], d[5], w[6], d[6], w[7], d[7], w[8], d[8], demo_levels::kVillageMap, 360.0f, 8.0f, 215.0f,
                                      "Mirelle");
  ASSERT_NE(Own(), nullptr);
  play_->OnProtocolMainInterfaceEnter(kOwnId, 360.0f, 8.0f, 215.0f);
  // Tobin appears at 382, 8, 221, near the own character.
  play_->OnProtocolMainInterfaceUserShape(0, kOtherId, 0, 2, 1, 0, 0, 0, 0, w[0], d[0], w[1], d[1], w[2], d[2], w[3],
                                          d[3], w[4], d[4], w[5], d[5], w[6], d[6], w[7], d[7], w[8], d[8], 382.0f,
                                          8.0f, 221.0f, 0, "Tobin");
  // The wolf and the guard appear with type bytes 1 and 2.
  play_->OnProtocolNPCAppear(kWolf, 1, 336.0f, 229.0f, 80, 0);
  play_->OnProtocolNPCAppear(kGuard, 2, 390.0f, 195.0f, 80, 0);
  ASSERT_NE(Player(kOtherId), nullptr);
  ASSERT_NE(Npc(kWolf), nullptr);
  ASSERT_NE(Npc(kGuard), nullptr);
}

namespace {

// A line counts as a mark only when both its text and this colour match, so ordinary chat that
// contains the same text does not reset the gathered lines.
constexpr const char* kChatMark = "(mark)";
constexpr u32 kChatMarkColour = 0x01020304;

}  // namespace

void CombatTest::MarkChat() { play_->GetChatBox().GetConsole().AddMsg(kChatMark, kChatMarkColour); }

// A leading '>' is stripped from each line before comparing. Each mark clears what was gathered,
// so only lines of the given colour after the last mark are returned. For example, with lines A,
// mark, B, C all in that colour, the result is B and C.
std::vector<std::string> CombatTest::ChatSinceMark(u32 colour) const {
  std::vector<std::string> lines;
  for (const Console::Line& line : play_->GetChatBox().GetConsole().GetLines()) {
    const std::string text = !line.text.empty() && line.text[0] == '>' ? line.text.substr(1) : line.text;
    if (line.colour == kChatMarkColour && text == kChatMark) {
      lines.clear();
    } else if (line.colour == colour) {
      lines.push_back(text);
    }
  }
  return lines;
}

// Returns an empty string when the message window or its text is missing, or when the window is
// not active, so an old text left in a closed window does not count.
std::string CombatTest::Notice() const {
  const Dwarf_W* box = play_->GetInterface().Get_Wnd(L003_Map::kMessageWindow);
  const Dwarf_T* text = play_->GetInterface().Get_Deco(L003_Map::kMessageText);
  if (box == nullptr || text == nullptr || !box->IsActive()) return "";
  return text->GetText();
}

// The kernel's system message number n, as filled in SetUp.
std::string CombatTest::SysMsg(u32 n) const { return SvrEnv::GetInst()->GetSysMsg(n); }
