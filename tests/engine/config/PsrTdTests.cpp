// Texture descriptions: the table of rows, columns and variants, the
// definitions behind each piece, comments, and the errors the reader names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "PsrTd.h"

namespace {

// Every call writes to "/Rc/PC.td", replacing the previous text.
class PsrTdTest : public EngineTest {
 protected:
  bool LoadText(PsrTd& td, const std::string& text) {
    WriteEtx("Rc/PC.td", text);
    return td.Load("/Rc/PC.td");
  }
};

// TEX_SRCDEF gives a file and four rectangle numbers, TEX_DSTDEF gives two destination numbers,
// and TEX_DEF pairs a source name with a destination name. FaceSrc has a bare file and numbers
// read as atoi does: "+6" reads 6, "70x" reads 70, "y" reads 0. "b" has no commas and an extra
// word; "lonely" has only a source.
const std::string kDefinitions =
    "TEX_SRCDEF HairSrc { \"/Rc/Tex/hair.img\", 1, 2, 33, 44 }\r\n"
    "TEX_SRCDEF FaceSrc { /Rc/Tex/face.img, -5, +6, 70x, y }\r\n"
    "TEX_DSTDEF HairDst { 10, 20 }\r\n"
    "TEX_DEF a { HairSrc, HairDst }\r\n"
    "TEX_DEF b { FaceSrc HairDst extra }\r\n"
    "TEX_DEF lonely { HairSrc }\r\n";

// TEX_TYPE names the columns, so Hair is 0 and Face is 1. The single TEX_ORG row has column 0 "a",
// a braced column 1 with variants [b c] and [d], an empty column 2, and column 3 "e".
const std::string kGrid =
    "TEX_TYPE { Hair, Face }\r\n"
    "TEX_ORG { a, { b c, d }, , e }\r\n";

// GetTexInfoNum(row, column) answers the variant count of a cell; with a variant given, it answers
// that variant's name count. A column can be given by its TEX_TYPE name. Any row, column or name
// out of range gives 0.
TEST_F(PsrTdTest, CellsHoldVariantsOfNames) {
  PsrTd td;
  ASSERT_TRUE(LoadText(td, kGrid));
  EXPECT_EQ(td.GetRowCount(), 1u);
  EXPECT_EQ(td.GetTexInfoNum(0, "Hair"), 1);
  EXPECT_EQ(td.GetTexInfoNum(0, "Hair", 0), 1);
  EXPECT_EQ(td.GetTexInfoNum(0, "Face"), 2);
  EXPECT_EQ(td.GetTexInfoNum(0, "Face", 0), 2);  // [b c]
  EXPECT_EQ(td.GetTexInfoNum(0, "Face", 1), 1);  // [d]
  EXPECT_EQ(td.GetTexInfoNum(0, 2), 0);          // an empty position
  EXPECT_EQ(td.GetTexInfoNum(0, 3), 1);          // [e]
  EXPECT_EQ(td.GetTexInfoNum(0, 3, 0), 1);
  EXPECT_EQ(td.GetTexInfoNum(0, 4), 0);
  EXPECT_EQ(td.GetTexInfoNum(1, 0), 0);  // a row number equal to the row count
  EXPECT_EQ(td.GetTexInfoNum(0, "Legs"), 0);
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(PsrTdTest, CellSyntaxCases) {
  struct Case {
    const char* name;
    const char* row;
    // For example, {{1, 1}} is one column holding two variants of one name each.
    std::vector<std::vector<u16>> cells;  // per column: names per variant; empty: absent
  } cases[] = {
      {"words without a comma share a cell", "TEX_ORG { a b }", {{1, 1}}},
      {"a trailing comma leaves an absent last cell", "TEX_ORG { a, }", {{1}, {}}},
      {"an empty row has one absent cell", "TEX_ORG { }", {{}}},
      {"a group adds names to the current variant", "TEX_ORG { { x { y, z } , w } }", {{3, 1}}},
      {"an empty braced variant still counts", "TEX_ORG { { , } }", {{0, 0}}},
      {"a word and a braced body share a cell", "TEX_ORG { a { b } }", {{1, 1}}},
  };
  // Words outside braces are separate variants of one cell, while inside braces a comma starts the
  // next variant and words add names to the current one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PsrTd td;
    ASSERT_TRUE(LoadText(td, c.row));
    for (u16 column = 0; column < c.cells.size(); ++column) {
      const std::vector<u16>& variants = c.cells[column];
      EXPECT_EQ(td.GetTexInfoNum(0, column), variants.size()) << "column " << column;
      for (u16 v = 0; v < variants.size(); ++v) {
        EXPECT_EQ(td.GetTexInfoNum(0, column, v), variants[v]) << column << "/" << v;
      }
    }
    // The column just past the expected ones must answer 0, which shows the row has no extra
    // cells.
    EXPECT_EQ(td.GetTexInfoNum(0, static_cast<u16>(c.cells.size())), 0);
  }
}

// GetTexInfo(row, column, variant, index) resolves the index-th name through TEX_DEF to its source
// and destination. For "a" that gives hair.img as both name and group, the rectangle 1, 2, 33, 44
// and the destination 10, 20.
TEST_F(PsrTdTest, APieceNamesItsSourceRectangleAndDestination) {
  PsrTd td;
  ASSERT_TRUE(LoadText(td, kDefinitions + kGrid));
  Tolm::TexInfo hair = td.GetTexInfo(0, "Hair", 0, 0);
  EXPECT_EQ(hair.m_strName, "/Rc/Tex/hair.img");
  EXPECT_EQ(hair.m_strGroup, "/Rc/Tex/hair.img");
  EXPECT_FLOAT_EQ(hair.m_Rect.left, 1.0f);
  EXPECT_FLOAT_EQ(hair.m_Rect.top, 2.0f);
  EXPECT_FLOAT_EQ(hair.m_Rect.right, 33.0f);
  EXPECT_FLOAT_EQ(hair.m_Rect.bottom, 44.0f);
  EXPECT_EQ(hair.m_nX, 10);
  EXPECT_EQ(hair.m_nY, 20);

  // A bare file reads as a quoted one; numbers as atoi reads them.
  Tolm::TexInfo face = td.GetTexInfo(0, 1, 0, 0);
  EXPECT_EQ(face.m_strGroup, "/Rc/Tex/face.img");
  EXPECT_FLOAT_EQ(face.m_Rect.left, -5.0f);
  EXPECT_FLOAT_EQ(face.m_Rect.top, 6.0f);
  EXPECT_FLOAT_EQ(face.m_Rect.right, 70.0f);
  // The bottom value "y" has no digits, so it reads as 0.
  EXPECT_FLOAT_EQ(face.m_Rect.bottom, 0.0f);
}

// When any link in the chain is missing, the answer is a default record: empty strings and zero
// numbers.
TEST_F(PsrTdTest, MissingPiecesAnswerTheEmptyRecord) {
  PsrTd td;
  ASSERT_TRUE(LoadText(td, kDefinitions + "TEX_DEF ghost { NoSrc, NoDst }\r\n"
                                          "TEX_TYPE { T }\r\nTEX_ORG { { lonely undefined ghost a } }\r\n"));
  // In the single variant, "lonely" (index 0) has no destination, "undefined" (index 1) has no
  // TEX_DEF, and "ghost" (index 2) names a source and destination that were never defined. Index 4
  // is past the four names.
  struct Case {
    const char* name;
    u16 row, column, variant, index;
  } cases[] = {
      {"a definition list with a single entry", 0, 0, 0, 0},
      {"a name without a definition", 0, 0, 0, 1},
      {"a definition naming nothing defined", 0, 0, 0, 2},
      {"an index past the names", 0, 0, 0, 4},
      {"a variant past the cell", 0, 0, 1, 0},
      {"a column past the row", 0, 1, 0, 0},
      {"a row past the rows", 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tolm::TexInfo info = td.GetTexInfo(c.row, c.column, c.variant, c.index);
    EXPECT_EQ(info.m_strName, "");
    EXPECT_EQ(info.m_strGroup, "");
    EXPECT_FLOAT_EQ(info.m_Rect.right, 0.0f);
    EXPECT_EQ(info.m_nX, 0);
  }
  EXPECT_EQ(td.GetTexInfo(0, "Unknown", 0, 0).m_strName, "");
  EXPECT_EQ(td.GetTexInfo(0, "T", 0, 3).m_strName, "/Rc/Tex/hair.img");  // "a" is whole
}

// The later definitions of HairDst, HairSrc and "a" are ignored, so the piece still resolves to
// hair.img with x 10.
TEST_F(PsrTdTest, TheFirstDefinitionOfANameStays) {
  PsrTd td;
  ASSERT_TRUE(LoadText(td, kDefinitions + "TEX_DSTDEF HairDst { 99, 99 }\r\n"
                                          "TEX_SRCDEF HairSrc { other, 0, 0, 0, 0 }\r\n"
                                          "TEX_DEF a { FaceSrc, HairDst }\r\n" + kGrid));
  Tolm::TexInfo hair = td.GetTexInfo(0, 0, 0, 0);
  EXPECT_EQ(hair.m_strName, "/Rc/Tex/hair.img");
  EXPECT_EQ(hair.m_nX, 10);
}

// A comment line before a statement is skipped. Inside the TEX_TYPE braces, the comment becomes a
// column name, CR LF included.
TEST_F(PsrTdTest, CommentsAreWordsBetweenStatementsAndNamesInsideThem) {
  PsrTd td;
  ASSERT_TRUE(LoadText(td,
                       "# character textures\r\n"
                       "TEX_TYPE {\r\n# first\r\nHair, Face }\r\n"
                       "TEX_ORG { a, b, c }\r\n"));
  // The comment inside the block became column 0: Hair moved to 1.
  EXPECT_EQ(td.GetTexInfoNum(0, "Hair", 0), 1);
  EXPECT_EQ(td.GetTexInfoNum(0, "Face"), 1);
  EXPECT_EQ(td.GetTexInfoNum(0, "# first\r\n"), 1);
}

TEST_F(PsrTdTest, ACommentDoesNotCountItsLineFeed) {
  PsrTd td;
  EXPECT_FALSE(LoadText(td, "# one\nTEX_TYPE x"));
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"invalid context(/Rc/PC.td / Line : 0 / Str : x)"});
  DrainQuit();
}

