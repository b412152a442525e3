/*
 * Holds an effect built from the objects of an ASE exporter scene, imported from its text form or
 * loaded from its binary form, and plays and draws them. ImportText checks the header lines, reads
 * four frame values from the scene block and hands each *GEOMOBJECT block to GemObject::Import;
 * Load and Save carry the name, frames, blend modes and each object's record, and the path forms
 * add a kind word in front. Update steps a tick through the frame range, resetting and counting
 * loops, and Render sets blend and depth state, draws each object's triangles and restores default
 * state.
 */
#include "RcASE.h"

#include <cstdlib>
#include <cstring>

#include "ByteCursor.h"
#include "EffectFile.h"
#include "Kernel.h"
#include "MgrRc.h"
#include "RcFactory.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "platform/gfx/device.h"
#include "platform/sys/file.h"

namespace {
// Registers this type with the resource factory during static initialisation.
const RcRegistrar kRegisterAse(RcType::kAse, &MakeRc<RcASE>);

// Returns false so callers can write return ImportFailure(...).
bool ImportFailure(const char* text) {
  Kernel::Error(1, Kernel::kLogServer, text);
  return false;
}
}  // namespace

RcASE::RcASE() : RcBase(RcType::kAse) {
  MgrRc* manager = MgrRc::GetInst();
  // The object textures are looked up in this group by GemObject::SetTexture.
  if (manager == nullptr || manager->AddGp(RcGroupName::kAseTexture) == nullptr) {
    Kernel::Error(1, Kernel::kWinOutServer, "cannot add rcgroup : ASETexture");
  }
}

// The qualified call runs this class's Destroy rather than going through virtual dispatch.
RcASE::~RcASE() { RcASE::Destroy(); }

void RcASE::Destroy() { m_Objects.clear(); }

void RcASE::Setname(const std::string& name) { Tolm::effect_file::CopyName(m_szName, sizeof m_szName, name.c_str()); }

void RcASE::SetFrames(u32 first, u32 last, u32 speed, u32 ticksPerFrame) {
  m_dwFirstFrame = first;
  m_dwLastFrame = last;
  m_dwFrameSpeed = speed;
  m_dwTicksPerFrame = ticksPerFrame;
}

// ---- Import of the exporter text

bool RcASE::ImportText(const std::string& text) {
  AseLines lines(text);
  std::string line;
  if (!lines.Next(line) || !AseLines::Begins(line, "*3DSMAX_ASCIIEXPORT") || !lines.Next(line) ||
      !AseLines::Begins(line, "*COMMENT")) {
    return ImportFailure("this file is not ASE File (RcASE->Import)");
  }
  if (!lines.Next(line) || !AseLines::Begins(line, "*SCENE")) {
    return ImportFailure("this file do not have SCENE Data (RcASE->Import)");
  }
  u32 frames[4] = {};
  // The line after *SCENE is skipped; the next four give first frame, last frame, frame speed and
  // ticks per frame, in SetFrames order.
  if (!lines.Skip(1)) return ImportFailure("this file do not have SCENE Data (RcASE->Import)");
  for (u32& value : frames) {
    if (!lines.Next(line)) return ImportFailure("this file do not have SCENE Data (RcASE->Import)");
    const std::vector<std::string> words = AseLines::Words(line);
    // The value is the second word; a missing word gives 0, and strtoul also gives 0 for text that
    // is not a number.
    value = words.size() > 1 ? static_cast<u32>(std::strtoul(words[1].c_str(), nullptr, 10)) : 0;
  }
  SetFrames(frames[0], frames[1], frames[2], frames[3]);
  // A short file just makes the loop below end at once.
  lines.Skip(3);
  while (lines.Next(line)) {
    if (!AseLines::Begins(line, "*GEOMOBJECT")) continue;
    // The count is checked before allocating the next object.
    if (m_Objects.size() >= kMaxObjects) return ImportFailure("too many objects (RcASE->Import)");
    auto object = std::make_unique<GemObject>();
    // A failed object aborts the import, but objects already added stay in m_Objects.
    if (!object->Import(lines)) return false;
    m_Objects.push_back(std::move(object));
  }
  return true;
}

bool RcASE::Import(FILE* file) {
  if (file == nullptr) return false;
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  return ImportText(text);
}

