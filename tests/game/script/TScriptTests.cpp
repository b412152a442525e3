// The interpreter: each opcode reaches its host operation with the fields
// its table names, statements run one a due tick in file order, unknown
// opcodes and over-long texts are skipped with a warning, an unknown
// signature stops the compile, the one reused record carries fields over,
// and instructions queued directly run as well (or are reported).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ScrRecorder.h"
#include "ScriptTestSupport.h"
#include "script/TScript.h"

namespace {

class TScriptTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The script talks to the recorder, so every host call lands in host_.calls.
    script_.Create(static_cast<IScrDecode*>(&host_));
  }
  // Loads and compiles the text; the compile's answer.
  bool Compile(const std::string& text) {
    ScrParser parser;
    EXPECT_TRUE(LoadScriptText(parser, text)) << text;
    return script_.Compile(parser);
  }
  // Runs every queued group, one a tick; the calls made.
  std::vector<std::string> RunAll() {
    while (script_.GetQueued() > 0) script_.Update(0.016f, nullptr);
    // Take also clears the record, so the next case starts empty.
    return host_.Take();
  }

  ScrRecorder host_;
  TScript script_;
};

TEST_F(TScriptTest, EachOpcodeHandsItsHostTheFieldsItsTableNames) {
  const struct {
    const char* statement;
    const char* call;
  } kOpcodes[] = {
      {"None ( \"i\" : 5 )", "None()"},
      {"ExecSpeed ( \"f\" : 250.5 )", "ExecSpeed(250.5)"},
      {"AddPos ( \"ifffi\" : 7, 1.5, 2, -3, 1 )", "AddPos(7,1.5,2,-3,1)"},
      {"SetPos ( \"ifffi\" : 0, 360, 99, 215, 3 )", "SetPos(0,360,99,215,3)"},
      {"Emotion ( \"is\" : 2001, \"Bow\" )", "Emotion(2001,Bow)"},
      {"CamZoom ( \"fi\" : 1.25, 800 )", "CamZoom(1.25,800)"},
      {"CamMoveToChar ( \"ii\" : 2001, 1500 )", "CamMoveToChar(2001,1500)"},
      {"CamMoveToPos ( \"fffi\" : 120.5, 0, 88, 2000 )", "CamMoveToPos(120.5,0,88,2000)"},
      {"CamRot ( \"fffi\" : 0, 90, 0, 500 )", "CamRot(0,90,0,500)"},
      {"ChatMsg ( \"is\" : 2001, \"Welcome, traveller\" )", "ChatMsg(2001,Welcome, traveller)"},
      {"PlaySnd ( \"s\" : \"/Rc/Sound/Chime.wav\" )", "PlaySnd(/Rc/Sound/Chime.wav)"},
      {"CreateDummy ( \"ifffi\" : 9, 1, 2, 3, 4 )", "CreateDummy(9,1,2,3,4)"},
      {"DestroyDummy ( \"i\" : 9 )", "DestroyDummy(9)"},
      {"StareAt ( \"ifff\" : 0, 10, 0, -10 )", "StareAt(0,10,0,-10)"},
      {"CamPos ( \"fffi\" : 1, 2, 3, 0 )", "CamPos(1,2,3,0)"},
      {"SetSkin ( \"ii\" : 0, 2 )", "SetSkin(0,2)"},
      {"ShowItf ( \"i\" : 1 )", "ShowItf(1)"},
      {"PlayBGM ( \"s\" : \"/Rc/BGM/ChSel.mp3\" )", "PlayBGM(/Rc/BGM/ChSel.mp3)"},
      {"CreateSFX ( \"ifff\" : 3, 10, 8, 20 )", "CreateSFX(3,10,8,20)"},
      {"SetWeather ( \"i\" : 2 )", "SetWeather(2)"},
  };
  // Each statement compiles on its own and must produce exactly one call, with its values in the
  // signature's order.
  for (const auto& c : kOpcodes) {
    ASSERT_TRUE(Compile(c.statement)) << c.statement;
    EXPECT_EQ(RunAll(), std::vector<std::string>{c.call}) << c.statement;
  }
  u16 number = 0;
  // SetWeather, twentieth in the list above, is number 19; ChatMsg, tenth, gives the 9 used
  // further down.
  ASSERT_TRUE(script_.FindOpcode("SetWeather", &number));
  EXPECT_EQ(number, 19);
  // Names match case-sensitively.
  EXPECT_FALSE(script_.FindOpcode("setweather", &number));
}

