// The pack command the demo data and fixtures are made with: what it writes
// is what the engine reads, and back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ConfigTestSupport.h"
#include "PsrIni.h"
#include "RcEtx.h"

namespace {

class EtxPackTest : public EngineTest {
 protected:
  // The command's exit code; its error output is kept in errors_.
  int Run(const std::string& arguments) {
    // The shell redirects the command's error output to pack.err in the test directory.
    std::string command = std::string(OSTRAVEL_ETXPACK) + " " + arguments + " 2>pack.err";
    int status = std::system(command.c_str());
    errors_ = ReadFile("pack.err");
    // A command ended by a signal reports -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string errors_;
};

TEST_F(EtxPackTest, PackedFilesLoadInTheEngineInBothForms) {
  std::string text = "[S]\r\nk = \"v w\"\r\n" + std::string("\x80\xff\x01", 3);
  WritePlain("plain.txt", text);
  std::filesystem::remove_all("Rc");  // the fixture's default texture lives there
  for (const char* form : {"", "--edt "}) {
    SCOPED_TRACE(form);
    // Exit code 1 is the write failure; once Rc exists, the same command must succeed in both the
    // default form and the --edt form.
    ASSERT_EQ(Run(std::string("pack ") + form + "--key 0x7e plain.txt Rc/p.ini"), 1);  // no Rc folder yet
    EXPECT_NE(errors_.find("cannot write Rc/p.ini"), std::string::npos);
    std::filesystem::create_directories("Rc");
    ASSERT_EQ(Run(std::string("pack ") + form + "--key 0x7e plain.txt Rc/p.ini"), 0) << errors_;
    std::filesystem::remove_all("Rc");
  }
  std::filesystem::create_directories("Rc");
  ASSERT_EQ(Run("pack --edt --key 200 plain.txt Rc/p.ini"), 0);
  // The command's output must equal the library's own kXor container for key 200, and the engine
  // must load it with the same text and key.
  EXPECT_EQ(ReadFile("Rc/p.ini"), EtxBytes(text, Tolm::etx::Form::kXor, 200));
  RcEtx etx;
  ASSERT_TRUE(etx.Load("/Rc/p.ini"));
  EXPECT_EQ(std::string(etx.GetStr(), etx.GetSize()), text);
  EXPECT_EQ(etx.GetKey(), 200u);
}

TEST_F(EtxPackTest, CrLfTurnsLoneLineFeedsIntoLineEndsTheIniReaderAccepts) {
  WritePlain("cfg.txt", "[Net]\nLocal = 0\r\nSvrPort = 7\n");
  ASSERT_EQ(Run("pack --crlf cfg.txt cfg.etx"), 0) << errors_;
  ASSERT_EQ(Run("unpack cfg.etx back.txt"), 0) << errors_;
  // The "\r\n" already present stays one line end, and each lone "\n" becomes "\r\n".
  EXPECT_EQ(ReadFile("back.txt"), "[Net]\r\nLocal = 0\r\nSvrPort = 7\r\n");

  PsrIni ini;
  ASSERT_TRUE(ini.Load("/cfg.etx"));
  int port = 0;
  EXPECT_TRUE(ini.GetValueInt(port, "Net", "SvrPort"));
  EXPECT_EQ(port, 7);
}

TEST_F(EtxPackTest, UnpackRestoresWhatTheEngineSaved) {
  RcEtx etx;
  std::string text(256, '\0');
  // All 256 byte values make one round trip through the engine's Save and the command's unpack.
  for (int i = 0; i < 256; ++i) text[i] = static_cast<char>(i);
  ASSERT_TRUE(etx.GetData(text.data(), 256, 0x99));
  ASSERT_TRUE(etx.Save(std::string("saved.etx")));
  ASSERT_EQ(Run("unpack saved.etx plain.bin"), 0) << errors_;
  EXPECT_EQ(ReadFile("plain.bin"), text);

  WritePlain("empty.txt", "");
  // An empty file must also pack and unpack back to nothing.
  ASSERT_EQ(Run("pack empty.txt empty.etx"), 0);
  ASSERT_EQ(Run("unpack empty.etx empty.out"), 0);
  EXPECT_EQ(ReadFile("empty.out"), "");
}

TEST_F(EtxPackTest, RefusesBrokenContainersAndBadArguments) {
  WritePlain("plain.txt", "not a container");
  std::string truncated = EtxBytes("twelve bytes");
  WritePlain("short.etx", truncated.substr(0, truncated.size() - 2));
  WritePlain("out.txt", "kept");

  EXPECT_EQ(Run("unpack plain.txt out.txt"), 1);
  EXPECT_NE(errors_.find("not a scrambled text file"), std::string::npos);
  EXPECT_EQ(Run("unpack short.etx out.txt"), 1);
  EXPECT_NE(errors_.find("more than the file holds"), std::string::npos);
  EXPECT_EQ(Run("unpack missing.etx out.txt"), 1);
  // A failed unpack must leave an existing output file as it was.
  EXPECT_EQ(ReadFile("out.txt"), "kept");

  for (const char* arguments : {"", "pack", "pack plain.txt", "pack --key 256 plain.txt x",
                                "pack --key x plain.txt x", "unpack --edt a b", "zip a b",
                                "pack a b c"}) {
    SCOPED_TRACE(arguments);
    // Bad arguments exit with 2 and a usage line, apart from the exit code 1 of broken containers.
    EXPECT_EQ(Run(arguments), 2);
    EXPECT_NE(errors_.find("usage:"), std::string::npos);
  }
}

}  // namespace
