// Every failure ends the calling process with exit code 1 and its text (the
// fixed texts after a line naming the file), and leaves no partial output
// behind.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "squell_test_support.h"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

using SquellDeathTest = SquellTest;

// The output holds the text from the start of one of its lines on.
testing::Matcher<const std::string&> BeginsALine(const std::string& text) {
  // The "\n" prefix accepts the message on any later line but not in the middle of a line, so a
  // name line before the fixed text still matches.
  return testing::AnyOf(testing::StartsWith(text), HasSubstr("\n" + text));
}

// Files may grow no larger than `bytes` in the process that calls this, so
// that writing fails where the library cannot help it.
void LimitFileSize(rlim_t bytes) {
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
  // process by the signal. Both the soft and the hard limit are set to `bytes`.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Writes a ".pat" of `content` for A the way the library does, then puts A's
// older version back beside it.
std::string MakePatWithOlderFileBeside(const std::string& content) {
  WriteFileText("A", content);
  // An empty result means compression failed, and the caller asserts against it. Compressing
  // deletes A, so it is written again as the older version.
  if (ZeltCompress("A") != 0) return {};
  WriteFileText("A", "older A");
  return ReadFileText("A.pat");
}

}  // namespace

TEST_F(SquellDeathTest, CompressFailuresEndTheProcessAndKeepTheSource) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* message;
    std::set<std::string> folderAfter;
  } cases[] = {
      {"missing source", [] {}, "A: No such file or directory\n", {}},
      {"target is a folder",
       [] {
         WriteFileText("A", "source");
         fs::create_directory("A.pat");
       },
       "can't gzopen A.pat\n",
       {"A", "A.pat"}},
      {"source is a folder", [] { fs::create_directory("A"); }, "A\nfread: Is a directory\n", {"A"}},
  };
  // Each case runs in its own temporary folder inside the fixture's, so files from one case never
  // reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir caseDir;
    c.prepare();
    // EXPECT_EXIT runs the call in a child process. The checks below run in the parent on whatever
    // the child left in the folder.
    EXPECT_EXIT(ZeltCompress("A"), testing::ExitedWithCode(1), BeginsALine(c.message));
    EXPECT_EQ(FolderEntries(), c.folderAfter);
    // A is a regular file only in the "target is a folder" case. There it must still hold the text
    // written by prepare.
    if (fs::is_regular_file("A")) {
      EXPECT_EQ(ReadFileText("A"), "source");
    }
  }
}