TEST_F(TScriptTest, StatementsRunOneADueTickInFileOrder) {
  ASSERT_TRUE(Compile("ShowItf ( \"i\" : 0 )\r\nSetWeather ( \"i\" : 1 )\r\nShowItf ( \"i\" : 1 )\r\n"));
  EXPECT_EQ(script_.GetQueued(), 3u);
  host_.due = false;
  // With the timer held, Update still returns true but runs nothing.
  EXPECT_TRUE(script_.Update(0.016f, nullptr));
  EXPECT_TRUE(host_.calls.empty()) << "nothing runs before the timer is due";
  const char* kTicks[] = {"ShowItf(0)", "SetWeather(1)", "ShowItf(1)"};
  for (const char* expected : kTicks) {
    host_.due = true;
    EXPECT_TRUE(script_.Update(0.016f, nullptr));
    host_.due = false;
    // A held update right after a due one must add nothing, so each due tick runs exactly one
    // statement.
    script_.Update(0.016f, nullptr);
    EXPECT_EQ(host_.Take(), std::vector<std::string>{expected});
  }
  host_.due = true;
  EXPECT_TRUE(script_.Update(0.016f, nullptr));
  EXPECT_TRUE(host_.calls.empty()) << "an empty queue does nothing more";
}

TEST_F(TScriptTest, AnUnknownOpcodeIsSkippedWithAWarning) {
  // Looked up before the signature is: an unknown opcode is skipped whatever it is written with.
  ASSERT_TRUE(Compile("ShowItf ( \"i\" : 0 ) Jump ( \"i\" : 3 ) Fly ( \"zz\" : 1, 2 ) ShowItf ( \"i\" : 1 )"));
  // Jump and Fly leave no call, and the statements around them still run.
  EXPECT_EQ(RunAll(), (std::vector<std::string>{"ShowItf(0)", "ShowItf(1)"}));
  EXPECT_EQ(NewErrors(), (std::vector<std::string>{"TScript(/Rc/Script/t.scr) : invalid opcode(Jump)",
                                                   "TScript(/Rc/Script/t.scr) : invalid opcode(Fly)"}));
}

TEST_F(TScriptTest, AnUnknownSignatureStopsTheCompileKeepingTheStatementsBefore) {
  // None of these is a signature ShowItf accepts, including the upper-case form of "i".
  const char* kSignatures[] = {"\"x\" : 1", "\"if\" : 1, 2", "\"\" :", "\"iiii\" : 1, 2, 3, 4", "\"I\" : 1"};
  for (const char* signature : kSignatures) {
    const std::string text =
        "ShowItf ( \"i\" : 0 ) ShowItf ( " + std::string(signature) + " ) ShowItf ( \"i\" : 1 )";
    EXPECT_FALSE(Compile(text)) << signature;
    // The statement before the bad one stays queued and runs; the one after it is never compiled.
    EXPECT_EQ(RunAll(), std::vector<std::string>{"ShowItf(0)"}) << signature;
  }
  // Stopping this way writes nothing to the error file.
  EXPECT_TRUE(NewErrors().empty()) << "no message";
}

