// The scrambled text container: round trips of both forms, what is refused,
// and saving.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "EtxFormat.h"
#include "RcEtx.h"
#include "platform/sys/file.h"
#include "platform/sys/path.h"

namespace {

using Tolm::etx::Form;
using RcEtxTest = EngineTest;

// Builds the 256 bytes 0 through 255 in order, so round trips cover the zero byte, the line end
// bytes and every high byte.
std::string EveryByteValue() {
  std::string text;
  for (int i = 0; i < 256; ++i) text.push_back(static_cast<char>(i));
  return text;
}

// Copies exactly GetSize bytes, so zero bytes inside the text are compared too instead of ending
// the string.
std::string TextOf(RcEtx& etx) { return std::string(etx.GetStr(), etx.GetSize()); }

struct RoundTrip {
  const char* name;
  std::string text;
};

// The doubled case gives a 512-byte body, longer than one pass through every byte value.
const RoundTrip kRoundTrips[] = {
    {"empty", ""},
    {"one byte", "A"},
    {"every byte value", EveryByteValue()},
    {"every byte value twice", EveryByteValue() + EveryByteValue()},
};

// Four texts, two forms and four keys make 32 files; each one is written, loaded back and checked.
TEST_F(RcEtxTest, BothFormsRoundTripEveryTextWithEveryKey) {
  for (const RoundTrip& c : kRoundTrips) {
    for (Form form : {Form::kAdditive, Form::kXor}) {
      for (int key : {0x00, 0x01, 0x7F, 0xFF}) {
        // The trace names the exclusive-or form EDT and the additive form ETX, so a failure shows
        // the text, the form and the key.
        SCOPED_TRACE(std::string(c.name) + (form == Form::kXor ? " EDT " : " ETX ") +
                     std::to_string(key));
        WriteEtx("Rc/t.etx", c.text, form, static_cast<u8>(key));
        RcEtx etx;
        ASSERT_TRUE(etx.Load("/Rc/t.etx"));
        EXPECT_EQ(TextOf(etx), c.text);
        // The test reads one byte past GetSize, which relies on Load putting a zero after the
        // body; the tokenizer stops at that zero.
        EXPECT_EQ(etx.GetStr()[etx.GetSize()], '\0');  // the parsers' end mark
        // Load reports the key from the header, whichever form was written.
        EXPECT_EQ(etx.GetKey(), static_cast<unsigned>(key));
        // The name is kept exactly as passed to Load, with its leading slash.
        EXPECT_EQ(etx.GetName(), "/Rc/t.etx");
      }
    }
  }
  // None of the 32 loads may log a warning or an error.
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(RcEtxTest, ScramblingChangesTheBytesOnDisk) {
  WriteEtx("a.etx", "plain words", Form::kAdditive, 3);
  std::string stored = ReadFile("a.etx");
  // The first 8 bytes on disk are the additive tag with its trailing zero byte, so the expected
  // string is built with an explicit length of 8.
  EXPECT_EQ(stored.substr(0, 8), std::string("ZeltETX\0", 8));
  // With key 3 the plain words must not appear anywhere in the stored bytes.
  EXPECT_EQ(stored.find("plain words"), std::string::npos);
}

TEST_F(RcEtxTest, SaveWritesTheAdditiveFormAndKeepsTheTextPlain) {
  // The exclusive-or form is loaded with key 0x42, so the form Save chooses shows: the output must
  // equal the additive encoding with the same key.
  WriteEtx("Rc/in.edt", EveryByteValue(), Form::kXor, 0x42);
  RcEtx loaded;
  ASSERT_TRUE(loaded.Load("/Rc/in.edt"));

  ASSERT_TRUE(loaded.Save(std::string("out.etx")));  // named as given, no directory change
  // The second save must give the same bytes as the first, which holds only if the first save left
  // the held text and key unscrambled.
  ASSERT_TRUE(loaded.Save(std::string("again.etx")));

  EXPECT_EQ(TextOf(loaded), EveryByteValue());
  std::string saved = ReadFile("out.etx");
  EXPECT_EQ(saved, EtxBytes(EveryByteValue(), Form::kAdditive, 0x42));
  EXPECT_EQ(ReadFile("again.etx"), saved);
  RcEtx reread;
  // The saved file is read back through the slash-rooted name and gives the same text and key,
  // from exclusive-or input to additive output.
  ASSERT_TRUE(reread.Load("/out.etx"));
  EXPECT_EQ(TextOf(reread), EveryByteValue());
  EXPECT_EQ(reread.GetKey(), 0x42u);
}

struct Refusal {
  const char* name;
  std::string bytes;
  const char* warning;
};

// Builds a 14-byte header: the tag's 8 bytes, the bytes 0x00 and 0x05, then the body length in 4
// bytes, low byte first.
std::string Header(const char tag[8], u32 length) {
  std::string bytes(tag, 8);
  bytes += '\0';
  bytes += '\x05';
  // The shift picks one byte of the length and the cast keeps its low 8 bits; a length of 10 gives
  // 0A 00 00 00.
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(length >> (8 * i));
  return bytes;
}

TEST_F(RcEtxTest, RefusesWhatIsNotAWholeContainer) {
  // Same 7 letters as the tag but ending in '!', so the check must cover the eighth byte, the
  // zero.
  const char bad_end[8] = {'Z', 'e', 'l', 't', 'E', 'T', 'X', '!'};
  const char image[8] = {'Z', 'e', 'l', 't', 'I', 'M', 'G', '\0'};
  // Cutting the header to 11 of its 14 bytes stops inside the length field. A length of 10 or of
  // 0xFFFFFFFF with only 3 body bytes gets the same short-body warning.
  const Refusal cases[] = {
      {"plain text", "[System]\r\nDebug = 1\r\n", "invalid etx file : /Rc/bad"},
      {"tag without its zero", Header(bad_end, 0), "invalid etx file : /Rc/bad"},
      {"another container", Header(image, 0), "invalid etx file : /Rc/bad"},
      {"shorter than a tag", "Zelt", "invalid etx file : /Rc/bad"},
      {"header cut short", Header(Tolm::etx::kTagAdditive, 4).substr(0, 11),
       "etx file ends inside its header : /Rc/bad"},
      {"body shorter than its length", Header(Tolm::etx::kTagAdditive, 10) + "abc",
       "etx body shorter than its length field : /Rc/bad"},
      {"length of 4 GiB", Header(Tolm::etx::kTagXor, 0xFFFFFFFFu) + "abc",
       "etx body shorter than its length field : /Rc/bad"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    WritePlain("Rc/bad", c.bytes);
    RcEtx etx;
    // Text is loaded into the object first, so each failed Load is also seen to drop it: GetStr
    // goes back to null and the size to 0.
    ASSERT_TRUE(etx.GetData("old text", 8, 1));
    // Sets the point after which NewErrors reports, so each case sees exactly the one warning its
    // Load writes.
    MarkErrors();

    EXPECT_FALSE(etx.Load("/Rc/bad"));

    EXPECT_EQ(etx.GetStr(), nullptr);
    EXPECT_EQ(etx.GetSize(), 0u);
    EXPECT_EQ(NewErrors(), std::vector<std::string>{c.warning});
  }
  // None of these refusals is fatal; no quit request is pending afterwards.
  EXPECT_FALSE(DrainQuit());
}

TEST_F(RcEtxTest, BytesAfterTheBodyAreNotRead) {
  // The length field bounds the read, so bytes after the body are ignored rather than refused.
  WritePlain("x.etx", EtxBytes("body") + "trailing");
  RcEtx etx;
  ASSERT_TRUE(etx.Load("/x.etx"));
  EXPECT_EQ(TextOf(etx), "body");
}

TEST_F(RcEtxTest, AnUnopenableFileAnswersFalseWithoutAMessage) {
  RcEtx etx;
  // A missing file and an empty name both fail without logging, unlike malformed content, which
  // logs a warning.
  EXPECT_FALSE(etx.Load("/none.etx"));
  EXPECT_FALSE(etx.Load(std::string()));
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(RcEtxTest, StdioAndHandleReadersReadFromTheCurrentPosition) {
  std::string container = EtxBytes("from a stream", Form::kXor, 9);
  // Four bytes come before the container and both readers are placed past them, so Load must start
  // at the current position instead of the file's start.
  std::string file = "lead" + container;
  WritePlain("s.bin", file);

  FILE* stream = std::fopen("s.bin", "rb");
  ASSERT_NE(stream, nullptr);
  std::fseek(stream, 4, SEEK_SET);
  RcEtx by_stdio;
  EXPECT_TRUE(by_stdio.Load(stream));
  std::fclose(stream);
  EXPECT_EQ(TextOf(by_stdio), "from a stream");

  plat::sys::File handle;
  ASSERT_TRUE(handle.Open("s.bin", plat::sys::FileMode::kRead));
  handle.Seek(4, plat::sys::SeekOrigin::kBegin);
  RcEtx by_handle;
  EXPECT_TRUE(by_handle.Load(&handle));
  EXPECT_EQ(TextOf(by_handle), "from a stream");

  plat::sys::File out;
  ASSERT_TRUE(out.Open("h.etx", plat::sys::FileMode::kCreateAlways));
  // Saving through an open handle writes the additive form with key 9, taken from the exclusive-or
  // input, just as the path-based Save does.
  EXPECT_TRUE(by_handle.Save(&out));
  out.Close();
  EXPECT_EQ(ReadFile("h.etx"), EtxBytes("from a stream", Form::kAdditive, 9));
}

TEST(RcEtxData, GetDataCopiesTheTextAndResetEmptiesIt) {
  RcEtx etx;
  EXPECT_EQ(etx.GetStr(), nullptr);
  EXPECT_EQ(etx.GetSize(), 0u);
  char source[] = "abc";
  ASSERT_TRUE(etx.GetData(source, 3, 7));
  // Changing the source after the call leaves the held text as it was, so GetData copies the
  // bytes.
  source[0] = 'X';
  EXPECT_STREQ(etx.GetStr(), "abc");
  EXPECT_EQ(etx.GetKey(), 7u);
  // Zero length still gives a non-null empty string, unlike a new or reset object, whose GetStr is
  // null.
  ASSERT_TRUE(etx.GetData(source, 0, 1));
  ASSERT_NE(etx.GetStr(), nullptr);
  EXPECT_STREQ(etx.GetStr(), "");
  etx.Reset();
  EXPECT_EQ(etx.GetStr(), nullptr);
  // Reset also clears the key, and the type stays kEtx.
  EXPECT_EQ(etx.GetKey(), 0u);
  EXPECT_EQ(etx.GetType(), RcType::kEtx);
}

// Exists only to make the three scrambling routines public; they are called as statics that change
// the buffer in place, given a key, the buffer and its length.
class ExposedEtx : public RcEtx {
 public:
  using RcEtx::__Decode;
  using RcEtx::__Decode2;
  using RcEtx::__Encode;
};

TEST(RcEtxScramble, EncodeAndDecodeAreInversesAndTheExclusiveOrFormIsItsOwn) {
  std::string text = EveryByteValue();
  std::string work = text;
  auto* bytes = reinterpret_cast<unsigned char*>(work.data());
  // The additive encoding with key 0x33 must change the 256 bytes, and __Decode must undo it
  // exactly.
  ExposedEtx::__Encode(0x33, bytes, static_cast<unsigned>(work.size()));
  EXPECT_NE(work, text);
  ExposedEtx::__Decode(0x33, bytes, static_cast<unsigned>(work.size()));
  EXPECT_EQ(work, text);
  // __Decode2 is the exclusive-or form: applying it twice with the same key gives back the text.
  ExposedEtx::__Decode2(0x33, bytes, static_cast<unsigned>(work.size()));
  EXPECT_NE(work, text);
  ExposedEtx::__Decode2(0x33, bytes, static_cast<unsigned>(work.size()));
  EXPECT_EQ(work, text);
  ExposedEtx::__Encode(0x33, bytes, 0);  // nothing for length 0
  EXPECT_EQ(work, text);
}

}  // namespace
