// The resource base: type numbers and the registration table behind NewRc,
// the used mark, the shared loaders (stdio and copy-on-write view), the
// default save and reload.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "PsrIni.h"
#include "PsrRd.h"
#include "RcBase.h"
#include "RcEtx.h"
#include "RcFactory.h"
#include "platform/sys/path.h"

namespace {

// Reads every byte of its file through the loader chosen, and can write a
// fixed text back when asked to.
class ByteResource : public RcBase {
 public:
  // kMapped, the default, loads through LoadMEMMF; kStdio loads through LoadSTDIO.
  enum class Loader { kStdio, kMapped };
  explicit ByteResource(Loader loader = Loader::kMapped) : loader_(loader) {}

  using RcBase::Load;
  using RcBase::Save;
  bool Load(const std::string& path) override {
    return loader_ == Loader::kMapped ? LoadMEMMF(path) : LoadSTDIO(path);
  }
  // Copies every byte up to EOF and always reports success.
  bool Load(FILE* file) override {
    bytes.clear();
    for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<char>(c));
    return true;
  }
  // Copies the bytes left in the view and records whether the base holds a mapping. It then writes
  // into the view so the test can prove the file on disk is unchanged, and consumes the rest of
  // the cursor.
  bool Load(Tolm::ByteCursor& cursor) override {
    bytes.assign(reinterpret_cast<const char*>(cursor.Current()), cursor.Remaining());
    saw_mapping = m_pMappedFile != nullptr;
    // The view is private: this must never reach the file.
    if (cursor.Remaining() > 0) const_cast<u8*>(cursor.Current())[0] = '#';
    return cursor.Skip(cursor.Remaining());
  }
  // Writes save_text only when can_save is set; otherwise it answers false, so the base Save must
  // leave the target file unchanged.
  bool Save(FILE* file) override {
    if (!can_save) return false;
    std::fputs(save_text.c_str(), file);
    return true;
  }
  // Counts its calls and clears the bytes and all three names, so a successful Reload shows the
  // base keeps the name elsewhere before calling Reset.
  void Reset() override {
    ++resets;
    bytes.clear();
    m_strName.clear();
    m_strPath.clear();
    m_strFileName.clear();
  }

  std::string bytes;
  bool saw_mapping = false;
  bool can_save = false;
  std::string save_text = "saved";
  int resets = 0;

 private:
  Loader loader_;
};

using RcBaseTest = EngineTest;

// NewRc answers only for types whose registrars have already run.
TEST(RcFactory, MakesTheRegisteredClassOfEachTypeFromTheSharedLibrary) {
  // The registrars sit in the engine library's own source files; these only
  // answer when their static objects ran when the library was loaded.
  std::unique_ptr<RcBase> etx(RcBase::NewRc(RcType::kEtx));
  std::unique_ptr<RcBase> ini(RcBase::NewRc(RcType::kIni));
  std::unique_ptr<RcBase> rd(RcBase::NewRc(RcType::kRd));
  ASSERT_NE(dynamic_cast<RcEtx*>(etx.get()), nullptr);
  ASSERT_NE(dynamic_cast<PsrIni*>(ini.get()), nullptr);
  ASSERT_NE(dynamic_cast<PsrRd*>(rd.get()), nullptr);
}

// Each type must produce an object, but the type it records can differ from the type it was made
// for.
TEST_F(RcBaseTest, EachClassRecordsItsOwnTypeNumberOrNone) {
  // Waves, tree models, the parsers and effects are made for their type but
  // record none; RcGroup::Find by type therefore never finds them.
  const struct {
    u16 made;
    u16 recorded;
  } cases[] = {
      {RcType::kTex, RcType::kTex},   {RcType::kMdl, RcType::kMdl},       {RcType::kSkin, RcType::kSkin},
      {RcType::kBone, RcType::kBone}, {RcType::kLink, RcType::kLink},     {RcType::kWav, RcType::kNone},
      {RcType::kEtx, RcType::kEtx},   {RcType::kTre, RcType::kNone},      {RcType::kDll, RcType::kDll},
      {RcType::kIni, RcType::kNone},  {RcType::kRd, RcType::kNone},       {RcType::kElf, RcType::kElf},
      {RcType::kSilver, RcType::kSilver}, {RcType::kEffect, RcType::kNone}, {RcType::kAse, RcType::kAse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.made);
    std::unique_ptr<RcBase> made(RcBase::NewRc(c.made));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), c.recorded);
  }
}

