/*
 * Loads, saves, updates and draws a model made of one skin and one skeleton, both read from the
 * same stream. A load checks a tag and a version against the server environment, then reads the
 * skin and the bone data in that order; saving writes them back in the same order. Updates and
 * bounding-volume lookups go to the skeleton. Drawing needs the skeleton: the skin is drawn
 * against it before the skeleton's own draw.
 */
#include "RcMdl.h"

#include <cstring>

#include "Kernel.h"
#include "MMF.h"
#include "model/ModelIo.h"
#include "RcFactory.h"
#include "StrHelpers.h"
#include "SvrEnv.h"
#include "SvrLog.h"

namespace {
const RcRegistrar kRegisterMdl(RcType::kMdl, &MakeRc<RcMdl>);

void Report(const std::string& text) { Kernel::Error(1, SvrLog::GetInst(), text.c_str()); }
}  // namespace

RcMdl::RcMdl() : RcBase(RcType::kMdl) {}

RcMdl::~RcMdl() { Uninit(); }

void RcMdl::Init() {}

void RcMdl::Uninit() {
  m_pSkin.reset();
  m_pBone.reset();
}

void RcMdl::Reset() {
  Uninit();
  Init();
}

bool RcMdl::Load(const std::string& path) { return LoadMEMMF(path); }

bool RcMdl::Load(Tolm::ByteCursor& cursor) {
  // Uninit comes first so a failed load never keeps parts from an earlier load. A failure part-way
  // leaves m_pBone null, so Update and Render then do nothing.
  Uninit();
  char tag[sizeof kTag] = {};
  u8 version = 0;
  if (!cursor.Read(tag, sizeof tag) || std::memcmp(tag, kTag, sizeof kTag) != 0) {
    Report(Tolm::MakeFS("incorrect mdl file : %s", m_strName.c_str()));
    return false;
  }
  // The version must equal the server environment's exactly; any other value is refused.
  if (!Tolm::MMFLoad_u8(cursor, &version) || version != SvrEnv::GetInst()->m_byMdlVersion) {
    Report(Tolm::MakeFS("invalid mdl version : %s", m_strName.c_str()));
    return false;
  }
  // The parts report under the model's name: they have no file of their own.
  m_pSkin = std::make_unique<RcSkin>();
  m_pSkin->SetName(m_strName);
  m_pSkin->SetTexLoadFlag(m_bLoadTex);
  if (!m_pSkin->Load(cursor)) return false;
  m_pBone = std::make_unique<RcBone>();
  m_pBone->SetName(m_strName);
  return m_pBone->Load(cursor);
}

bool RcMdl::Save(Tolm::ByteCursor& cursor) {
  const u8 version = SvrEnv::GetInst()->m_byMdlVersion;
  if (!cursor.Write(kTag, sizeof kTag) || !Tolm::MMFSave_u8(cursor, &version)) return false;
  // An absent part is skipped, so the written stream holds only the parts that are present.
  if (m_pSkin != nullptr && !m_pSkin->Save(cursor)) return false;
  return m_pBone == nullptr || m_pBone->Save(cursor);
}

bool RcMdl::Save(std::FILE* file) {
  return Tolm::model_io::SaveToFile(file, [this](Tolm::ByteCursor& out) { return Save(out); });
}

void RcMdl::ImplicitCacheLoad() {
  if (m_pSkin != nullptr) m_pSkin->ImplicitCacheLoad();
}

bool RcMdl::Update(float elapsed, void* param) { return m_pBone != nullptr && m_pBone->Update(elapsed, param); }

bool RcMdl::Update(const Mat4x4* world, u16 frame) { return m_pBone != nullptr && m_pBone->Update(world, frame); }

void RcMdl::Render(float elapsed) {
  if (m_pBone == nullptr) return;
  if (m_pSkin != nullptr) m_pSkin->Render(m_pBone.get());
  m_pBone->Render(elapsed);
}

GeoBase3D* RcMdl::FindBV(const std::string& name) const {
  return m_pBone != nullptr ? m_pBone->FindBV(name) : nullptr;
}
