// Vertex buffers, link matrices and plug-in libraries, and the engine
// follow-ups, with the kernel started (recording device) in the installation.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

#include "EtxFormat.h"
#include "GameShellFixture.h"
#include "Kernel.h"
#include "logic/L008_Texture.h"
#include "Logic.h"
#include "RcDll.h"
#include "RcLink.h"
#include "RcTex.h"
#include "RcVB.h"
#include "SvrBase.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "Vtx3D.h"
#include "file_text.h"
#include "platform/gfx/driver.h"
#include "platform/gfx/recording.h"

namespace {

// RTLD_NOLOAD returns a handle only for a library already in the process and loads nothing; the
// dlclose gives back the reference this lookup took, so the check leaves the library's load count
// unchanged.
bool IsLoaded(const std::string& path) {
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  ::dlclose(handle);
  return true;
}

// Every test starts the kernel on the recording graphics backend, so the device Kernel::Init makes
// records its calls. TearDown uninits the kernel before the base fixture removes the installation.
class EngineShellTest : public GameShellTest {
 protected:
  void SetUp() override {
    GameShellTest::SetUp();
    // The backend has to be chosen before Kernel::Init, because the device is created during Init.
    plat::gfx::SetDefaultBackend(plat::gfx::Backend::kRecording);
    ASSERT_TRUE(Kernel::Init(nullptr));
  }
  void TearDown() override {
    Kernel::Uninit();
    GameShellTest::TearDown();
  }
  plat::gfx::Recording* Recording() {
    // The device is null whenever the kernel holds none, for example after Kernel::Uninit, so
    // callers get a null recording.
    plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
    return device != nullptr ? plat::gfx::GetRecording(*device) : nullptr;
  }
};

// ---- RcDll ----

TEST_F(EngineShellTest, PluginLibraryStaysLoadedExactlyAsLongAsItsRcDll) {
  // The same plug-in is copied under two names, so the two load as separate libraries with
  // separate paths for IsLoaded.
  InstallPlugin("TestPlugin", "ToolA.dll");
  InstallPlugin("TestPlugin", "ToolB.dll");
  const std::string a = dir_ + "/ToolA.dll";
  const std::string b = dir_ + "/ToolB.dll";
  {
    RcDll loader;
    // The leading "/" path resolves inside the installation, which is why the check uses dir_ +
    // "/ToolA.dll".
    ASSERT_TRUE(loader.Load("/ToolA.dll"));
    EXPECT_TRUE(loader.HasEntry());
    EXPECT_TRUE(IsLoaded(a));
    _RcDllDesc desc;
    ASSERT_TRUE(loader.GetModule(&desc));
    ASSERT_NE(desc.pLogic, nullptr);
    EXPECT_STREQ(desc.szName, "TestTool");
    EXPECT_STREQ(desc.pLogic->GetStubPath(), "/Logics/T000_Vosk");
    EXPECT_TRUE(desc.pLogic->Update(0.0f, nullptr));  // the plug-in's code runs

    // A second library joins the first, whose module must stay deletable.
    ASSERT_TRUE(loader.Load("/ToolB.dll"));
    // ToolA stays mapped after ToolB is loaded, so the module made from ToolA can still be deleted
    // on the next line.
    EXPECT_TRUE(IsLoaded(a));
    EXPECT_TRUE(IsLoaded(b));
    delete desc.pLogic;
    EXPECT_EQ(loader.GetName(), "/ToolB.dll");
  }
  // Leaving the scope destroys the loader, and that unloads both libraries it opened.
  EXPECT_FALSE(IsLoaded(a));
  EXPECT_FALSE(IsLoaded(b));

  RcDll again;
  ASSERT_TRUE(again.Load("/ToolA.dll"));
  // Reset unloads the library while the RcDll object lives on.
  again.Reset();
  EXPECT_FALSE(again.IsLoaded());
  EXPECT_FALSE(IsLoaded(a));
}

TEST_F(EngineShellTest, PluginWithoutEntryLoadsButGivesNoModule) {
  InstallPlugin("NoEntryPlugin", "Plain.dll");
  RcDll loader;
  ASSERT_TRUE(loader.Load("/Plain.dll"));
  EXPECT_FALSE(loader.HasEntry());
  _RcDllDesc desc;
  // A library without an entry loads, but GetModule returns false and leaves the
  // default-constructed desc.pLogic null.
  EXPECT_FALSE(loader.GetModule(&desc));
  EXPECT_EQ(desc.pLogic, nullptr);

  RcDll missing;
  EXPECT_FALSE(missing.Load("/Absent.dll"));
  // A failed Load keeps a non-empty error text that GetLoadError can read.
  EXPECT_FALSE(missing.GetLoadError().empty());
  EXPECT_FALSE(missing.GetModule(&desc));
}

TEST_F(EngineShellTest, RefusingEntryIsReported) {
  InstallPlugin("RefusingPlugin", "No.dll");
  RcDll loader;
  ASSERT_TRUE(loader.Load("/No.dll"));
  _RcDllDesc desc;
  EXPECT_FALSE(loader.GetModule(&desc));
  // The refusal is written to Varnoth.err; HasLine compares whole lines with their time stamps
  // removed.
  EXPECT_TRUE(HasLine(ReadFileText(dir_ + "/Varnoth.err"), "dll loading failure : /No.dll"));
}

TEST_F(EngineShellTest, FactoryMakesLinksAndLibrariesButNeverVertexBuffers) {
  std::unique_ptr<RcBase> link(RcBase::NewRc(RcType::kLink));
  std::unique_ptr<RcBase> dll(RcBase::NewRc(RcType::kDll));
  ASSERT_NE(link, nullptr);
  ASSERT_NE(dll, nullptr);
  EXPECT_NE(dynamic_cast<RcLink*>(link.get()), nullptr);
  EXPECT_NE(dynamic_cast<RcDll*>(dll.get()), nullptr);
  // NewRc has no case for kVB and returns null, so vertex buffers are always constructed directly
  // as RcVB.
  EXPECT_EQ(RcBase::NewRc(RcType::kVB), nullptr);
}

// ---- RcVB ----

std::vector<CVtx3D> Triangles(int count, float marker) {
  // count triangles need count * 3 vertices. Only the position's x is set, to the marker, so each
  // draw can be told apart by its first vertex.
  std::vector<CVtx3D> vertices(static_cast<size_t>(count) * 3);
  for (CVtx3D& v : vertices) v.m_vPos.x = marker;
  return vertices;
}

TEST_F(EngineShellTest, VertexBuffersDrawInKeyOrderEqualKeysInOrderMade) {
  // The keys are 5, 3, 1, 3. Draws come in key order, and the two key-3 entries keep the order
  // they were made in: markers 10, 30, 31, 50 with 1, 2, 3, 1 triangles.
  const struct {
    u32 key;
    float marker;
    int triangles;
  } made[] = {{5, 50.0f, 1}, {3, 30.0f, 2}, {1, 10.0f, 1}, {3, 31.0f, 3}};
  RcVB vb;
  for (const auto& m : made) {
    const std::vector<CVtx3D> vertices = Triangles(m.triangles, m.marker);
    _RcVBDesc desc{CVtx3D::kFVF, vertices.data(), static_cast<u32>(vertices.size()), m.key};
    EXPECT_TRUE(vb.Create(&desc));
  }
  ASSERT_EQ(vb.Entries().size(), 4u);
  // Entries() keeps both entries filed under key 3; the second Create with the same key does not
  // replace the first.
  EXPECT_EQ(vb.Entries().count(3), 2u);
  plat::gfx::Recording* recording = Recording();
  ASSERT_NE(recording, nullptr);
  // Clear drops the calls made during kernel start and Create, so only Render's draws are counted.
  recording->Clear();
  vb.Render(0u);
  const auto draws = recording->Draws();
  ASSERT_EQ(draws.size(), 4u);
  const float expected[] = {10.0f, 30.0f, 31.0f, 50.0f};
  const u32 triangles[] = {1, 2, 3, 1};
  for (size_t i = 0; i < draws.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(draws[i]->from_buffer);
    EXPECT_EQ(draws[i]->type, plat::gfx::PrimitiveType::kTriangleList);
    EXPECT_EQ(draws[i]->vertex_format, CVtx3D::kFVF);
    EXPECT_EQ(draws[i]->stride, 24u);
    EXPECT_EQ(draws[i]->primitive_count, triangles[i]);
    EXPECT_EQ(draws[i]->Vertex<CVtx3D>(0).m_vPos.x, expected[i]);
  }
}

TEST_F(EngineShellTest, VertexBufferOfUnknownFormatOrWithoutDeviceFilesNothing) {
  const std::vector<CVtx3D> vertices = Triangles(2, 1.0f);
  RcVB vb;
  // Create returns true for an unknown format but files no entry.
  _RcVBDesc unknown{0x999, vertices.data(), static_cast<u32>(vertices.size()), 1};
  EXPECT_TRUE(vb.Create(&unknown));
  EXPECT_TRUE(vb.Entries().empty());

  // 0x0AAAAAAB vertices of 24 bytes are 2^32 + 8 bytes: not an 8-byte buffer.
  _RcVBDesc huge{CVtx3D::kFVF, vertices.data(), 0x0AAAAAABu, 1};
  // Create reports success even here; that the buffer was not made shows only as the empty
  // Entries().
  EXPECT_TRUE(vb.Create(&huge));
  EXPECT_TRUE(vb.Entries().empty());

  // With the kernel uninitialised there is no device. Create files nothing, and Render on the
  // empty RcVB must simply return.
  Kernel::Uninit();  // no device any more
  _RcVBDesc known{CVtx3D::kFVF, vertices.data(), static_cast<u32>(vertices.size()), 1};
  EXPECT_TRUE(vb.Create(&known));
  EXPECT_TRUE(vb.Entries().empty()) << "an entry without a buffer would be drawn";
  vb.Render(0u);
}

// Buffers outlive the device they were made on when the engine restarts:
// the old device is never called again, the new one is never given them.
TEST_F(EngineShellTest, VertexBuffersOfADeviceThatIsGoneAreNeitherDrawnNorUnbound) {
  // Render is called once with no device and once on the new device; neither call may reach a
  // buffer made on the first device.
  const std::vector<CVtx3D> vertices = Triangles(2, 1.0f);
  RcVB vb;
  _RcVBDesc desc{CVtx3D::kFVF, vertices.data(), static_cast<u32>(vertices.size()), 1};
  ASSERT_TRUE(vb.Create(&desc));
  ASSERT_EQ(vb.Entries().size(), 1u);
  Kernel::Uninit();
  vb.Render(0u);  // no device at all
  ASSERT_TRUE(Kernel::Init(nullptr));
  plat::gfx::Recording* recording = Recording();
  ASSERT_NE(recording, nullptr);
  recording->Clear();
  vb.Render(0u);
  EXPECT_TRUE(recording->Draws().empty());
  // Reset still empties the entry list even though the buffer's device is gone.
  vb.Reset();
  EXPECT_TRUE(vb.Entries().empty());
}

TEST_F(EngineShellTest, VertexBufferStridesAndReset) {
  // These are the strides StrideOf reports for the listed formats. A format it does not know, such
  // as 0x042, gives 0.
  EXPECT_EQ(RcVB::StrideOf(0x102), 20u);
  EXPECT_EQ(RcVB::StrideOf(0x112), 32u);
  EXPECT_EQ(RcVB::StrideOf(0x142), 24u);
  EXPECT_EQ(RcVB::StrideOf(0x144), 28u);
  EXPECT_EQ(RcVB::StrideOf(0x042), 0u);
  const std::vector<CVtx3D> vertices = Triangles(1, 1.0f);
  RcVB vb;
  _RcVBDesc desc{CVtx3D::kFVF, vertices.data(), static_cast<u32>(vertices.size()), 7};
  // The return value is not checked here; the size check on the next line confirms the entry was
  // filed.
  vb.Create(&desc);
  ASSERT_EQ(vb.Entries().size(), 1u);
  vb.Reset();
  EXPECT_TRUE(vb.Entries().empty());
}

// ---- RcLink ----

TEST_F(EngineShellTest, LinkRoundTripsSixteenLittleEndianFloats) {
  RcLink link;
  for (int r = 0; r < 4; ++r) {
    // Each cell gets r * 4 + c + 0.5, so all 16 differ: m[0][1] is 1.5 and m[3][3] is 15.5.
    for (int c = 0; c < 4; ++c) link.GetMatrix().m[r][c] = static_cast<float>(r * 4 + c) + 0.5f;
  }
  ASSERT_TRUE(link.Save(std::string("/Rc/test.lnk")));
  const std::string bytes = ReadFileText(dir_ + "/Rc/test.lnk");
  ASSERT_EQ(bytes.size(), RcLink::kFileSize);
  float second = 0.0f;
  // Bytes 4 to 7 hold row 0, column 1, so the rows are written one after another, four floats
  // each.
  std::memcpy(&second, bytes.data() + 4, 4);  // row 0, column 1
  EXPECT_EQ(second, 1.5f);

  RcLink loaded;
  ASSERT_TRUE(loaded.Load(std::string("/Rc/test.lnk")));
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(loaded.GetMatrix().m[r][c], link.GetMatrix().m[r][c]);
  }
  // Reset sets all 16 cells to zero.
  loaded.Reset();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(loaded.GetMatrix().m[r][c], 0.0f);
  }
  // Reload reads again from the path of the last Load, bringing back 15.5 at m[3][3].
  EXPECT_TRUE(loaded.Reload());
  EXPECT_EQ(loaded.GetMatrix().m[3][3], 15.5f);

  // Sixteen 4-byte floats take 64 bytes, so 63 bytes is one byte short of a full matrix.
  WriteFileText(dir_ + "/Rc/short.lnk", bytes.substr(0, 63));
  RcLink truncated;
  EXPECT_FALSE(truncated.Load(std::string("/Rc/short.lnk")));
  // A new RcLink starts with 1.0 at m[0][0]; a Load that fails on a short file keeps that value.
  EXPECT_EQ(truncated.GetMatrix().m[0][0], 1.0f) << "a short file leaves the matrix alone";
}

