// The tokenizer under the parsers: golden token lists, line counting,
// quotes, the end mark, and how failures are reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "PsrBase.h"
#include "PsrIni.h"
#include "Token.h"

namespace {

// A plain copy of a token's text, validity and line, so whole token lists can be compared with
// EXPECT_EQ.
struct Tok {
  std::string text;
  bool valid;
  u32 line;
  bool operator==(const Tok& other) const {
    return text == other.text && valid == other.valid && line == other.line;
  }
};

// gtest uses this to print a Tok in failure messages: valid or blank, the quoted text, then @ and
// the line.
void PrintTo(const Tok& t, std::ostream* os) {
  *os << (t.valid ? "valid" : "blank") << "'" << t.text << "'@" << t.line;
}

// The base tokenizer with plain words (ending at a blank, carriage return or
// the end mark) and a grammar that accepts anything unless told otherwise.
class WordParser : public PsrBase {
 public:
  // Parse calls this after tokenizing. It copies the token list while the list still exists, since
  // the list is emptied once parsing ends. With fail_at_first_valid set, it stores the first valid
  // token as the error token and fails, and that token is what Parse reports.
  bool Analize() override {
    ++analyses;
    seen = Tokens();
    if (fail_at_first_valid) {
      auto position = m_TokenList.begin();
      NextValidToken(position, &m_ErrorToken);
      return false;
    }
    return true;
  }
  // Adds no characters of its own, so only the base tokenizer's rules apply.
  bool OnDerivedTokenDispatcher(char, TknRange*) override { return false; }
  // A word runs up to the first blank, carriage return or zero byte. Moving m_nEnd back by one
  // leaves that stopping character for the next token, as the golden lists show for blanks and
  // line ends.
  bool OnStrDispatcher(TknRange* range) override {
    static const char ends[] = {' ', '\r', '\0'};
    // If no stopping character comes before the buffer ends, the word fails; this is how a text
    // without its end mark fails.
    if (!NextUntil(ends, sizeof ends, range)) return false;
    range->m_nEnd -= 1;
    return TakeRange(range, true);
  }

  std::vector<Tok> Tokens() const {
    std::vector<Tok> out;
    for (const Token& t : GetTokens()) out.push_back({t.GetText(), t.IsValid(), t.GetLine()});
    return out;
  }

  bool fail_at_first_valid = false;
  int analyses = 0;
  std::vector<Tok> seen;
};

// Parses the text with its end mark, as Load does.
std::vector<Tok> Cut(const std::string& text) {
  WordParser parser;
  // The length is text.size() + 1, so the zero from c_str lies inside the buffer as the end mark.
  EXPECT_TRUE(parser.Parse(text.c_str(), static_cast<u32>(text.size() + 1))) << text;
  return parser.Tokens();
}

const Tok kEnd0{"", false, 0};

TEST(Tokenizer, GoldenTokenLists) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Tok> tokens;
  } cases[] = {
      {"empty text: only the end mark", "", {kEnd0}},
      {"a run of blanks is one token", "  word", {{"  ", false, 0}, {"word", true, 0}, kEnd0}},
      {"line ends count lines",
       "a\r\nb",
       {{"a", true, 0}, {"\r", false, 0}, {"\n", false, 0}, {"b", true, 1}, {"", false, 1}}},
      {"a tab inside a word belongs to it", "a\tb c", {{"a\tb", true, 0}, {" ", false, 0}, {"c", true, 0}, kEnd0}},
      {"a lone tab is its own token", "\tx", {{"\t", false, 0}, {"x", true, 0}, kEnd0}},
      {"quoted text is one token with its marks",
       "k \"a b\"",
       {{"k", true, 0}, {" ", false, 0}, {"\"", true, 0}, {"a b", true, 0}, {"\"", true, 0}, kEnd0}},
      {"an empty quote is an empty valid token",
       "\"\"",
       {{"\"", true, 0}, {"", true, 0}, {"\"", true, 0}, kEnd0}},
      {"a quote across a line end stays whole and counts no line",
       "\"x\r\ny\"\r\nz",
       {{"\"", true, 0},
        {"x\r\ny", true, 0},
        {"\"", true, 0},
        {"\r", false, 0},
        {"\n", false, 0},
        {"z", true, 1},
        {"", false, 1}}},
      {"a run longer than 2047 characters is kept whole",
       std::string(3000, 'w'),
       {{std::string(3000, 'w'), true, 0}, kEnd0}},
  };
  // Each list ends with the end mark token on the line where the text ends.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cut(c.text), c.tokens);
  }
}

