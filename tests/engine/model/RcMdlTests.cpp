// Model files: the tag and version, skin and skeleton sections read and
// saved back, models that cannot be posed refused, and the default model
// standing in for one that cannot be loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "AniDesc.h"
#include "Kernel.h"
#include "MgrRc.h"
#include "ModelTestSupport.h"
#include "RcBone.h"
#include "RcMdl.h"
#include "RcSkin.h"
#include "default_model.h"
#include "platform/win/queue.h"

namespace {

class RcMdlTest : public ModelTest {
 protected:
  // Loads the stored bytes into a fresh resource and saves them back.
  static ::testing::AssertionResult RoundTrips(RcBase& rc, const modelwrite::Bytes& bytes, const std::string& name) {
    // The name is set before the load, as LoadBytes does.
    rc.SetName(name);
    Tolm::ByteCursor in(bytes.data(), bytes.size());
    if (!rc.Load(in)) return ::testing::AssertionFailure() << "not loaded";
    // The two failures are kept apart: a load that fails, and bytes that come back different.
    if (Saved(rc) != bytes) return ::testing::AssertionFailure() << "saved differently";
    return ::testing::AssertionSuccess();
  }
};

// The quad hangs on bone 1, the arm, of a 4-frame skeleton.
modelwrite::Bytes TwoBoneModel() { return modelwrite::ModelBytes(QuadRigidSkin(1), TwoBoneSkeleton(4)); }

modelwrite::Bytes ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file gives an empty vector, which callers check against.
  return modelwrite::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(RcMdlTest, ReadsPosesAndSavesTheSameBytes) {
  const modelwrite::Bytes bytes = TwoBoneModel();
  RcMdl model;
  ASSERT_TRUE(LoadBytes(model, bytes));
  ASSERT_NE(model.GetSkin(), nullptr);
  ASSERT_NE(model.GetBone(), nullptr);
  EXPECT_EQ(model.GetSkin()->GetPartCount(), 1);
  EXPECT_EQ(model.GetBone()->GetBoneCount(), 2);
  AniDesc desc;
  desc.dwFrame = 3;
  EXPECT_TRUE(model.Update(0.0f, &desc));
  // The root's position key at frame 3 is (0, 3, 0).
  EXPECT_FLOAT_EQ(model.GetBone()->GetBone(0)->GetTM()->m[3][1], 3.0f);
  Mat4x4 world;
  world.SetTranslate(0, 0, 7);
  // This overload takes a world matrix; the root's translation then shows its z of 7.
  EXPECT_TRUE(model.Update(&world, 1));
  EXPECT_FLOAT_EQ(model.GetBone()->GetBone(0)->GetTM()->m[3][2], 7.0f);
  EXPECT_NE(model.FindBV("Main"), nullptr);
  EXPECT_EQ(model.FindBV("Pick"), nullptr);
  EXPECT_EQ(Saved(model), bytes);
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(RcMdlTest, TheDemoModelsLoadAndSaveUnchanged) {
  for (const char* name : {"default.mdl", "pc.mdl", "npc.mdl"}) {
    SCOPED_TRACE(name);
    const modelwrite::Bytes bytes = ReadFileBytes(std::string(OSTRAVEL_DIST_DIR) + "/Rc/Mdl/" + name);
    ASSERT_FALSE(bytes.empty());
    RcMdl model;
    // Texture loading is turned off before the load, so the check depends on the model bytes.
    model.SetTexLoadFlag(false);
    ASSERT_TRUE(LoadBytes(model, bytes));
    // Each demo model has 11 bones and both the Main and Pick volumes.
    EXPECT_EQ(model.GetBone()->GetBoneCount(), 11);
    EXPECT_NE(model.FindBV("Main"), nullptr);
    EXPECT_NE(model.FindBV("Pick"), nullptr);
    EXPECT_EQ(Saved(model), bytes);
  }
}

// The skeletons and skins the demo's characters are drawn from (every one
// installed, players' and NPCs' alike) load and save back unchanged.
TEST_F(RcMdlTest, TheDemoFiguresLoadAndSaveUnchanged) {
  // Records every file read, so the check below fails if a listed file is missing from the
  // directory.
  std::set<std::string> seen;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(OSTRAVEL_DIST_DIR) + "/Rc/Ch")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".bon" && ext != ".skn") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const modelwrite::Bytes bytes = ReadFileBytes(entry.path());
    ASSERT_FALSE(bytes.empty());
    if (ext == ".bon") {
      RcBone bone;
      EXPECT_TRUE(RoundTrips(bone, bytes, "/Rc/Ch/" + name));
    } else {
      RcSkin skin;
      skin.SetTexLoadFlag(false);
      EXPECT_TRUE(RoundTrips(skin, bytes, "/Rc/Ch/" + name));
    }
    seen.insert(name);
  }
  // The player's and the wolf's motions and both kinds of skin are among them.
  for (const char* name : {"Stand.bon", "Die.bon", "WolfPhyAtk0.bon", "pc_rigid.skn", "pc_soft.skn", "npc_soft.skn",
                           "wolf_rigid.skn"}) {
    EXPECT_EQ(seen.count(name), 1u) << name;
  }
}

