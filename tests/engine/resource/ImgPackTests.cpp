// The command that wraps image files into the scrambled container: what it
// writes the engine reads, unpack gives the image back, and it refuses what
// it cannot stand behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "ImgFormat.h"
#include "RcTex.h"
#include "ResourceTestSupport.h"

namespace {

using imagewrite::Bytes;

// Each test gets this fixture, which runs the packing command as a child process through the shell
// and checks what it leaves on disk and on standard error.
class ImgPackTest : public ResourceTest {
 protected:
  // The command's exit code; its error output is kept in errors_.
  int Run(const std::string& arguments) {
    // Standard error goes to pack.err in the working directory and is overwritten on every run, so
    // errors_ only ever holds the output of the latest call.
    const std::string command = std::string(OSTRAVEL_IMGPACK) + " " + arguments + " 2>pack.err";
    const int status = std::system(command.c_str());
    errors_ = ReadFile("pack.err");
    // A child ended by a signal has no exit code; -1 then matches none of the 0, 1 and 2 the tests
    // expect, so such a run fails the check.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string errors_;
};

TEST_F(ImgPackTest, PacksWhatTheEngineLoadsAndUnpacksTheSameBytes) {
  Start();
  const Bytes jpeg = imagewrite::Jpeg(imagewrite::Solid(16, 8, 0xFF3868A8), 100);
  WriteBytes("picture.jpg", jpeg);
  ASSERT_EQ(Run("pack picture.jpg Rc/Tex/picture.img"), 1);  // no folder yet
  EXPECT_NE(errors_.find("cannot write Rc/Tex/picture.img"), std::string::npos) << errors_;
  std::filesystem::create_directories("Rc/Tex");
  ASSERT_EQ(Run("pack picture.jpg Rc/Tex/picture.img"), 0) << errors_;

  Bytes expected;
  // The command's output must equal, byte for byte, what the container library builds from the
  // same JPEG bytes.
  ASSERT_TRUE(Tolm::img::BuildFile(jpeg.data(), jpeg.size(), &expected));
  EXPECT_EQ(ReadBytes("Rc/Tex/picture.img"), expected);
  RcTex tex;
  // The engine names the same file with a leading slash.
  ASSERT_TRUE(tex.Load("/Rc/Tex/picture.img"));
  EXPECT_EQ(tex.GetWidth(), 16u);
  EXPECT_EQ(Texels(*tex.Get_DDT()), std::vector<uint16_t>(16 * 8, 0xF36A));
  EXPECT_TRUE(NewErrors().empty());

  // Unpacking must hand back exactly the JPEG bytes that went in.
  ASSERT_EQ(Run("unpack Rc/Tex/picture.img again.jpg"), 0) << errors_;
  EXPECT_EQ(ReadBytes("again.jpg"), jpeg);
}

TEST_F(ImgPackTest, RefusesWhatIsNoImageOrNoWholeContainer) {
  WriteBytes("notes.txt", Bytes{'h', 'e', 'l', 'l', 'o'});
  Bytes short_body;
  const Bytes png = imagewrite::Png(imagewrite::Solid(2, 2, 0xFFFFFFFF));
  // A valid container with its last byte dropped, so its header promises more body than the file
  // holds.
  ASSERT_TRUE(Tolm::img::BuildFile(png.data(), png.size(), &short_body));
  short_body.pop_back();
  WriteBytes("short.img", short_body);
  struct Case {
    const char* arguments;
    int code;
    const char* message;
    const char* not_written;
  } cases[] = {
      {"pack notes.txt out.img", 1, "notes.txt is not an image the engine reads", "out.img"},
      {"pack missing.png out.img", 1, "cannot read missing.png", "out.img"},
      {"unpack notes.txt out.png", 1, "no ZeltIMG header", "out.png"},
      {"unpack short.img out.png", 1, "is more than the file holds", "out.png"},
      {"pack notes.txt", 2, "usage", "notes.txt.img"},
      {"squeeze notes.txt out.img", 2, "usage", "out.img"},
  };
  // Bad input exits with 1 and wrong usage with 2; every case must also leave its output path
  // absent, including the name a missing output argument might have produced.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(Run(c.arguments), c.code);
    EXPECT_NE(errors_.find(c.message), std::string::npos) << errors_;
    EXPECT_FALSE(std::filesystem::exists(c.not_written));
  }
}

}  // namespace