TEST(Tokenizer, TheEndMarkEndsTheTextWhateverFollows) {
  // A length of 4 takes in the zero at index 1, and tokenizing stops there, so "b" is never
  // reached.
  std::string text("a\0b", 3);
  WordParser parser;
  ASSERT_TRUE(parser.Parse(text.c_str(), 4));
  EXPECT_EQ(parser.Tokens(), (std::vector<Tok>{{"a", true, 0}, kEnd0}));
}

// The ini grammar makes brackets, equals signs and quote marks valid tokens. The section name with
// its space and the quoted value each stay one token.
TEST(Tokenizer, IniGrammarTokens) {
  PsrIni ini;
  std::string text = "[A b]\r\nk=\"v w\"\r\nx = y";
  ASSERT_TRUE(ini.Parse(text.c_str(), static_cast<u32>(text.size() + 1)));
  std::vector<std::string> valid;
  for (const Token& t : ini.GetTokens()) {
    if (t.IsValid()) valid.push_back(t.GetText());
  }
  EXPECT_EQ(valid, (std::vector<std::string>{"[", "A b", "]", "k", "=", "\"", "v w", "\"", "x", "=", "y"}));
}

using TokenizerFailure = EngineTest;

TEST_F(TokenizerFailure, AnUnterminatedQuoteIsFatalWithTheLine) {
  WordParser parser;
  parser.SetName("/Rc/q.ini");
  std::string text = "first\r\nsecond \"open";
  EXPECT_FALSE(parser.Parse(text.c_str(), static_cast<u32>(text.size() + 1)));
  EXPECT_EQ(parser.GetState(), PsrBase::kUnterminated);
  EXPECT_EQ(parser.analyses, 0);
  std::vector<std::string> errors = NewErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "tokenize failure (/Rc/q.ini / Line : 1)");
  EXPECT_TRUE(DrainQuit());
}

TEST_F(TokenizerFailure, ATextWithoutItsEndMarkIsFatalAndItsTokensAreLogged) {
  WordParser parser;
  parser.SetName("/Rc/cut.ini");
  std::string text = "alpha beta";
  EXPECT_FALSE(parser.Parse(text.c_str(), static_cast<u32>(text.size())));  // no end mark
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"tokenize failure (/Rc/cut.ini / Line : 0)"});
  std::vector<std::string> log = LogTexts(PathOf("Varnoth.log"));
  ASSERT_GE(log.size(), 2u);  // "beta" never ended, so it was never cut
  EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (std::vector<std::string>{"alpha", " "}));
  EXPECT_TRUE(DrainQuit());
}

TEST_F(TokenizerFailure, AGrammarErrorIsFatalAndNamesTheTokenAndItsLine) {
  WriteEtx("Rc/g.ini", "\r\n\r\n  culprit here");
  WordParser parser;
  parser.fail_at_first_valid = true;
  EXPECT_FALSE(parser.Load("/Rc/g.ini"));
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"invalid context(/Rc/g.ini / Line : 2 / Str : culprit)"});
  EXPECT_TRUE(DrainQuit());
  EXPECT_TRUE(parser.GetTokens().empty());  // the list lives only during a parse
}

TEST_F(TokenizerFailure, AnErrorOnTheFirstLineIsLineZero) {
  WriteEtx("Rc/g.ini", "bad");
  WordParser parser;
  parser.fail_at_first_valid = true;
  EXPECT_FALSE(parser.Load("/Rc/g.ini"));
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"invalid context(/Rc/g.ini / Line : 0 / Str : bad)"});
}

// A missing file logs one loading warning. A plain, unscrambled file logs the container's warning
// and then the loading warning. Neither is fatal, and Analize never runs for the missing file.
TEST_F(TokenizerFailure, AMissingOrPlainFileIsOnlyAWarning) {
  WritePlain("Rc/plain.ini", "[System]\r\nDebug = 0\r\n");
  WordParser missing;
  WordParser plain;
  EXPECT_FALSE(missing.Load("/Rc/none.ini"));
  EXPECT_FALSE(plain.Load("/Rc/plain.ini"));
  std::vector<std::string> errors = NewErrors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "loading failure : /Rc/none.ini");
  EXPECT_EQ(errors[1], "invalid etx file : /Rc/plain.ini");
  EXPECT_EQ(errors[2], "loading failure : /Rc/plain.ini");
  EXPECT_EQ(missing.analyses, 0);
  EXPECT_FALSE(DrainQuit());
}