bool RcASE::Import(const std::string& path) {
  // An empty path passes null, so it fails the check below like a file that will not open.
  plat::sys::StdioFile in(path.empty() ? nullptr : plat::sys::OpenStdio(path, "rb"));
  if (!in) return ImportFailure("can not Import ASE File (RcASE->Import)");
  return Import(in.get());
}

// ---- The stored form

bool RcASE::Load(Tolm::ByteCursor& cursor) {
  char name[20];
  u32 frames[4] = {};
  u8 src = 1, dest = 1;
  u16 count = 0;
  cursor.Read(name, sizeof name);
  for (u32& value : frames) cursor.ReadU32(&value);
  cursor.ReadU8(&src);
  cursor.ReadU8(&dest);
  cursor.ReadU16(&count);
  // kMaxObjects also bounds the work of the loop below.
  if (cursor.Failed() || count > kMaxObjects) return false;
  std::vector<std::unique_ptr<GemObject>> objects;
  for (u16 i = 0; i < count; ++i) {
    auto object = std::make_unique<GemObject>();
    // Objects are built in a local vector, so a failed object leaves the current ones untouched.
    if (!object->Load(cursor)) return false;
    objects.push_back(std::move(object));
  }
  // The name is forced to end in NUL whatever the file holds.
  name[sizeof name - 1] = '\0';
  std::memcpy(m_szName, name, sizeof name);
  SetFrames(frames[0], frames[1], frames[2], frames[3]);
  m_bySrcBlend = src;
  m_byDestBlend = dest;
  m_Objects = std::move(objects);
  return true;
}

bool RcASE::Save(Tolm::ByteCursor& cursor) {
  cursor.Write(m_szName, sizeof m_szName);
  for (u32 value : {m_dwFirstFrame, m_dwLastFrame, m_dwFrameSpeed, m_dwTicksPerFrame}) cursor.WriteU32(value);
  cursor.WriteU8(m_bySrcBlend);
  cursor.WriteU8(m_byDestBlend);
  // Import and Load both cap the object count at kMaxObjects, which keeps it within u16.
  cursor.WriteU16(static_cast<u16>(m_Objects.size()));
  for (const auto& object : m_Objects) object->Save(cursor);
  return !cursor.Failed();
}

bool RcASE::Load(FILE* file) {
  if (file == nullptr) return false;
  std::vector<u8> bytes;
  u8 buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  Tolm::ByteCursor cursor(bytes.data(), bytes.size());
  return Load(cursor);
}