// ---- L008_Texture ----

TEST_F(EngineShellTest, TextureTestModuleStopsAtItsListSize) {
  L008_Texture module;
  // Every add up to kMaxTextures must succeed; the two adds after that fail and leave the count
  // unchanged.
  for (int i = 0; i < L008_Texture::kMaxTextures; ++i) ASSERT_TRUE(module.AddTexture()) << i;
  EXPECT_EQ(module.GetCount(), L008_Texture::kMaxTextures);
  EXPECT_FALSE(module.AddTexture());
  EXPECT_FALSE(module.AddTexture());
  EXPECT_EQ(module.GetCount(), L008_Texture::kMaxTextures);
  EXPECT_EQ(module.TexNumText(), "Tex_Num = 1000");
  const std::string errors = ReadFileText(dir_ + "/Varnoth.err");
  EXPECT_NE(errors.find("[L008_Texture] texture list is full"), std::string::npos);
  // find and rfind agree only when "full" occurs exactly once, so the two refused adds log a
  // single line.
  EXPECT_EQ(errors.find("full"), errors.rfind("full")) << "said once";
}

// ---- follow-ups ----

class DaemonServer : public SvrBase {
 public:
  // Create marks the server as a daemon. Each Update counts the call, then unregisters victim once
  // and clears it, so the removal happens inside the kernel's own update pass.
  explicit DaemonServer(std::string name) { SetName(name); }
  bool Create(void*) override {
    SetFlag(kDaemon);
    return true;
  }
  bool Update(float, void*) override {
    ++updates;
    if (victim != nullptr) Kernel::UnRegSvr(victim);
    victim = nullptr;
    return true;
  }
  void MsgOut(const char*) override {}
  SvrBase* victim = nullptr;
  int updates = 0;
};