// A bare LF is not a separator, so "Hair\nFace" is one column name and "a\nb" is one word. The
// cell has two variants: "a\nb" and "c".
TEST_F(PsrTdTest, ALoneLineFeedJoinsAWordToTheNextLine) {
  PsrTd td;
  ASSERT_TRUE(LoadText(td, "TEX_TYPE { Hair\nFace }\r\nTEX_ORG { a\nb c }\r\n"));
  EXPECT_EQ(td.GetTexInfoNum(0, "Hair\nFace"), 2);  // [a\nb] and [c]
  EXPECT_EQ(td.GetTexInfoNum(0, "Hair"), 0);
}

// Lines are counted from 0 by CR LF. A source takes exactly a file and four numbers, so the fifth
// comma is the reported token. Within a doubly nested group, a second word without a comma is
// rejected.
TEST_F(PsrTdTest, BrokenStatementsEndTheProgramNamingTheToken) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"TEX_TYPE without its brace", "TEX_TYPE Hair", "invalid context(/Rc/PC.td / Line : 0 / Str : Hair)"},
      {"TEX_ORG without its brace", "\r\nTEX_ORG a", "invalid context(/Rc/PC.td / Line : 1 / Str : a)"},
      {"a definition named by a brace", "TEX_DEF { a }", "invalid context(/Rc/PC.td / Line : 0 / Str : {)"},
      {"no brace after the name", "TEX_DSTDEF d 1, 2 }", "invalid context(/Rc/PC.td / Line : 0 / Str : 1)"},
      {"a missing comma", "TEX_DSTDEF d { 1 2 }", "invalid context(/Rc/PC.td / Line : 0 / Str : 2)"},
      {"a missing closing brace", "TEX_SRCDEF s { f, 1, 2, 3, 4, 5 }",
       "invalid context(/Rc/PC.td / Line : 0 / Str : ,)"},
      {"a group without its comma", "TEX_ORG { { { a b } } }", "invalid context(/Rc/PC.td / Line : 0 / Str : b)"},
      // Running out records no token: the message names the last one
      // recorded, and with none recorded, an empty one of line 0.
      {"the tokens end inside a statement", "\r\n\r\nTEX_DEF d { a", "invalid context(/Rc/PC.td / Line : 0 / Str : )"},
      {"the tokens end after a keyword", "TEX_TYPE", "invalid context(/Rc/PC.td / Line : 0 / Str : )"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MarkErrors();
    PsrTd td;
    EXPECT_FALSE(LoadText(td, c.text));
    EXPECT_EQ(NewErrors(), std::vector<std::string>{c.error});
    EXPECT_TRUE(DrainQuit());
  }
}

// Destroy empties the rows and Reload then fails. The definitions and column names survive, so a
// later file with only a TEX_ORG row resolves "a" under "Hair" again.
TEST_F(PsrTdTest, DestroyFreesTheRowsAndKeepsTheDefinitions) {
  PsrTd td;
  ASSERT_TRUE(LoadText(td, kDefinitions + kGrid));
  td.Destroy();
  EXPECT_EQ(td.GetRowCount(), 0u);
  EXPECT_EQ(td.GetTexInfo(0, "Hair", 0, 0).m_strName, "");
  EXPECT_FALSE(td.Reload());

  WriteEtx("Rc/row.td", "TEX_ORG { a }");
  ASSERT_TRUE(td.Load("/Rc/row.td"));
  EXPECT_EQ(td.GetTexInfo(0, "Hair", 0, 0).m_strName, "/Rc/Tex/hair.img");
}

}  // namespace