TEST(RcFactory, AnswersNullForNoneVertexBuffersAndUnknownNumbers) {
  // 0 is NONE and 5 is VB in the keyword table; 17 is one past ASE, the last entry.
  for (unsigned type : {0u, 5u, 17u, 100u, 65535u}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(RcBase::NewRc(static_cast<unsigned short>(type)), nullptr);
  }
}

// Stderr is captured so the complaint can be checked. All four registrations are refused, and only
// the complaint for the duplicate is matched.
TEST(RcFactory, RefusesASecondClassForATakenTypeAndTypesOutsideTheTable) {
  testing::internal::CaptureStderr();
  RcRegistrar duplicate(RcType::kEtx, &MakeRc<ByteResource>);
  RcRegistrar none(RcType::kNone, &MakeRc<ByteResource>);
  RcRegistrar vertex_buffer(RcType::kVB, &MakeRc<ByteResource>);
  RcRegistrar beyond(17, &MakeRc<ByteResource>);
  std::string complaints = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(duplicate.Registered());
  EXPECT_FALSE(none.Registered());
  EXPECT_FALSE(vertex_buffer.Registered());
  EXPECT_FALSE(beyond.Registered());
  EXPECT_NE(complaints.find("registered twice"), std::string::npos);

  std::unique_ptr<RcBase> etx(RcBase::NewRc(RcType::kEtx));
  EXPECT_NE(dynamic_cast<RcEtx*>(etx.get()), nullptr);  // the first registration stays
  EXPECT_EQ(RcBase::NewRc(RcType::kVB), nullptr);
}

// A keyword's position in the array equals its type number, 0 to 16. Matching is exact, so a
// lowercase word, a trailing blank, an empty word or an unknown word gives -1.
TEST(RcBaseTypes, KeywordsMatchExactlyAndNumberTheTable) {
  const char* keywords[] = {"NONE", "TEX", "MDL", "SKIN", "BONE", "VB",     "LINK",   "WAV", "ETX",
                            "TRE",  "DLL", "INI", "RD",   "ELF",  "SILVER", "EFFECT", "ASE"};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(RcBase::StrToRcType(keywords[i]), i) << keywords[i];
  for (const char* word : {"tex", "Tex", "", "TEX ", "IMG"}) {
    EXPECT_EQ(RcBase::StrToRcType(word), -1) << word;
  }
}

// IsUsed answers true once and then clears the mark; the copy, made before that read, still
// carries its own mark.
TEST(RcBaseMarks, IsUsedAnswersTheMarkOnceAndCopiesCarryIt) {
  ByteResource rc;
  EXPECT_FALSE(rc.IsUsed());
  rc.Used(true);
  ByteResource copy = rc;
  EXPECT_TRUE(rc.IsUsed());
  EXPECT_FALSE(rc.IsUsed());
  EXPECT_TRUE(copy.IsUsed());
}

// SetName leaves the path and file name empty, and CheckName compares exactly, letter case
// included.
TEST(RcBaseNames, SetNameStoresTheNameOnlyAndCheckNameIsExact) {
  ByteResource rc;
  rc.SetName("/Rc/a.bin");
  EXPECT_EQ(rc.GetName(), "/Rc/a.bin");
  EXPECT_EQ(rc.GetPathName(), "");
  EXPECT_EQ(rc.GetFileName(), "");
  EXPECT_TRUE(rc.CheckName("/Rc/a.bin"));
  EXPECT_FALSE(rc.CheckName("/rc/a.bin"));
}

