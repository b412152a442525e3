// Reading script files: the statement form with each of the ten signatures,
// comments and statements over several lines or side by side, every way a
// statement can break the form (reported with its line, the file refused),
// and statements with more arguments than a line holds (left out, with a
// warning naming the line).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel.h"
#include "ScriptTestSupport.h"

namespace {

// A statement as "Opcode|signature|arg|arg...@line".
std::string Described(const ScrLine& line) {
  std::string text = line.strOpcode + "|" + line.strSignature;
  for (size_t i = 0; i < line.strSignature.size() && i < ScrLine::kMaxArgs; ++i) text += "|" + line.astrArgs[i];
  return text + "@" + std::to_string(line.nLine);
}

std::vector<std::string> DescribedLines(const ScrParser& parser) {
  std::vector<std::string> out;
  for (const ScrLine& line : parser.GetLines()) out.push_back(Described(line));
  return out;
}

using ScrParserTest = EngineTest;

TEST_F(ScrParserTest, EachSignatureReadsOneArgumentPerLetter) {
  const std::string text =
      "# The ten forms, one a line.\r\n"
      "ExecSpeed ( \"f\" : 250.5 )\r\n"
      "PlaySnd ( \"s\" : \"/Rc/Sound/Chime.wav\" )\r\n"
      "ShowItf ( \"i\" : 0 )\r\n"
      "SetSkin ( \"ii\" : 0, 2 )\r\n"
      "ChatMsg ( \"is\" : 2001, \"Hello, (friend): # not a comment\" )\r\n"
      "CamZoom ( \"fi\" : 1.25, 800 )\r\n"
      "Spin ( \"fff\" : 1, -2, 3e1 )\r\n"
      "StareAt ( \"ifff\" : 0, 10, 0, -10 )\r\n"
      "CamMoveToPos ( \"fffi\" : 120.5, 0, 88, 2000 )\r\n"
      "SetPos ( \"ifffi\" : 7, 1, 2, 3, 1 )\r\n";
  ScrParser parser;
  ASSERT_TRUE(LoadScriptText(parser, text));
  EXPECT_EQ(DescribedLines(parser), (std::vector<std::string>{
                                        "ExecSpeed|f|250.5@1",
                                        "PlaySnd|s|/Rc/Sound/Chime.wav@2",
                                        "ShowItf|i|0@3",
                                        "SetSkin|ii|0|2@4",
                                        "ChatMsg|is|2001|Hello, (friend): # not a comment@5",
                                        "CamZoom|fi|1.25|800@6",
                                        "Spin|fff|1|-2|3e1@7",
                                        "StareAt|ifff|0|10|0|-10@8",
                                        "CamMoveToPos|fffi|120.5|0|88|2000@9",
                                        "SetPos|ifffi|7|1|2|3|1@10",
                                    }));
  // The name is the path LoadScriptText loaded.
  EXPECT_EQ(parser.GetName(), kTestScript);
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(ScrParserTest, StatementsMaySpreadOverLinesOrShareOneAmongComments) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } kScripts[] = {
      {"only comments", "# nothing\r\n   # to run\r\n#", {}},
      {"empty", "", {}},
      {"two on a line, tabs between", "ShowItf\t(\t\"i\"\t:\t1\t)   SetWeather ( \"i\" : 2 ) # both\r\n",
       {"ShowItf|i|1@0", "SetWeather|i|2@0"}},
      {"one over four lines, bare line feeds", "# head\nCamRot (\n \"fffi\" :\n 0, 90, # turn\n 0, 500 )\n",
       {"CamRot|fffi|0|90|0|500@1"}},
      {"an empty text and an empty signature", "PlaySnd ( \"s\" : \"\" ) None ( \"\" : )",
       {"PlaySnd|s|@0", "None|@0"}},
      {"a line's last word before a line feed", "ShowItf ( \"i\" : 1 )\nShowItf ( \"i\" : 0\n)\n",
       {"ShowItf|i|1@0", "ShowItf|i|0@1"}},
  };
  for (const auto& c : kScripts) {
    ScrParser parser;
    ASSERT_TRUE(LoadScriptText(parser, c.text)) << c.name;
    EXPECT_EQ(DescribedLines(parser), c.lines) << c.name;
  }
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(ScrParserTest, AStatementThatBreaksTheFormFailsTheFileNamingWhere) {
  const struct {
    const char* name;
    const char* text;
    const char* error;
  } kBroken[] = {
      {"no opening parenthesis", "CamZoom \"fi\" : 1, 2 )", "invalid context(/Rc/Script/t.scr / Line : 0 / Str : \")"},
      {"opcode glued to the parenthesis", "CamZoom( \"fi\" : 1, 2 )",
       "invalid context(/Rc/Script/t.scr / Line : 0 / Str : \")"},
      {"signature without quotes", "ShowItf ( i : 1 )", "invalid context(/Rc/Script/t.scr / Line : 0 / Str : i)"},
      {"no colon", "ShowItf ( \"i\" 1 )", "invalid context(/Rc/Script/t.scr / Line : 0 / Str : 1)"},
      {"closing before the last argument", "ShowItf ( \"i\" : 1 )\r\nCamZoom ( \"fi\" : 1 )",
       "invalid context(/Rc/Script/t.scr / Line : 1 / Str : ))"},
      {"closing for the first argument", "ShowItf ( \"i\" : )",
       "invalid context(/Rc/Script/t.scr / Line : 0 / Str : ))"},
      {"argument glued to the closing", "ShowItf ( \"i\" : 1)\r\nShowItf ( \"i\" : 0 )",
       "invalid context(/Rc/Script/t.scr / Line : 1 / Str : ShowItf)"},
      {"no comma between arguments", "SetSkin ( \"ii\" : 1 2 )",
       "invalid context(/Rc/Script/t.scr / Line : 0 / Str : 2)"},
      {"an argument too many", "SetSkin ( \"ii\" : 1, 2, 3 )",
       "invalid context(/Rc/Script/t.scr / Line : 0 / Str : ,)"},
      {"text without quotes", "ChatMsg ( \"is\" : 0, Hello )",
       "invalid context(/Rc/Script/t.scr / Line : 0 / Str : Hello)"},
      {"a quote where a number goes", "ShowItf ( \"i\" : \"1\" )",
       "invalid context(/Rc/Script/t.scr / Line : 0 / Str : \")"},
      {"a statement starting with a symbol", "ShowItf ( \"i\" : 1 ) )",
       "invalid context(/Rc/Script/t.scr / Line : 0 / Str : ))"},
      {"tokens running out", "# cut short\r\nCamZoom ( \"fi\" : 1,",
       "invalid context(/Rc/Script/t.scr / Line : 0 / Str : )"},
      {"an opcode alone", "ShowItf", "invalid context(/Rc/Script/t.scr / Line : 0 / Str : )"},
      {"a text never closed", "PlaySnd ( \"s\" : \"/Rc/Sound/Chime.wav )",
       "tokenize failure (/Rc/Script/t.scr / Line : 0)"},
  };
  // MarkErrors before each case makes NewErrors return only that case's messages.
  for (const auto& c : kBroken) {
    MarkErrors();
    ScrParser parser;
    EXPECT_FALSE(LoadScriptText(parser, c.text)) << c.name;
    const std::vector<std::string> errors = NewErrors();
    ASSERT_FALSE(errors.empty()) << c.name;
    // Str names the token where reading stopped. When the tokens run out, it is empty.
    EXPECT_EQ(errors.back(), c.error) << c.name;
    // Each broken file posts a quit, and draining it here lets the next case start clean.
    EXPECT_TRUE(DrainQuit()) << c.name << ": a broken script file is fatal";
  }
}

TEST_F(ScrParserTest, AStatementOfMoreArgumentsThanALineHoldsIsLeftOut) {
  // Twelve letters and twelve values is the most a statement keeps; the thirteenth breaks that
  // limit.
  const std::string twelve = "\"iiiiiiiiiiii\" : 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12";
  const std::string thirteen = "\"iiiiiiiiiiiii\" : 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13";
  const std::string text = "Wide ( " + twelve + " )\r\nWider ( " + thirteen + " )\r\nShowItf ( \"i\" : 1 )\r\n";
  ScrParser parser;
  ASSERT_TRUE(LoadScriptText(parser, text));
  // The file still loads: Wider is skipped and the statements around it stay.
  ASSERT_EQ(parser.GetLines().size(), 2u);
  EXPECT_EQ(parser.GetLines()[0].strOpcode, "Wide");
  // Index 11 is the twelfth argument.
  EXPECT_EQ(parser.GetLines()[0].astrArgs[11], "12");
  EXPECT_EQ(parser.GetLines()[1].strOpcode, "ShowItf");
  EXPECT_EQ(NewErrors(), std::vector<std::string>{
                             "ScrParser(/Rc/Script/t.scr) : more than 12 arguments, statement skipped "
                             "(Line : 1 / Str : Wider)"});
  // A skipped statement is only a warning and posts no quit.
  EXPECT_FALSE(DrainQuit());
}

TEST_F(ScrParserTest, AMissingFileIsAWarningAndReloadingReadsTheFileAgain) {
  ScrParser parser;
  EXPECT_FALSE(parser.Load("/Rc/Script/None.scr"));
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"loading failure : /Rc/Script/None.scr"});
  ASSERT_TRUE(LoadScriptText(parser, "ShowItf ( \"i\" : 1 )"));
  // This overwrites the t.scr file that LoadScriptText wrote, so Reload reads the new text under
  // the same name.
  WriteEtx("Rc/Script/t.scr", "ShowItf ( \"i\" : 0 ) ShowItf ( \"i\" : 1 )");
  ASSERT_TRUE(parser.Reload());
  // Reload replaces the earlier lines instead of adding to them: two lines, not three.
  EXPECT_EQ(DescribedLines(parser), (std::vector<std::string>{"ShowItf|i|0@0", "ShowItf|i|1@0"}));
}

}  // namespace
