// Resource descriptions: the grammar, what each group lists, the errors the
// reader names, and reloading.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ConfigTestSupport.h"
#include "PsrRd.h"

namespace {

using Items = std::vector<std::pair<std::string, s32>>;

// Flattens a group's list into (name, type) pairs in list order. An unknown group gives an empty
// list, so a missing group compares equal to {}.
Items ItemsOf(PsrRd& rd, const std::string& group) {
  Items items;
  if (RcGpInfo* info = rd.GetRcGpInfo(group)) {
    for (const RcInfo& item : info->m_List) items.emplace_back(item.m_strName, item.m_nType);
  }
  return items;
}

class PsrRdTest : public EngineTest {
 protected:
  // Loads the text as "/Rc/g.rd".
  bool LoadText(PsrRd& rd, const std::string& text) {
    // Every call writes to the same path, so each case replaces the text of the one before.
    WriteEtx("Rc/g.rd", text);
    return rd.Load("/Rc/g.rd");
  }
};

// One group, "Map", holding a single TEX file and a braced MDL list of two files. Each file in a
// braced list takes the type word that comes before the braces.
const std::string kMap =
    "RCGROUP \"Map\" {\r\n"
    "  TEX \"/Rc/Map/ground.img\"\r\n"
    "  MDL { \"/Rc/Mdl/a.mdl\" \"/Rc/Mdl/b.mdl\" }\r\n"
    "}\r\n";

TEST_F(PsrRdTest, ListsEachGroupsItemsInReadingOrder) {
  PsrRd rd;
  ASSERT_TRUE(LoadText(rd, kMap));
  EXPECT_EQ(ItemsOf(rd, "Map"), (Items{{"/Rc/Map/ground.img", RcType::kTex},
                                       {"/Rc/Mdl/a.mdl", RcType::kMdl},
                                       {"/Rc/Mdl/b.mdl", RcType::kMdl}}));
  // Only "Map" was read, so the table holds one group.
  EXPECT_EQ(rd.GetRcMap()->size(), 1u);
  EXPECT_EQ(rd.GetRcGpInfo("Small"), nullptr);
  // GetRcGpInfo on an unknown name answers null without inserting an entry.
  EXPECT_EQ(rd.GetRcMap()->size(), 1u);  // asking adds nothing
  EXPECT_TRUE(NewErrors().empty());
}

// The expected numbers follow the keyword table: NONE 0, TEX 1, MDL 2, WAV 7, ETX 8, INI 11. A
// second block for the same group appends to its list, and quoted names keep their inner blanks.
TEST_F(PsrRdTest, TheGrammarsFreedoms) {
  struct Case {
    const char* name;
    std::string text;
    const char* group;
    Items items;
  } cases[] = {
      {"two blocks of one group make one list",
       kMap + "RCGROUP \"Map\" { WAV \"/Rc/s.wav\" }\r\n",
       "Map",
       {{"/Rc/Map/ground.img", 1}, {"/Rc/Mdl/a.mdl", 2}, {"/Rc/Mdl/b.mdl", 2}, {"/Rc/s.wav", 7}}},
      {"words before the first block are skipped", "Resource list v2\r\n" + kMap, "Map",
       {{"/Rc/Map/ground.img", 1}, {"/Rc/Mdl/a.mdl", 2}, {"/Rc/Mdl/b.mdl", 2}}},
      {"NONE lists an item of type 0", "RCGROUP \"G\" { NONE \"x\" }", "G", {{"x", 0}}},
      {"everything on one line", "RCGROUP \"G\" { ETX \"a b\" INI { \"c\" \"d\" } }", "G",
       {{"a b", 8}, {"c", 11}, {"d", 11}}},
      {"an empty text is a valid description", "", "G", {}},
  };
  // A fresh reader per case keeps groups from leaking between cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PsrRd rd;
    ASSERT_TRUE(LoadText(rd, c.text));
    EXPECT_EQ(ItemsOf(rd, c.group), c.items);
  }
}

