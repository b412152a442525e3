// The platform's shell open: which addresses pass, and the desktop's opener
// started with the address as its one argument.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "file_text.h"
#include "platform/sys/shell.h"
#include "scoped_temp_dir.h"

namespace plat::sys {
namespace {

// The rows refuse anything but http or https. The scheme may be in any case, but a host is
// required. They also refuse an address whose host starts with "-", one with a user part, and one
// with a port outside 1 to 65535 or an empty port. Spaces, quotes, control characters, non-ASCII
// bytes and percent escapes without two hex digits are refused too.
TEST(ShellTest, OnlyHttpAndHttpsAddressesPass) {
  const struct {
    const char* address;
    bool passes;
  } kCases[] = {
      {"http://www.ostravel.example/ostravel/account_join/index.html", true},
      {"HTTPS://example.com", true},
      {"http://127.0.0.1:8080/a?b=c&d=%20e#f", true},
      {"https://example.com/path;x=1/(a)*,+!$'~", true},
      {"file:///etc/passwd", false},
      {"ftp://example.com/", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"http://", false},
      {"http:///path", false},
      {"http://-option.example/", false},
      {"http://user@example.com/", false},
      {"http://example.com:0/", false},
      {"http://example.com:65536/", false},
      {"http://example.com:/", false},
      {"http://example.com/a b", false},
      {"http://example.com/\"quoted\"", false},
      {"http://example.com/a\nb", false},
      {"http://example.com/%zz", false},
      {"http://example.com/%2", false},
      {"http://exa mple.com/", false},
      {"http://example.com/\xB0\xA1", false},
      {"", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsWebAddress(c.address), c.passes) << c.address;
  // A very long address is refused even though every character would pass.
  EXPECT_FALSE(IsWebAddress("http://example.com/" + std::string(3000, 'a')));
}

// PATH holds only the fresh "bin" folder, so the only xdg-open that can be found is the fake one,
// or none at all.
class ShellOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    // An unset PATH is restored as an empty one.
    saved_path_ = path != nullptr ? path : "";
    std::filesystem::create_directory(dir_ / "bin");
    ::setenv("PATH", (dir_ / "bin").c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", saved_path_.c_str(), 1); }

  // The fake opener writes its argument count, then each argument on its own line, to a temporary
  // file. It then moves that file to "opened.txt", so the file appears only once it is complete.
  void WriteOpener() {
    WriteFileText(dir_ / "bin/xdg-open",
                  "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > " + (dir_ / "opened.tmp") + "\n/bin/mv " +
                      (dir_ / "opened.tmp") + " " + (dir_ / "opened.txt") + "\n");
    ::chmod((dir_ / "bin/xdg-open").c_str(), 0755);
  }
  // The opener runs as a separate process and may finish after OpenWebAddress returns, so this
  // polls for up to 10 seconds.
  std::string Opened() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(dir_ / "opened.txt") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ReadFileText(dir_ / "opened.txt");
  }

  ScopedTempDir dir_;
  std::string saved_path_;
};

TEST_F(ShellOpenTest, TheOpenerGetsTheAddressAsItsOneArgument) {
  WriteOpener();
  // Nothing in it is read by a shell.
  const std::string address = "https://example.com/a?b=1&c=$(id);d='x'";
  std::string error;
  ASSERT_TRUE(OpenWebAddress(address, &error)) << error;
  // The count line "1" shows that the whole address, with its "$(id)" and quotes, arrived as a
  // single argument.
  EXPECT_EQ(Opened(), "1\n" + address + "\n");
}

TEST_F(ShellOpenTest, ARefusedAddressStartsNothing) {
  WriteOpener();
  std::string error;
  EXPECT_FALSE(OpenWebAddress("file:///etc/passwd", &error));
  EXPECT_NE(error.find("http"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "opened.txt"));
}

// No opener is written here, so PATH holds no xdg-open, and the error must name it.
TEST_F(ShellOpenTest, WithoutAnOpenerTheOpeningFailsAndSaysWhy) {
  std::string error;
  EXPECT_FALSE(OpenWebAddress("http://example.com/", &error));
  EXPECT_NE(error.find("xdg-open"), std::string::npos) << error;
}

}  // namespace
}  // namespace plat::sys