bool RcASE::Save(FILE* file) {
  if (file == nullptr) return false;
  std::vector<u8> bytes;
  Tolm::ByteCursor cursor(bytes);
  if (!Save(cursor)) return false;
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool RcASE::Load(const std::string& path) {
  if (path.empty()) return false;
  // The name is recorded before reading, so it is set even when loading fails.
  RecordName(path);
  std::vector<u8> bytes;
  if (!plat::sys::ReadWholeFile(path, &bytes)) return false;
  Tolm::ByteCursor cursor(bytes.data(), bytes.size());
  u32 kind = 0;
  cursor.ReadU32(&kind);  // the kind word is not examined
  return !cursor.Failed() && Load(cursor);
}

bool RcASE::Save(const std::string& path) {
  if (path.empty()) return false;
  // The path becomes the stored name, cut to fit m_szName by CopyName.
  Setname(path);
  std::vector<u8> bytes;
  Tolm::ByteCursor cursor(bytes);
  cursor.WriteU32(kFileKind);
  if (!Save(cursor)) return false;
  return plat::sys::WriteWholeFile(path, bytes.data(), bytes.size());
}

// ---- Running and drawing

void RcASE::Run(u16 red, u16 green, u16 blue, u16 alpha, u8 columns, u8 first, u8 last) {
  for (auto& object : m_Objects) {
    object->SetColor(red, green, blue, alpha);
    // The cell animation lasts the frame range, last frame minus first frame.
    object->SetTexAni(columns, first, last, m_dwLastFrame - m_dwFirstFrame, m_dwTicksPerFrame);
  }
}

void RcASE::Reset() {
  for (auto& object : m_Objects) object->Reset();
  m_dwTick = 0;
  m_dwLoopCount = 0;
}

bool RcASE::Update(float elapsed, void*) {
  if (m_bFinished) return false;
  m_fElapsed += elapsed;
  // The tick grows by m_dwTicksPerFrame per call, independent of elapsed time, and only exact
  // equality ends a pass: 160 ticks per frame and last frame 100 give end 16000, reached on the
  // 101st call; with zero ticks per frame every call takes the reset path.
  const u32 end = m_dwTicksPerFrame * m_dwLastFrame;
  for (auto& object : m_Objects) {
    if (m_dwTick == end) {
      object->Reset();
    } else {
      object->Update(m_dwTick, m_dwTicksPerFrame);
    }
  }
  if (m_dwTick == end) {
    m_dwTick = 0;
    m_fElapsed = 0.0f;
    // A loop limit of 0 loops without end.
    if (m_dwLoopLimit != 0 && ++m_dwLoopCount == m_dwLoopLimit) m_bFinished = true;
    // After a wrap the objects are posed at tick 0, and the tick then moves on to one frame.
    for (auto& object : m_Objects) object->Update(0, m_dwTicksPerFrame);
  }
  m_dwTick += m_dwTicksPerFrame;
  return true;
}

void RcASE::Render(float) {
  if (m_bFinished) return;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  using plat::gfx::RenderState;
  namespace blend = plat::gfx::blend;
  device->SetVertexFormat(CVtx3D::kFVF);
  device->SetRenderState(RenderState::kAlphaBlendEnable, 1);
  device->SetTransform(plat::gfx::TransformKind::kWorld, plat::gfx::Matrix::FromFloats(&m_mTransform.m[0][0]));
  // Blend value 1 selects additive blending and 0 standard alpha blending; any other value leaves
  // the device's current blend state.
  if (m_bySrcBlend == 1) device->SetRenderState(RenderState::kSrcBlend, blend::kOne);
  if (m_bySrcBlend == 0) device->SetRenderState(RenderState::kSrcBlend, blend::kSrcAlpha);
  if (m_byDestBlend == 1) device->SetRenderState(RenderState::kDestBlend, blend::kOne);
  if (m_byDestBlend == 0) device->SetRenderState(RenderState::kDestBlend, blend::kInvSrcAlpha);
  device->SetRenderState(RenderState::kZWriteEnable, 0);
  device->SetRenderState(RenderState::kCullMode, plat::gfx::cull::kNone);
  for (const auto& object : m_Objects) {
    if (RcTex* texture = object->GetTexture()) {
      // Objects without a texture clear the device texture so the previous object's one is not
      // reused.
      texture->Update(0u, nullptr);
    } else {
      device->SetTexture(nullptr);
    }
    const std::vector<CVtx3D>& vertices = object->GetVertices();
    if (vertices.size() >= 3) {
      // Vertices are drawn as whole triangles only; a remainder of one or two vertices is left
      // out.
      device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleList, static_cast<u32>(vertices.size() / 3),
                              vertices.data(), sizeof(CVtx3D));
    }
  }
  // The transform is reset after each draw, so a caller must set it again before every Render.
  m_mTransform.SetIdentity();
  device->SetTransform(plat::gfx::TransformKind::kWorld, plat::gfx::Matrix::Identity());
  device->SetRenderState(RenderState::kCullMode, plat::gfx::cull::kCcw);
  device->SetRenderState(RenderState::kZWriteEnable, 1);
  device->SetRenderState(RenderState::kSrcBlend, blend::kSrcAlpha);
  device->SetRenderState(RenderState::kDestBlend, blend::kInvSrcAlpha);
  device->SetRenderState(RenderState::kAlphaBlendEnable, 0);
}

// ---- Placing

void RcASE::SetOrigin(const Vec3D* v) {
  if (v == nullptr) return;
  m_vOrigin = *v;
  for (auto& object : m_Objects) object->SetOrigin(*v);
}

void RcASE::Move(const Vec3D& v, const std::string& name) {
  // Only the name "All" has an effect; any other name does nothing, here and in SetTexture and
  // SetColor.
  if (name != "All") return;
  for (auto& object : m_Objects) object->Move(v);
}

void RcASE::SetTexture(const std::string& texture, const std::string& name) {
  if (name != "All") return;
  for (auto& object : m_Objects) object->SetTexture(texture);
}

void RcASE::SetColor(u16 red, u16 green, u16 blue, u16 alpha, const std::string& name) {
  if (name != "All") return;
  for (auto& object : m_Objects) object->SetColor(red, green, blue, alpha);
}