TEST_F(TokenizerFailure, ASecondLoadReadsTheWholeTextAgainAndReloadStartsTheLinesAgain) {
  WriteEtx("Rc/two.ini", "a\r\nb\r\nc");
  WordParser parser;
  ASSERT_TRUE(parser.Load("/Rc/two.ini"));
  // Three lines, numbered 0 to 2.
  EXPECT_EQ(parser.GetLine(), 2u);

  ASSERT_TRUE(parser.Load("/Rc/two.ini"));
  EXPECT_EQ(parser.seen.size(), 8u);  // every token, not just the first
  EXPECT_EQ(parser.seen.back().line, 4u);  // Load itself keeps counting

  // Reload reads the same file with the count restarted, so the last line is 2 again; by then
  // Analize has run three times.
  ASSERT_TRUE(parser.Reload());
  EXPECT_EQ(parser.seen.back().line, 2u);
  EXPECT_EQ(parser.analyses, 3);
}

// Without a name from Load or SetName, Reload has no file to read.
TEST(ParserReload, WithoutANameAnswersFalse) {
  WordParser parser;
  EXPECT_FALSE(parser.Reload());
  EXPECT_EQ(parser.analyses, 0);
}

// Equality looks only at the text, so tokens with different validity and lines are equal. Index
// size() gives the closing zero, and += appends text. Assignment copies validity and line as well
// as the text.
TEST(TokenValue, OperatorsCompareTextsAndCopyEverything) {
  Token a("key", true, 4);
  Token b("key", false, 9);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_EQ(a[0], 'k');
  EXPECT_EQ(a[3], '\0');
  EXPECT_STREQ(a(), "key");
  EXPECT_EQ(a.size(), 3u);
  a += Token("s", true, 0);
  EXPECT_EQ(a.GetText(), "keys");
  b = a;
  EXPECT_TRUE(b.IsValid());
  EXPECT_EQ(b.GetLine(), 4u);
  b.Reset();
  EXPECT_STREQ(b(), "");
  EXPECT_FALSE(b.IsValid());
  EXPECT_EQ(b.GetLine(), 0u);
}

// The key is passed by reference and moves on with each byte. Writing "hello " and then "world"
// through the same variable therefore equals one body of "hello world". After 11 bytes the key is
// 0x10 + 11 × kKeyStep, cut to 8 bits.
TEST(TokenValue, SaveEtxTokenContinuesTheCallersRunningKey) {
  std::string path = testing::TempDir() + "/token.bin";
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  u8 key = 0x10;
  EXPECT_TRUE(Token("hello ", true, 0).SaveEtxToken(file, key));
  EXPECT_TRUE(Token("world", true, 0).SaveEtxToken(file, key));
  std::fclose(file);
  // Two tokens written one after the other are one additive body.
  std::string whole = EtxBytes("hello world", Tolm::etx::Form::kAdditive, 0x10);
  // Only bodies were written, so the expected bytes skip the kHeaderSize header.
  EXPECT_EQ(ReadFileText(path), whole.substr(Tolm::etx::kHeaderSize));
  EXPECT_EQ(key, static_cast<u8>(0x10 + 11 * Tolm::etx::kKeyStep));
  std::remove(path.c_str());
}

TEST(TokenRange, CutsWithinTheBufferAndPairsTellOpeningFromClosing) {
  const char text[] = "abcdef";
  // sizeof text counts the closing zero, so the buffer is 7 bytes.
  TknRange range(text, sizeof text);
  EXPECT_EQ(range.GetSize(), 1u);
  // A start of 2 and an end of 5 take the characters at 2, 3 and 4.
  range.ReStart(2);
  range.m_nEnd = 5;
  EXPECT_EQ(range.GetToken(), "cde");
  // Reads at or past the end give '\0'; index 6 is the real closing zero, and index 100 lies past
  // all 7 bytes.
  EXPECT_EQ(range.GetAt(6), '\0');
  EXPECT_EQ(range.GetAt(100), '\0');
  range.m_nEnd = 100;  // clamped to the buffer
  // With the end clamped to 7, the token takes in the zero: 5 characters.
  EXPECT_EQ(range.GetToken(), std::string("cdef\0", 5));

  TknPair brackets('[', ']');
  // CheckPair tells the opening character from the closing one and answers 0 for any other; a
  // default pair is not equal to the bracket pair.
  EXPECT_EQ(brackets.CheckPair('['), TknPair::kOpening);
  EXPECT_EQ(brackets.CheckPair(']'), TknPair::kClosing);
  EXPECT_EQ(brackets.CheckPair('x'), 0);
  EXPECT_TRUE(brackets == TknPair('[', ']'));
  EXPECT_FALSE(TknPair() == brackets);
}

}  // namespace
