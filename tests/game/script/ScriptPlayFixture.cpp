/*
 * Builds the play logic the script tests run against. SetUp copies the demo data and switches the
 * environment to the fake clock before the level exists. BeforeCreate hands the loaded character
 * and effect tables to the logic, and Enter feeds server messages that place the own character and
 * the other player in the village. Queue and RunScript then compile text into the logic's script
 * and drive frames, while the console and error-file helpers read back what happened.
 */
#include "ScriptPlayFixture.h"

#include "ConfigTestSupport.h"
#include "DemoLevels.h"
#include "PlayTestSupport.h"
#include "SvrEnv.h"
#include "platform/sys/clock.h"
#include "script/ScrParser.h"

void ScriptPlayTest::SetUp() {
  PlayLogicFixture::SetUp();
  CopyDemoData({"Rc/PC.cd", "Rc/NPC.cd", "Rc/Ch", "Rc/Mdl", "Rc/Tex", "Rc/Sound", "Rc/DynamicEffect.ini", "Rc/Script"});
  SvrEnv* env = SvrEnv::GetInst();
  env->m_nInitLevel = -1;  // the level comes from the map the server names
  env->m_bDebug = false;    // no pause after each frame: the fake clock moves only when told
  // From here on, time moves only when a test calls AdvanceFakeClock.
  plat::sys::UseFakeClock(100000, 0);
  // Both tables are loaded here, before BeforeCreate passes their addresses to the play logic.
  ASSERT_TRUE(pcDesc_.Load("/Rc/PC.cd"));
  ASSERT_TRUE(dynEffects_.Load("/Rc/DynamicEffect.ini"));
}

void ScriptPlayTest::BeforeCreate(L003_Map& play) {
  play.SetPsrCd(0, &pcDesc_);
  play.SetDynEffIni(&dynEffects_);
}

bool ScriptPlayTest::Enter() {
  if (!PlayLogicFixture::Enter()) return false;
  // Nine zero pairs, passed as the alternating w and d arguments of both shape messages.
  const u16 w[9] = {};
  const u32 d[9] = {};
  play_->OnProtocolCharacterShapeData(kOwnId, 4, 2, 0, 0, 0, 0, w[0], d[0], w[1], d[1], w[2], d[2], w[3], d[3], w[4],
                                      d[4], w[5], d[5], w[6], d[6], w[7], d[7], w[8], d[8], demo_levels::kVillageMap, 360.0f, 8.0f, 215.0f,
                                      "Mirelle");
  // The shape message must have created the own character, or entry has failed.
  if (Own() == nullptr) return false;
  play_->OnProtocolMainInterfaceEnter(kOwnId, 360.0f, 8.0f, 215.0f);
  play_->OnProtocolMainInterfaceUserShape(0, kOtherId, 0, 2, 1, 0, 0, 0, 0, w[0], d[0], w[1], d[1], w[2], d[2], w[3],
                                          d[3], w[4], d[4], w[5], d[5], w[6], d[6], w[7], d[7], w[8], d[8], 382.0f,
                                          8.0f, 221.0f, 0, "Tobin");
  // Entry succeeds only when the other player exists as well.
  return Other() != nullptr;
}

bool ScriptPlayTest::Queue(const std::string& text) {
  // Play works in its module's folder: the file goes to the base folder.
  WriteEtx(PathOf("Rc/Script/t.scr"), text);
  ScrParser parser;
  if (!parser.Load("/Rc/Script/t.scr")) {
    // A parse failure reports every error-file line as a test failure.
    for (const std::string& line : Errors()) ADD_FAILURE() << line;
    return false;
  }
  return play_->GetScript().Compile(parser);
}

void ScriptPlayTest::RunScript(u32 stepMs, float elapsed, int frames) {
  // Stops early once the queue is empty. The clock moves after each update, so the first frame
  // runs at the current time.
  for (int i = 0; i < frames && play_->GetScript().GetQueued() > 0; ++i) {
    play_->Update(elapsed, nullptr);
    plat::sys::AdvanceFakeClock(stepMs);
  }
}

std::string ScriptPlayTest::NewestLine() const {
  const auto& lines = play_->GetChatBox().GetConsole().GetLines();
  // An empty console gives "" here, and colour 0 below, instead of reading past the end.
  return lines.empty() ? std::string() : lines.back().text;
}

u32 ScriptPlayTest::NewestColour() const {
  const auto& lines = play_->GetChatBox().GetConsole().GetLines();
  return lines.empty() ? 0 : lines.back().colour;
}

size_t ScriptPlayTest::ConsoleLines() const { return play_->GetChatBox().GetConsole().GetLines().size(); }

std::vector<std::string> ScriptPlayTest::Errors() const { return LogTexts(PathOf("Varnoth.err")); }

bool ScriptPlayTest::HasError(const std::string& text) const {
  for (const std::string& line : Errors()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}