TEST_F(EngineShellTest, KernelUpdateSurvivesADaemonUnregisteringAnother) {
  DaemonServer first("FirstDaemon");
  DaemonServer second("SecondDaemon");
  DaemonServer third("ThirdDaemon");
  ASSERT_TRUE(Kernel::RegSvr(&first, nullptr));
  ASSERT_TRUE(Kernel::RegSvr(&second, nullptr));
  ASSERT_TRUE(Kernel::RegSvr(&third, nullptr));
  // second directly follows first in registration order, so it is removed from the list during the
  // same pass that is walking it.
  first.victim = &second;  // the next one in the list
  Kernel::Update(0.01f);
  EXPECT_EQ(first.updates, 1);
  EXPECT_EQ(second.updates, 0) << "an unregistered daemon is not updated";
  EXPECT_EQ(third.updates, 1);
  // On the second pass third is updated and then removes itself (count 2); on the third pass it is
  // gone. first runs on all three passes.
  third.victim = &third;  // and one that leaves by itself
  Kernel::Update(0.01f);
  Kernel::Update(0.01f);
  EXPECT_EQ(first.updates, 3);
  EXPECT_EQ(third.updates, 2);
  // first is still registered and is a stack object, so it is unregistered before it goes out of
  // scope; second and third are already gone.
  Kernel::UnRegSvr(&first);
}