// The file is found despite different letter case, but the name is kept as given. It is split at
// the last slash into "/rc/data" and "BLOCK.BIN", and the working directory is restored
// afterwards.
TEST_F(RcBaseTest, MappedLoadReadsAPrivateViewAndComesBack) {
  WritePlain("Rc/Data/Block.bin", "payload");
  std::string cwd = plat::sys::WorkingDirectory();
  ByteResource rc;

  ASSERT_TRUE(rc.Load("/rc/data/BLOCK.BIN"));  // lookup ignores letter case

  EXPECT_EQ(rc.bytes, "payload");
  EXPECT_TRUE(rc.saw_mapping);
  EXPECT_EQ(ReadFile("Rc/Data/Block.bin"), "payload");  // the write into the view stayed there
  EXPECT_EQ(rc.GetName(), "/rc/data/BLOCK.BIN");
  EXPECT_EQ(rc.GetPathName(), "/rc/data");
  EXPECT_EQ(rc.GetFileName(), "BLOCK.BIN");
  EXPECT_EQ(plat::sys::WorkingDirectory(), cwd);
  EXPECT_TRUE(NewErrors().empty());
}

// A missing file produces one warning, creates no file, restores the working directory and does
// not request the end of the program.
TEST_F(RcBaseTest, MappedLoadOfAMissingFileWarnsAndCreatesNothing) {
  std::filesystem::create_directories("Rc");
  std::string cwd = plat::sys::WorkingDirectory();
  ByteResource rc;

  EXPECT_FALSE(rc.Load("/Rc/missing.bin"));

  EXPECT_EQ(NewErrors(), std::vector<std::string>{"file open failure : /Rc/missing.bin"});
  EXPECT_FALSE(PathExists("Rc/missing.bin"));
  EXPECT_EQ(plat::sys::WorkingDirectory(), cwd);
  EXPECT_FALSE(DrainQuit());
}

// An empty file fails with the same open-failure warning, and the file is left in place.
TEST_F(RcBaseTest, MappedLoadOfAnEmptyFileWarnsAndLeavesTheFileAlone) {
  WritePlain("Rc/empty.bin", "");
  ByteResource rc;

  EXPECT_FALSE(rc.Load("/Rc/empty.bin"));

  EXPECT_EQ(NewErrors(), std::vector<std::string>{"file open failure : /Rc/empty.bin"});
  EXPECT_TRUE(PathExists("Rc/empty.bin"));
}

// Neither loader falls back to the file of the same name in the working directory, and only one
// warning is reported across both loads.
TEST_F(RcBaseTest, LoadsInAMissingDirectoryFailAndNeverReadAFileOfTheSameNameElsewhere) {
  WritePlain("same.bin", "wrong file");  // in the working directory, not in /Nowhere
  std::string cwd = plat::sys::WorkingDirectory();
  ByteResource mapped(ByteResource::Loader::kMapped);
  ByteResource stdio(ByteResource::Loader::kStdio);

  EXPECT_FALSE(mapped.Load("/Nowhere/same.bin"));
  EXPECT_FALSE(stdio.Load("/Nowhere/same.bin"));

  EXPECT_EQ(mapped.bytes, "");
  EXPECT_EQ(stdio.bytes, "");
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"file open failure : /Nowhere/same.bin"});
  EXPECT_EQ(plat::sys::WorkingDirectory(), cwd);
}

// The stdio loader also ignores letter case. On a missing file it fails without a warning but
// still records the name.
TEST_F(RcBaseTest, StdioLoadReadsTheFileAndSaysNothingWhenItIsMissing) {
  WritePlain("Rc/a.txt", "stdio bytes");
  ByteResource rc(ByteResource::Loader::kStdio);
  ASSERT_TRUE(rc.Load("/Rc/A.TXT"));
  EXPECT_EQ(rc.bytes, "stdio bytes");

  ByteResource missing(ByteResource::Loader::kStdio);
  EXPECT_FALSE(missing.Load("/Rc/b.txt"));
  EXPECT_EQ(missing.GetName(), "/Rc/b.txt");
  EXPECT_TRUE(NewErrors().empty());
}

