// A source that cannot be deleted once its counterpart is written: the
// export answers -1 and both files stay.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "squell_test_support.h"

namespace {

// The file whose removal fails, as the platform names it to the system.
std::string g_undeletable;

bool EndsWithName(const std::string& path, const std::string& name) {
  return path == name || (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                          path[path.size() - name.size() - 1] == '/');
}

}  // namespace

// Takes the place of the system's unlink for the whole test program: only the
// chosen file refuses to go, as on a read-only medium.
extern "C" int unlink(const char* path) noexcept {
  if (!g_undeletable.empty() && EndsWithName(path, g_undeletable)) {
    errno = EROFS;
    return -1;
  }
  using Unlink = int (*)(const char*);
  static const Unlink real = reinterpret_cast<Unlink>(::dlsym(RTLD_NEXT, "unlink"));
  return real(path);
}

namespace {

class SquellRemoveTest : public SquellTest {
 protected:
  void TearDown() override {
    g_undeletable.clear();
    SquellTest::TearDown();
  }
};

TEST_F(SquellRemoveTest, ASourceThatCannotBeDeletedAnswersMinusOneAndStays) {
  struct Case {
    const char* name;
    int (*operation)(const char*);
    const char* argument;
    const char* source;  // the file the operation deletes
    const char* output;
  };
  const Case cases[] = {
      {"compress", ZeltCompress, "A", "A", "A.pat"},
      {"restore", ZeltDecompress, "B.pat", "B.pat", "B"},
  };
  WriteFileText("A", "plain A");
  WriteFileText("B", "plain B");
  ASSERT_EQ(ZeltCompress("B"), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_undeletable = c.source;
    EXPECT_EQ(c.operation(c.argument), -1);
    g_undeletable.clear();
    EXPECT_TRUE(std::filesystem::exists(c.source));
    EXPECT_TRUE(std::filesystem::exists(c.output));
  }
  EXPECT_EQ(ReadFileText("A"), "plain A");
  EXPECT_EQ(ReadFileText("B"), "plain B");
}

}  // namespace
