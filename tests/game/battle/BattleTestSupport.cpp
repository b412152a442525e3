/*
 * Starts the play logic in the demo village for each battle test and feeds it the server's
 * messages through small helpers. SetUp copies the demo data, creates the window and the kernel,
 * and moves to a fake clock. It then loads the shared game data, hands it to a new L003_Map, and
 * enters the own character. TearDown undoes these steps in reverse order, first taking off every
 * weapon Wield put on. The shared data owns those weapons until it is freed.
 */
#include "BattleTestSupport.h"

#include <filesystem>
#include <vector>

#include "Console.h"
#include "DemoLevels.h"
#include "EntItem.h"
#include "Kernel.h"
#include "LoadingScr.h"
#include "PlayTestSupport.h"
#include "PsrCd.h"
#include "PsrIni.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "catalogue/EffectDic.h"
#include "catalogue/ItemDic.h"
#include "catalogue/MagicDic.h"
#include "character/EntChar.h"
#include "platform/gfx/driver.h"
#include "platform/sys/clock.h"

// Wield's weapons, owned here, and the characters wearing them, so TearDown can take each weapon
// off before the weapon is freed.
struct BattleWorldTest::Shared : PlaySharedData {
  std::vector<std::unique_ptr<EntItem>> weapons;
  std::vector<EntChar*> wielders;
};

namespace {

}  // namespace

BattleWorldTest::BattleWorldTest(bool openGl) : openGl_(openGl) {}
BattleWorldTest::~BattleWorldTest() = default;

void BattleWorldTest::SetUp() {
  KernelTestDir::SetUp();
  CopyDemoData({"Rc/Interface", "Rc/Locale", "Rc/Land", "Rc/World", "Rc/Sfx", "Rc/Weather.ini", "Rc/BGM", "Rc/PC.cd",
                "Rc/NPC.cd", "Rc/Ch", "Rc/Mdl", "Rc/Tex", "Rc/Item", "Rc/PC.td", "Rc/DynamicEffect.ini",
                "Rc/EffectDesc.ini"});
  std::filesystem::create_directories("Logics/L003_Map");
  if (openGl_) plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
  ASSERT_TRUE(frame_.Create("Ostravel", 812, 650, false));
  ASSERT_TRUE(Kernel::Init(&frame_));
  // From here time moves only when Pass advances the clock, so queued battle results appear at
  // passes the tests can count.
  plat::sys::UseFakeClock(100000, 0);
  // The numbered messages come with the configuration, which the tests do
  // not write: they are read from the demo table.
  if (SvrEnv::GetInst()->m_SysMsg.empty()) {
    ASSERT_TRUE(SvrEnv::GetInst()->SetSysMsg(nullptr, 0));
  }
  // Kept so TearDown can restore this process-wide setting for the next test.
  initLevel_ = SvrEnv::GetInst()->m_nInitLevel;
  SvrEnv::GetInst()->m_nInitLevel = -1;  // the level the server names

  BeforeEnter();
  if (HasFatalFailure()) return;
  shared_ = std::make_unique<Shared>();
  ASSERT_TRUE(shared_->Load());

  play_ = std::make_unique<L003_Map>();
  shared_->HandTo(*play_);
  ASSERT_TRUE(CreatePlay(*play_, frame_));
  const u16 none[9] = {};
  play_->OnProtocolCharacterShapeData(kOwnId, 4, 2, 0, 0, 0, 0, none[0], 0, none[1], 0, none[2], 0, none[3], 0,
                                      none[4], 0, none[5], 0, none[6], 0, none[7], 0, none[8], 0, demo_levels::kVillageMap, kOwnX, 8.0f,
                                      kOwnZ, kOwnName);
  own_ = play_->GetMyChar();
  ASSERT_NE(own_, nullptr);
  // The ground height at the spawn point, so the entered character stands on the land rather than
  // at the y of 8 given in the shape message.
  const float y = SvrLand::GetInst()->Get_Y(kOwnX, kOwnZ);
  play_->OnProtocolMainInterfaceEnter(kOwnId, kOwnX, y, kOwnZ);
  ASSERT_FALSE(LoadingScr::GetInst()->IsRunning());
}

void BattleWorldTest::TearDown() {
  // A SetUp that failed before the shared data was made leaves it null.
  if (shared_ != nullptr) {
    for (EntChar* wielder : shared_->wielders) {
      // Unequipping while the weapon still exists, because shared_ is reset only after play_.
      if (EntItem* weapon = wielder->GetEquip().GetWeapon()) wielder->GetEquip().Equip(weapon, false);
    }
  }
  // The play logic goes before the shared data that was handed to it.
  play_.reset();
  AfterLeave();
  shared_.reset();
  SvrEnv::GetInst()->m_nInitLevel = initLevel_;
  LoadingScr::GetInst()->Destroy();
  Kernel::Uninit();
  frame_.Destroy();
  DrainQuit();
  KernelTestDir::TearDown();
}

EntChar* BattleWorldTest::AddNpc(u32 id, u32 kind, float x, float z) {
  play_->OnProtocolNPCAppear(id, kind, x, z, 100, 0);
  return static_cast<EntChar*>(play_->GetNpcs().FindLive(id, true));
}

EntChar* BattleWorldTest::AddPlayer(u32 id, const char* name, float x, float z) {
  const u16 none[9] = {};
  const float y = SvrLand::GetInst()->Get_Y(x, z);
  play_->OnProtocolMainInterfaceUserShape(0, id, 0, 1, 2, 0, 0, 0, 0, none[0], 0, none[1], 0, none[2], 0, none[3], 0,
                                          none[4], 0, none[5], 0, none[6], 0, none[7], 0, none[8], 0, x, y, z, 0, name);
  return static_cast<EntChar*>(play_->GetPlayers().FindLive(id, false));
}

void BattleWorldTest::Pass(u32 ms) {
  plat::sys::AdvanceFakeClock(ms);
  // The logic gets seconds: a Pass(20) updates with 0.02.
  play_->Update(static_cast<float>(ms) / 1000.0f, nullptr);
}

std::string BattleWorldTest::NewestChatLine(u32* colour) {
  const auto& lines = play_->GetChatBox().GetConsole().GetLines();
  // An empty console answers "" and leaves *colour as the caller set it.
  if (lines.empty()) return "";
  if (colour != nullptr) *colour = lines.back().colour;
  return lines.back().text;
}

size_t BattleWorldTest::ChatLineCount() { return play_->GetChatBox().GetConsole().GetLines().size(); }

EntItem* BattleWorldTest::Wield(EntChar* character, u16 id, u16 range) {
  std::unique_ptr<EntItem> weapon(shared_->items.NewItem(1, id, 0, 0));
  // A catalogue id that gives no item returns nullptr, with nothing worn or recorded.
  if (weapon == nullptr) return nullptr;
  weapon->OnProtocolMainInterfaceItemDetail(1, id, 0, 0, 0, 0, 0, 0, 1, 0, nullptr, 0, 0, 0, 0, range, 0, 0, 0, 0);
  character->GetEquip().Equip(weapon.get(), true);
  shared_->wielders.push_back(character);
  shared_->weapons.push_back(std::move(weapon));
  return shared_->weapons.back().get();
}