TEST_F(RcMdlTest, BadModelsAreRefused) {
  // Copies a fresh model and overwrites one byte; positions 0 and 7 fall in the tag and position 8
  // in the version, as the case names say.
  auto changed = [](size_t at, uint8_t value) {
    modelwrite::Bytes b = TwoBoneModel();
    b[at] = value;
    return b;
  };
  modelwrite::Skeleton still = TwoBoneSkeleton(1);
  still.frames = 0;
  // One frame built, then the frame count set to 0 and every track made still, so only the count
  // is wrong.
  for (auto& b : still.bones) b.track.animated = false, b.track.posKeys.clear(), b.track.rotKeys.clear();
  struct Case {
    const char* name;
    modelwrite::Bytes bytes;
    const char* warning;
  } cases[] = {
      {"a tag without its NUL", changed(7, 'X'), "incorrect mdl file : /Rc/test"},
      {"another tag", changed(0, 'z'), "incorrect mdl file : /Rc/test"},
      {"a version the configuration does not name", changed(8, 1), "invalid mdl version : /Rc/test"},
      {"a skeleton of no frames", modelwrite::ModelBytes(QuadRigidSkin(1), still), "invalid skeleton (no frames)"},
      {"a skeleton of no bones", modelwrite::ModelBytes(QuadRigidSkin(1), modelwrite::Skeleton{}),
       "invalid skeleton (no bones)"},
      {"a skin with a bad index",
       [] {
         modelwrite::Skin s = QuadRigidSkin(1);
         // Index 100 is past the quad's four vertices.
         s.rigid[0].indices[0] = 100;
         return modelwrite::ModelBytes(s, TwoBoneSkeleton(4));
       }(),
       "invalid skin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MarkErrors();
    RcMdl model;
    EXPECT_FALSE(LoadBytes(model, c.bytes));
    EXPECT_EQ(ErrorsWith(c.warning), 1u);
    AniDesc desc;
    // Update and Render run after a refused load with their results unchecked; only that they
    // return is tested.
    model.Update(0.0f, &desc);  // never poses what is not there
    model.Render(0.0f);
  }
  const modelwrite::Bytes whole = TwoBoneModel();
  // Every prefix of a valid model must also be refused.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    RcMdl model;
    EXPECT_FALSE(LoadBytes(model, modelwrite::Bytes(whole.begin(), whole.begin() + cut))) << "cut at " << cut;
  }
}

TEST_F(RcMdlTest, TheDefaultModelStandsInForOneThatCannotBeLoaded) {
  modelwrite::Bytes broken = TwoBoneModel();
  // Half the bytes make a file that exists but cannot be read.
  broken.resize(broken.size() / 2);
  std::filesystem::create_directories("Rc/Mdl");
  modelwrite::WriteFile("Rc/Mdl/broken.mdl", broken);
  RcBase* fallback = MgrRc::GetInst()->GetDefRc(RcType::kMdl);
  ASSERT_NE(dynamic_cast<RcMdl*>(fallback), nullptr);
  for (const char* name : {"/Rc/Mdl/missing.mdl", "/Rc/Mdl/broken.mdl"}) {
    SCOPED_TRACE(name);
    MarkErrors();
    // A missing path and a broken file both get the same default object, each with one warning
    // naming the path.
    EXPECT_EQ(MgrRc::GetInst()->GetRc("Entity", name, RcType::kMdl), fallback);
    EXPECT_EQ(ErrorsWith(std::string("cannot find ") + name + " : default rc selected"), 1u);
  }
  // The stand-in can be posed and drawn like any model.
  AniDesc desc;
  EXPECT_TRUE(fallback->Update(0.0f, &desc));
  fallback->Render(0.0f);
}

TEST_F(RcMdlTest, WithoutTheDefaultModelTheManagerCannotStart) {
  // Shuts the engine down so it can start again without default.mdl in the working directory.
  Kernel::Uninit();
  std::filesystem::remove("Rc/Mdl/default.mdl");
  DrainQuit();
  MarkErrors();
  // Init still returns true; the failure shows only as the error line and the message loop's
  // result of -1.
  ASSERT_TRUE(Kernel::Init(nullptr));
  EXPECT_EQ(ErrorsWith("cannot find default object"), 1u);
  EXPECT_EQ(plat::win::RunMessageLoop(), -1);
}

}  // namespace