TEST_F(EngineShellTest, TextureUpdateWithLiteralStageBindsIt) {
  RcTex texture;
  ASSERT_TRUE(texture.Load(std::string("/Rc/Mdl/default.jpg")));
  plat::gfx::Recording* recording = Recording();
  ASSERT_NE(recording, nullptr);
  recording->Clear();
  // The literal 0 and NULL select the stage-binding Update, which issues exactly one texture call
  // for the object Get_DDT returns.
  EXPECT_TRUE(texture.Update(0, NULL));  // the call the game writes
  const auto calls = recording->Of(plat::gfx::CallKind::kTexture);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]->object, texture.Get_DDT());
  EXPECT_TRUE(texture.Update(0.5f, nullptr));  // the entity update stays reachable
}

TEST_F(EngineShellTest, ReloadAppendsSystemMessagesAfterThoseHeld) {
  SvrEnv* env = SvrEnv::GetInst();
  const size_t count = env->m_SysMsg.size();
  // Holding at least three messages ensures that index 1 exists and is not one of the two being
  // appended.
  ASSERT_GT(count, 2u);
  const std::string first = env->GetSysMsg(1);
  // The file numbers its messages Msg0 and Msg1, yet Reload places them after those already held.
  const std::string text = "[SysMsg]\r\nMsg0 = \"Zero again.\"\r\nMsg1 = \"One again.\"\r\n";
  std::vector<u8> bytes;
  // Built with the same file-builder arguments that WriteConfig uses for the configuration.
  ASSERT_TRUE(Tolm::etx::BuildFile(text.data(), text.size(), 0x11, Tolm::etx::Form::kAdditive, &bytes));
  WriteFileText(dir_ + "/Rc/Locale/SysMsg0.ini", std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(env->Reload());
  ASSERT_EQ(env->m_SysMsg.size(), count + 2);
  EXPECT_EQ(env->GetSysMsg(1), first) << "numbers handed out before keep their texts";
  // The new texts land at indexes count and count + 1, not at 0 and 1.
  EXPECT_EQ(env->GetSysMsg(static_cast<unsigned>(count)), "Zero again.");
  EXPECT_EQ(env->GetSysMsg(static_cast<unsigned>(count + 1)), "One again.");
}

}  // namespace