TEST_F(SquellDeathTest, RestoreFailuresEndTheProcessAndKeepThePatFile) {
  // Compressing deletes A, and a folder named A then takes its place, so the restored file has
  // nowhere to be written.
  const auto patBesideAFolder = [] {
    WriteFileText("A", "content");
    ZeltCompress("A");
    fs::create_directory("A");
  };
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* restoreBy;
    const char* message;
    std::set<std::string> folderAfter;
  } cases[] = {
      {"missing .pat", [] {}, "A.pat", "can't gzopen A.pat\n", {}},
      // An output that cannot be written is reported under the name given.
      {"target is a folder, named by its .pat", patBesideAFolder, "A.pat", "A.pat: Is a directory\n",
       {"A", "A.pat"}},
      {"target is a folder, named itself", patBesideAFolder, "A", "A: Is a directory\n", {"A", "A.pat"}},
      {".pat is not gzip", [] { WriteFileText("A.pat", "plain text, not compressed"); }, "A.pat",
       "A.pat: not in gzip format\n", {"A.pat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir caseDir;
    c.prepare();
    EXPECT_EXIT(ZeltDecompress(c.restoreBy), testing::ExitedWithCode(1), BeginsALine(c.message));
    EXPECT_EQ(FolderEntries(), c.folderAfter);
  }
}

// Each size is chosen against its limit so that a different step fails. 4000 random bytes barely
// shrink, so the ".pat" passes 100 bytes. 100000 restored bytes pass 1000 while being written.
// 1000 bytes against 100 fail only when the file is closed, as the expected texts show.
TEST_F(SquellDeathTest, WritesThatFailGiveTheFixedTextAfterTheFilesName) {
  struct Case {
    const char* name;
    std::string content;
    bool restore;
    rlim_t limit;
    const char* message;
    std::set<std::string> folderAfter;
  } cases[] = {
      {"compressed data that cannot be written", RandomBytes(4000, 1), false, 100, "A.pat\nfailed gzclose\n",
       {"A"}},
      {"restored data that cannot be written", RandomBytes(100000, 2), true, 1000, "A\nfailed fwrite\n",
       {"A.pat"}},
      {"restored data that cannot be flushed", RandomBytes(1000, 3), true, 100, "A\nfailed fclose\n", {"A.pat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir caseDir;
    WriteFileText("A", c.content);
    if (c.restore) {
      // The ".pat" is made in the parent before any limit exists.
      ASSERT_EQ(ZeltCompress("A"), 0);
    }
    // The limit is set inside the death statement, so only the child process is limited. The
    // parent can still write the next case's files.
    EXPECT_EXIT(
        {
          LimitFileSize(c.limit);
          c.restore ? ZeltDecompress("A.pat") : ZeltCompress("A");
        },
        testing::ExitedWithCode(1), BeginsALine(c.message));
    // No partial output remains: a failed compress leaves only A, and a failed restore leaves only
    // A.pat.
    EXPECT_EQ(FolderEntries(), c.folderAfter);
  }
}

TEST_F(SquellDeathTest, TruncatedOrDamagedPatNeverPassesForARestoredFile) {
  std::string content = RandomBytes(100000, 3);
  std::string pat = MakePatWithOlderFileBeside(content);
  ASSERT_FALSE(pat.empty());
  std::string badCrc = pat;
  // A gzip trailer is the CRC-32 followed by the 4-byte size. The byte 8 from the end is the CRC's
  // first byte, so flipping one of its bits breaks the checksum while the size stays right.
  badCrc[badCrc.size() - 8] ^= 0x01;

  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "A.pat: not in gzip format\n"},
      {"one byte", pat.substr(0, 1), "A.pat: not in gzip format\n"},
      {"part of the header", pat.substr(0, 5), "A.pat: unexpected end of file\n"},
      {"header only", pat.substr(0, 10), "A.pat: unexpected end of file\n"},
      {"half the data", pat.substr(0, pat.size() / 2), "A.pat: unexpected end of file\n"},
      {"no size field", pat.substr(0, pat.size() - 4), "A.pat: unexpected end of file\n"},
      {"last byte missing", pat.substr(0, pat.size() - 1), "A.pat: unexpected end of file\n"},
      {"wrong checksum", badCrc, "A.pat: incorrect data check\n"},
  };
  // All cases share one folder. Each round rewrites A.pat, and the checks require that the older A
  // and the ".pat" bytes are exactly as they were before.
  for (const Case& c : cases) {
    for (const char* restoreBy : {"A.pat", "A"}) {
      SCOPED_TRACE(testing::Message() << c.name << ", restored by " << restoreBy);
      WriteFileText("A.pat", c.bytes);
      EXPECT_EXIT(ZeltDecompress(restoreBy), testing::ExitedWithCode(1), HasSubstr(c.message));
      EXPECT_EQ(FolderEntries(), (std::set<std::string>{"A", "A.pat"}));
      EXPECT_EQ(ReadFileText("A"), "older A");
      EXPECT_TRUE(ReadFileText("A.pat") == c.bytes);
    }
  }
}

TEST_F(SquellDeathTest, ErrorTextsNameLongPathsWhole) {
  std::string folder = ".";
  // Six components of 200 characters make a path of more than 1200 characters. The folders are
  // never created, so the file is missing.
  for (int level = 0; level < 6; ++level) folder += "/" + std::string(200, static_cast<char>('a' + level));
  std::string path = folder + "/missing";
  EXPECT_EXIT(ZeltCompress(path.c_str()), testing::ExitedWithCode(1),
              HasSubstr(path + ": No such file or directory\n"));
  // Restoring a name without the suffix looks for that name plus ".pat", and the error names that
  // file.
  EXPECT_EXIT(ZeltDecompress(path.c_str()), testing::ExitedWithCode(1), HasSubstr("can't gzopen " + path + ".pat\n"));
}

TEST_F(SquellDeathTest, FileCallsWithoutZlibEndTheProcessInsteadOfCrashing) {
  WriteFileText("A", "content");
  // The fixture's InitDll is undone here. Its TearDown calls CloseDll a second time.
  CloseDll();
  EXPECT_EXIT(ZeltCompress("A"), testing::ExitedWithCode(1), HasSubstr("zlib is not loaded: call InitDll first\n"));
  EXPECT_EXIT(ZeltDecompress("A"), testing::ExitedWithCode(1), HasSubstr("zlib is not loaded: call InitDll first\n"));
  EXPECT_EQ(ReadFileText("A"), "content");
}

TEST_F(SquellDeathTest, ANullOrEmptyNameIsRefused) {
  // The cast gives the braced list a single element type, const char*.
  for (const char* path : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_EXIT(ZeltCompress(path), testing::ExitedWithCode(1), HasSubstr("no file named\n"));
    EXPECT_EXIT(ZeltDecompress(path), testing::ExitedWithCode(1), HasSubstr("no file named\n"));
  }
}