TEST_F(PsrRdTest, BrokenBlocksEndTheProgramNamingTheToken) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"a tab between type and file makes one unknown word", "RCGROUP \"G\" {\r\n TEX\t\"x\" }",
       "invalid context(/Rc/g.rd / Line : 1 / Str : TEX\t\"x\")"},
      {"an unknown type word", "RCGROUP \"G\" { tex \"x\" }", "invalid context(/Rc/g.rd / Line : 0 / Str : tex)"},
      {"a block with nothing between its braces", "RCGROUP \"G\" { }",
       "invalid context(/Rc/g.rd / Line : 0 / Str : })"},
      {"no quote after RCGROUP", "RCGROUP G { }", "invalid context(/Rc/g.rd / Line : 0 / Str : G)"},
      {"no brace after the group name", "RCGROUP \"G\" TEX \"x\"",
       "invalid context(/Rc/g.rd / Line : 0 / Str : TEX)"},
      {"a bare file in a list", "RCGROUP \"G\" { TEX { x } }", "invalid context(/Rc/g.rd / Line : 0 / Str : x)"},
      {"the tokens end inside a block", "RCGROUP \"G\" { TEX \"x\"",
       "invalid context(/Rc/g.rd / Line : 0 / Str : )"},
      {"a type word followed by neither quote nor brace", "RCGROUP \"G\" { TEX x }",
       "invalid context(/Rc/g.rd / Line : 0 / Str : )"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MarkErrors();
    PsrRd rd;
    EXPECT_FALSE(LoadText(rd, c.text));
    // Each case must report exactly one error and request the end of the program.
    EXPECT_EQ(NewErrors(), std::vector<std::string>{c.error});
    EXPECT_TRUE(DrainQuit());
  }
}

// Groups are stored as they are read: "Map" is complete, and "Bad" keeps "a" (type 1), which was
// read before the failing word "BAD".
TEST_F(PsrRdTest, GroupsReadBeforeAnErrorStay) {
  PsrRd rd;
  EXPECT_FALSE(LoadText(rd, kMap + "RCGROUP \"Bad\" { TEX \"a\" BAD \"b\" }"));
  EXPECT_EQ(ItemsOf(rd, "Map").size(), 3u);
  EXPECT_EQ(ItemsOf(rd, "Bad"), (Items{{"a", 1}}));
  DrainQuit();
}

// Reloading an unchanged file still gives 3 items, not 6, so Reload replaces the table instead of
// appending to it. After the file changes, "Map" is gone and only "Small" remains.
TEST_F(PsrRdTest, ReloadListsEachItemOnceAndTakesTheFilesChanges) {
  PsrRd rd;
  ASSERT_TRUE(LoadText(rd, kMap));
  ASSERT_TRUE(rd.Reload());
  EXPECT_EQ(ItemsOf(rd, "Map").size(), 3u);

  WriteEtx("Rc/g.rd", "RCGROUP \"Small\" { TEX \"t\" }");
  ASSERT_TRUE(rd.Reload());
  EXPECT_EQ(ItemsOf(rd, "Small"), (Items{{"t", 1}}));
  EXPECT_EQ(rd.GetRcGpInfo("Map"), nullptr);
  EXPECT_TRUE(NewErrors().empty());
}

// A failed Reload reports in its own form, e.g. "invalid *.ini context" with only a line number.
// It does not request the end of the program (DrainQuit is false), and the previously loaded "Map"
// keeps its 3 items.
TEST_F(PsrRdTest, AFailedReloadReportsWithoutEndingTheProgramAndKeepsTheTable) {
  PsrRd rd;
  ASSERT_TRUE(LoadText(rd, kMap));
  struct Case {
    const char* name;
    std::string bytes;  // null text: the file is removed
    const char* warning;
  } cases[] = {
      {"grammar", EtxBytes("RCGROUP \"Map\" {\r\n BAD \"x\" }"), "invalid *.ini context(/Rc/g.rd / Line : 1)"},
      {"tokens", EtxBytes("RCGROUP \"Map\" { TEX \"open"), "tokenize failure (/Rc/g.rd / Line : 0)"},
      {"not a container", "plain", "loading failure : /Rc/g.rd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WritePlain("Rc/g.rd", c.bytes);
    MarkErrors();
    EXPECT_FALSE(rd.Reload());
    std::vector<std::string> errors = NewErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), c.warning);
    EXPECT_FALSE(DrainQuit());
    EXPECT_EQ(ItemsOf(rd, "Map").size(), 3u);
  }
  // A reader that was never loaded has no path to reload from.
  PsrRd unnamed;
  EXPECT_FALSE(unnamed.Reload());
}

// NewRc(kRd) builds the description reader behind the base type. Loading by path records the name
// that CheckName matches, and Reset empties the group map.
TEST_F(PsrRdTest, TheFactoryMakesAReaderThatLoadsByPath) {
  WriteEtx("Rc/g.rd", kMap);
  std::unique_ptr<RcBase> rc(RcBase::NewRc(RcType::kRd));
  ASSERT_NE(rc, nullptr);
  ASSERT_TRUE(rc->Load(std::string("/Rc/g.rd")));
  EXPECT_TRUE(rc->CheckName("/Rc/g.rd"));
  auto* rd = dynamic_cast<PsrRd*>(rc.get());
  ASSERT_NE(rd, nullptr);
  EXPECT_EQ(ItemsOf(*rd, "Map").size(), 3u);
  rd->Reset();
  EXPECT_TRUE(rd->GetRcMap()->empty());
}

}  // namespace