TEST_F(TScriptTest, AFieldTheSignatureDoesNotNameKeepsThePreviousStatementsValue) {
  ASSERT_TRUE(Compile("CamMoveToChar ( \"ii\" : 7, 1500 )\r\n"
                      "CamZoom ( \"f\" : 1.5 )\r\n"
                      "CamMoveToPos ( \"fffi\" : 1, 2, 3, 400 )\r\n"
                      "CamRot ( \"f\" : 45 )\r\n"
                      "SetSkin ( \"i\" : 5 )\r\n"));
  // Traced: CamZoom gets 1.5 and keeps the 1500 that CamMoveToChar left. CamRot gets 45 and keeps
  // 2, 3 and 400 from CamMoveToPos, and SetSkin gets 5 and keeps that 400.
  EXPECT_EQ(RunAll(), (std::vector<std::string>{"CamMoveToChar(7,1500)", "CamZoom(1.5,1500)",
                                                "CamMoveToPos(1,2,3,400)", "CamRot(45,2,3,400)", "SetSkin(5,400)"}));
  // The first statement's unnamed fields are 0.
  TScript fresh;
  fresh.Create(static_cast<IScrDecode*>(&host_));
  ScrParser parser;
  ASSERT_TRUE(LoadScriptText(parser, "CamPos ( \"i\" : 9 )"));
  ASSERT_TRUE(fresh.Compile(parser));
  // Zero elapsed time is enough, since the recorder is due and the single statement runs.
  fresh.Update(0.0f, nullptr);
  EXPECT_EQ(host_.Take(), std::vector<std::string>{"CamPos(0,0,0,0)"});
}

TEST_F(TScriptTest, ATextLongerThanAnInstructionHoldsIsSkippedWithAWarning) {
  // The test expects 39 characters to fit and 40 to be skipped; the record's text holds 40 bytes,
  // as the test below shows.
  const std::string fits(39, 'a');
  const std::string tooLong(40, 'b');
  ASSERT_TRUE(Compile("ChatMsg ( \"is\" : 1, \"" + fits + "\" )\r\nChatMsg ( \"is\" : 2, \"" + tooLong +
                      "\" )\r\nPlaySnd ( \"s\" : \"x\" )\r\n"));
  EXPECT_EQ(RunAll(), (std::vector<std::string>{"ChatMsg(1," + fits + ")", "PlaySnd(x)"}));
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"TScript(/Rc/Script/t.scr) : text longer than 39 characters, "
                                                  "statement skipped (Line : 1 / Str : " +
                                                  tooLong + ")"});
}

TEST_F(TScriptTest, QueuedInstructionsRunAndAnOpcodeBeyondTheTableIsReported) {
  ScrInst inst;
  // Make functions fill the record for one opcode; the same inst is reused below, with only fields
  // changed.
  TScript::MakeExecSpeed(inst, 250.5f);
  script_.AddInstruction(inst);
  TScript::MakeCamMoveToPos(inst, 1.0f, 2.0f, 3.0f, 400);
  script_.AddInstruction(inst);
  for (u32 opcode : {20u, 1000u}) {
    inst.dwOpcode = opcode;
    script_.AddInstruction(inst);
  }
  // A text without an end mark stops at the record's end.
  inst.dwOpcode = 9;
  inst.dwFirst = 3;
  // All 40 bytes are 'z', so the decoded text is 40 long, one more than a compiled text may be.
  std::memset(inst.szText, 'z', sizeof inst.szText);
  script_.AddInstruction(inst);
  EXPECT_EQ(RunAll(), (std::vector<std::string>{"ExecSpeed(250.5)", "CamMoveToPos(1,2,3,400)", "Error(1000000,20)",
                                                "Error(1000000,1000)", "ChatMsg(3," + std::string(40, 'z') + ")"}));
}

TEST_F(TScriptTest, WithoutAHostNothingRunsAndTheQueueWaits) {
  TScript idle;
  ScrInst inst;
  TScript::MakeExecSpeed(inst, 10.0f);
  idle.AddInstruction(inst);
  // With no host, Update returns true but leaves the instruction queued; only resetting the queue
  // empties it.
  EXPECT_TRUE(idle.Update(0.016f, nullptr));
  EXPECT_EQ(idle.GetQueued(), 1u);
  idle.GetQueue().Reset();
  EXPECT_EQ(idle.GetQueued(), 0u);
}

}  // namespace
