// Files compressed into ".pat" files and restored, byte for byte.
#include <sys/stat.h>

#include <filesystem>

#include "squell_test_support.h"

namespace fs = std::filesystem;

namespace {

// The fixed gzip header is 10 bytes. The trailer is 8 bytes: CRC-32 and then the size. An empty
// source therefore still makes at least 18 bytes.
constexpr size_t kGzipHeaderSize = 10;
constexpr size_t kGzipTrailerSize = 8;

// A ".pat" is one gzip stream (RFC 1952) that deflated at level 9 holding the
// whole source: the header says deflate and maximum compression, the trailer's
// size field covers every byte, and gzip itself restores it.
void ExpectSingleLevel9GzipOf(const std::string& pat, const std::string& content) {
  std::string bytes = ReadFileText(pat);
  // A failed ASSERT returns only from this helper, and the calling test goes on.
  ASSERT_GE(bytes.size(), kGzipHeaderSize + kGzipTrailerSize);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0x1F);
  EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0x8B);
  EXPECT_EQ(bytes[2], 8) << "compression method deflate";
  // Byte 8 is the header's extra-flags field, where 2 marks the slowest, best compression.
  EXPECT_EQ(bytes[8], 2) << "extra flags: maximum compression";
  // The size field holds the length modulo 2^32, and every size tested here fits in it.
  EXPECT_EQ(LittleEndian32(bytes, bytes.size() - 4), static_cast<uint32_t>(content.size()));
  int status = 0;
  // The system's gzip, independent of the library, must restore the exact bytes.
  std::string restored = CommandOutput("gzip -dc '" + pat + "'", &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(restored == content) << "gzip -dc gives " << restored.size() << " bytes of " << content.size();
}

}  // namespace

TEST_F(SquellTest, RoundTripsEverySizeAroundTheCopyBlock) {
  // 16383, 16384 and 16385 fall on either side of a 16384-byte boundary. 0 makes an empty stream,
  // and 1 << 20 spans many blocks.
  const size_t sizes[] = {0, 1, 16383, 16384, 16385, 1 << 20};
  unsigned seed = 1;
  for (size_t size : sizes) {
    // Each size is restored once by its ".pat" name and once by the plain name. The seed advances
    // for every round, so all 12 rounds write different bytes.
    for (const char* restoreBy : {"A.pat", "A"}) {
      SCOPED_TRACE(testing::Message() << size << " bytes, restored by " << restoreBy);
      std::string content = RandomBytes(size, seed++);
      WriteFileText("A", content);

      ASSERT_EQ(ZeltCompress("A"), 0);
      // Exactly one entry: the source is deleted and no temporary file remains.
      EXPECT_EQ(FolderEntries(), std::set<std::string>{"A.pat"});
      ExpectSingleLevel9GzipOf("A.pat", content);

      ASSERT_EQ(ZeltDecompress(restoreBy), 0);
      EXPECT_EQ(FolderEntries(), std::set<std::string>{"A"});
      EXPECT_TRUE(ReadFileText("A") == content);
    }
  }
}

TEST_F(SquellTest, RestoreReplacesAnOlderFileAndKeepsItsPermissions) {
  WriteFileText("A", "new content");
  ASSERT_EQ(ZeltCompress("A"), 0);
  WriteFileText("A", "old content, longer than the new one");
  // After restore, A is expected to keep mode 0640, not take the mode the new content had when it
  // was compressed.
  ASSERT_EQ(::chmod("A", 0640), 0);

  ASSERT_EQ(ZeltDecompress("A.pat"), 0);
  EXPECT_EQ(ReadFileText("A"), "new content");
  EXPECT_EQ(fs::status("A").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SquellTest, RestoreWritesThroughASymbolicLink) {
  WriteFileText("data", "patched");
  ASSERT_EQ(ZeltCompress("data"), 0);
  WriteFileText("real", "old");
  // "data" becomes a link to "real", so the restore must write the link's target and leave the
  // link in place.
  fs::create_symlink("real", "data");

  ASSERT_EQ(ZeltDecompress("data.pat"), 0);
  EXPECT_TRUE(fs::is_symlink("data"));
  EXPECT_EQ(ReadFileText("real"), "patched");
}

TEST_F(SquellTest, ANameOfJustTheSuffixGetsTheSuffixAppended) {
  WriteFileText(".pat", "dot pat");
  // A name that is only the suffix counts as a plain name. It gets ".pat" appended, and restoring
  // ".pat" finds ".pat.pat".
  ASSERT_EQ(ZeltCompress(".pat"), 0);
  EXPECT_EQ(FolderEntries(), std::set<std::string>{".pat.pat"});

  ASSERT_EQ(ZeltDecompress(".pat"), 0);
  EXPECT_EQ(FolderEntries(), std::set<std::string>{".pat"});
  EXPECT_EQ(ReadFileText(".pat"), "dot pat");
}

TEST_F(SquellTest, NamesAreFoundInAnyLetterCaseAndWithBackslashes) {
  fs::create_directory("Rc");
  WriteFileText("Rc/data.bin", "case");

  // The name is given in other letter cases and with backslashes. The output appears beside the
  // file under its real name.
  ASSERT_EQ(ZeltCompress("RC\\DATA.BIN"), 0);
  EXPECT_TRUE(fs::exists("Rc/data.bin.pat"));
  EXPECT_FALSE(fs::exists("Rc/data.bin"));

  ASSERT_EQ(ZeltDecompress("rc\\Data.Bin"), 0);
  EXPECT_EQ(ReadFileText("Rc/data.bin"), "case");
  EXPECT_FALSE(fs::exists("Rc/data.bin.pat"));
}

TEST_F(SquellTest, PathsLongerThanAKilobyteWork) {
  std::string folder = ".";
  for (int level = 0; level < 6; ++level) {
    folder += "/" + std::string(200, static_cast<char>('a' + level));
    fs::create_directory(folder);
  }
  // The last component is as long as a name may be, so even the ".pat" name
  // must leave the temporary name short.
  std::string path = folder + "/" + std::string(251, 'f');
  // 1 + 6 × 201 + 1 + 251 = 1459 characters.
  ASSERT_GT(path.size(), 1024u);
  std::string content = RandomBytes(40000, 7);
  WriteFileText(path, content);

  ASSERT_EQ(ZeltCompress(path.c_str()), 0);
  EXPECT_FALSE(fs::exists(path));
  ASSERT_EQ(ZeltDecompress((path + ".pat").c_str()), 0);
  EXPECT_TRUE(ReadFileText(path) == content);
  EXPECT_FALSE(fs::exists(path + ".pat"));
}