// An empty path fails at once and keeps the name set earlier.
TEST_F(RcBaseTest, EmptyPathsRecordNothing) {
  ByteResource mapped(ByteResource::Loader::kMapped);
  ByteResource stdio(ByteResource::Loader::kStdio);
  mapped.SetName("kept");
  EXPECT_FALSE(mapped.LoadMEMMF(""));
  EXPECT_FALSE(stdio.LoadSTDIO(""));
  EXPECT_EQ(mapped.GetName(), "kept");
  EXPECT_TRUE(NewErrors().empty());
}

// Saving with an empty string writes back to the loaded file; saving with an engine path writes
// there instead and leaves the loaded file as it was.
TEST_F(RcBaseTest, SaveWritesItsOwnFileOrTheEnginePathGiven) {
  WritePlain("Rc/own.bin", "old");
  ByteResource rc;
  ASSERT_TRUE(rc.Load("/Rc/own.bin"));
  rc.can_save = true;

  EXPECT_TRUE(rc.Save(std::string()));
  EXPECT_EQ(ReadFile("Rc/own.bin"), "saved");

  std::filesystem::create_directories("Other");
  rc.save_text = "elsewhere";
  EXPECT_TRUE(rc.Save("/Other/copy.bin"));
  EXPECT_EQ(ReadFile("Other/copy.bin"), "elsewhere");
  EXPECT_EQ(ReadFile("Rc/own.bin"), "saved");
}

TEST_F(RcBaseTest, SaveOfAClassThatCannotSaveLeavesTheFileUntouched) {
  WritePlain("Rc/own.bin", "precious");
  ByteResource rc;
  ASSERT_TRUE(rc.Load("/Rc/own.bin"));

  // The failed save must leave the old content and no extra entries in the folder.
  EXPECT_FALSE(rc.Save(std::string()));

  EXPECT_EQ(ReadFile("Rc/own.bin"), "precious");
  // No leftovers beside the test folder's Mdl, sound table, Font and Cursor.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Rc"), {}), 5);
}

// Reload calls Reset exactly once and then reads the file again by its stored name, so it sees the
// new content.
TEST_F(RcBaseTest, ReloadKeepsTheNameThatResetCleared) {
  WritePlain("Rc/r.bin", "first");
  ByteResource rc;
  ASSERT_TRUE(rc.Load("/Rc/r.bin"));
  WritePlain("Rc/r.bin", "second");

  EXPECT_TRUE(rc.Reload());

  EXPECT_EQ(rc.resets, 1);
  EXPECT_EQ(rc.bytes, "second");
  EXPECT_EQ(rc.GetName(), "/Rc/r.bin");
  EXPECT_EQ(rc.GetFileName(), "r.bin");
}

// A class overriding nothing answers false from every reader, writer and Create, and the default
// path Load does not record a name.
TEST(RcBaseDefaults, TheInnerReadersAndWritersAnswerFalse) {
  struct Plain : RcBase {
    using RcBase::Load;
    using RcBase::Save;
  } rc;
  std::vector<u8> sink;
  Tolm::ByteCursor cursor(sink);
  EXPECT_FALSE(rc.Load(static_cast<FILE*>(nullptr)));
  EXPECT_FALSE(rc.Load(cursor));
  EXPECT_FALSE(rc.Load(std::string("/x")));
  EXPECT_EQ(rc.GetName(), "");  // the default Load(path) records nothing
  EXPECT_FALSE(rc.Save(static_cast<FILE*>(nullptr)));
  EXPECT_FALSE(rc.Save(cursor));
  EXPECT_FALSE(rc.Create(nullptr));
}

}  // namespace
