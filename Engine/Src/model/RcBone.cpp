/*
 * Loads, saves and poses a skeleton resource. The stream holds a frame count and a bone count,
 * then each bone's name, parent index, declared child count and key track, then the bounding
 * volumes. Bones live in one array with bone 0 as the root, and parent pointers and child lists
 * link them into a tree. Update walks the tree from the root, so each bone's matrix is its local
 * matrix at the frame times its parent's. Any load refusal warns, empties the resource and returns
 * false.
 */
#include "RcBone.h"

#include <algorithm>
#include <new>

#include "Kernel.h"
#include "MMF.h"
#include "model/ModelIo.h"
#include "RcFactory.h"
#include "StrHelpers.h"
#include "SvrEnv.h"
#include "SvrLog.h"

namespace {
// Registers RcBone with the resource factory when the program's statics are initialised.
const RcRegistrar kRegisterBone(RcType::kBone, &MakeRc<RcBone>);
}  // namespace

Bone::~Bone() = default;

void Bone::Init(unsigned frames) {
  m_Key.Init(frames);
  m_strName.clear();
}

void Bone::Uninit() {
  m_Children.clear();
  m_Children.shrink_to_fit();
}

bool Bone::Load(Tolm::ByteCursor& cursor, Bone* bones, size_t index, size_t room, std::string* fault) {
  s16 parent = -1;
  u16 capacity = 0;
  if (!Tolm::model_io::ReadName(cursor, &m_strName) || !Tolm::MMFLoad_s16(cursor, &parent) ||
      !Tolm::MMFLoad_u16(cursor, &capacity)) {
    *fault = "skeleton cut short";
    return false;
  }
  // Parents come before their children: this keeps the tree free of cycles
  // and every parent's children array ready before a child joins it.
  if (index == 0 && parent >= 0) {
    *fault = "first bone is not the root";
    return false;
  }
  if (parent >= 0 && static_cast<size_t>(parent) >= index) {
    *fault = Tolm::MakeFS("bone %u names parent %d, not an earlier bone", static_cast<unsigned>(index), parent);
    return false;
  }
  // Checked before reserving: a larger claim would reserve memory for
  // children that cannot exist.
  if (capacity > room) {
    *fault = Tolm::MakeFS("bone %u declares %u children, room for %u", static_cast<unsigned>(index),
                          static_cast<unsigned>(capacity), static_cast<unsigned>(room));
    return false;
  }
  // Every negative parent is stored as -1.
  m_nParent = parent < 0 ? s16{-1} : parent;
  m_wCapacity = capacity;
  m_Children.reserve(capacity);
  if (parent >= 0) {
    Bone& up = bones[parent];
    // Children beyond the declared count are refused, so no child list grows past what room
    // allowed.
    if (up.m_Children.size() >= up.m_wCapacity) {
      *fault = Tolm::MakeFS("bone %d has more children than it declares", parent);
      return false;
    }
    m_pParent = &up;
    up.m_Children.push_back(this);
  }
  if (!m_Key.Load(cursor)) {
    *fault = "key track cut short";
    return false;
  }
  return true;
}

bool Bone::Save(Tolm::ByteCursor& cursor) const {
  // The count written is the number of children actually linked, not the capacity read in.
  const u16 children = GetChildCount();
  return Tolm::model_io::WriteName(cursor, m_strName) && Tolm::MMFSave_s16(cursor, &m_nParent) &&
         Tolm::MMFSave_u16(cursor, &children) && m_Key.Save(cursor);
}

bool Bone::Save(std::FILE* file) const {
  return Tolm::model_io::SaveToFile(file, [this](Tolm::ByteCursor& out) { return Save(out); });
}

bool Bone::Update(const Mat4x4* world, unsigned frame) {
  // Depth first without recursion: a long chain of bones cannot exhaust the stack.
  std::vector<Bone*> pending{this};
  while (!pending.empty()) {
    Bone* bone = pending.back();
    pending.pop_back();
    // The root takes world. Every other bone's parent was handled before the bone was pushed, so
    // the parent's matrix is already current.
    const Mat4x4& parent = bone->m_pParent != nullptr ? bone->m_pParent->m_mTM : *world;
    bone->m_mTM = bone->m_Key.LocalAt(frame) * parent;
    // Children are pushed in reverse so the first child is popped first. This keeps file order:
    // root, then its first child's whole subtree, then the next.
    for (auto it = bone->m_Children.rbegin(); it != bone->m_Children.rend(); ++it) pending.push_back(*it);
  }
  return true;
}

Bone* Bone::Find(const std::string& name) {
  std::vector<Bone*> pending{this};
  while (!pending.empty()) {
    Bone* bone = pending.back();
    pending.pop_back();
    // This is a pre-order search, so with duplicate names the first bone in that order wins.
    if (bone->m_strName == name) return bone;
    for (auto it = bone->m_Children.rbegin(); it != bone->m_Children.rend(); ++it) pending.push_back(*it);
  }
  return nullptr;
}

RcBone::RcBone() : RcBase(RcType::kBone) {}

RcBone::~RcBone() { Uninit(); }

void RcBone::Init() {
  m_dwFrames = 0;
  m_dwCurFrame = 0;
  m_wBoneCount = 0;
}

void RcBone::Uninit() {
  m_Bones.reset();
  m_wBoneCount = 0;
  m_dwFrames = 0;
  m_dwCurFrame = 0;
  m_BVs.RemoveAll();
}

void RcBone::Reset() {
  Uninit();
  Init();
}

bool RcBone::Refuse(const std::string& fault) {
  Tolm::model_io::Refuse(Tolm::MakeFS("invalid skeleton (%s)", fault.c_str()).c_str(), m_strName);
  Uninit();
  return false;
}

bool RcBone::Load(const std::string& path) { return LoadMEMMF(path); }

bool RcBone::Load(Tolm::ByteCursor& cursor) {
  // The resource is emptied first, so every refusal below leaves no half-loaded skeleton.
  Uninit();
  u16 frames = 0;
  u16 count = 0;
  if (!Tolm::MMFLoad_u16(cursor, &frames) || !Tolm::MMFLoad_u16(cursor, &count)) {
    return Refuse("skeleton cut short");
  }
  // A frame cannot be wrapped by 0, and a skeleton without bones has no root.
  if (frames == 0) return Refuse("no frames");
  if (count == 0) return Refuse("no bones");
  // The 24 bytes are the name field, parent and child count, and no bone is smaller than that plus
  // a static key record. The check therefore bounds the allocation by the bytes present.
  constexpr size_t kSmallestBone = 24 + AniKey::kStaticRecordSize;
  if (!Tolm::model_io::Fits(cursor, count, kSmallestBone)) return Refuse("skeleton cut short");
  m_Bones.reset(new (std::nothrow) Bone[count]);
  if (m_Bones == nullptr) {
    Kernel::Error(1, SvrLog::GetInst(), Tolm::MakeFS("Memory allocation failure. (%s)", m_strName.c_str()).c_str());
    return false;
  }
  m_wBoneCount = count;
  m_dwFrames = frames;
  // Every bone but the root is the child of one earlier bone, so the
  // declared children are at most the bones after the declaring one, and
  // all declarations together at most the bones but the root.
  size_t declared = 0;
  for (size_t i = 0; i < count; ++i) {
    std::string fault;
    m_Bones[i].Init(frames);
    // For example, with 4 bones bone 0 may declare up to 3 children; if it declares 2, bone 1 may
    // declare min(2, 3 - 2) = 1.
    const size_t room = std::min<size_t>(count - i - 1, count - 1 - declared);
    if (!m_Bones[i].Load(cursor, m_Bones.get(), i, room, &fault)) return Refuse(fault);
    declared += m_Bones[i].GetChildCapacity();
  }
  if (!m_BVs.Load(cursor)) return Refuse("bounding volumes cut short");
  AniDesc rest;
  // Computes the bone matrices once with a default AniDesc, so the skeleton has a pose straight
  // after loading. That Update's result becomes Load's result.
  return Update(0.0f, &rest);
}

bool RcBone::Save(Tolm::ByteCursor& cursor) {
  // Load fills m_dwFrames from a 16-bit field, so the cast keeps a loaded value.
  const u16 frames = static_cast<u16>(m_dwFrames);
  bool ok = Tolm::MMFSave_u16(cursor, &frames) && Tolm::MMFSave_u16(cursor, &m_wBoneCount);
  for (u16 i = 0; ok && i < m_wBoneCount; ++i) ok = m_Bones[i].Save(cursor);
  return ok && m_BVs.Save(cursor);
}

bool RcBone::Save(std::FILE* file) {
  return Tolm::model_io::SaveToFile(file, [this](Tolm::ByteCursor& out) { return Save(out); });
}

unsigned RcBone::SetSafeFrame(unsigned frame) {
  // Wraps the frame: with 10 frames, 23 becomes 3, and with no frames it is 0.
  m_dwCurFrame = m_dwFrames != 0 ? frame % m_dwFrames : 0;
  return m_dwCurFrame;
}

unsigned RcBone::__NextFrame() { return SetSafeFrame(m_dwCurFrame + 1); }

bool RcBone::Update(float, void* param) {
  if (m_wBoneCount == 0 || m_dwFrames == 0 || param == nullptr) return false;
  const AniDesc* desc = static_cast<const AniDesc*>(param);
  const unsigned frame = SetSafeFrame(desc->dwFrame);
  Mat4x4 root;
  // A given world matrix is used as is. Otherwise the root is built as rotation then translation
  // from vRot and vPos, and only this path moves the bounding volumes.
  if (desc->pWorld != nullptr) {
    root = *desc->pWorld;
  } else {
    m_BVs.SetPos(desc->vPos);
    m_BVs.SetRot(desc->vRot);
    root.SetRot(desc->vRot);
    root.AddTranslate(desc->vPos);
  }
  return m_Bones[0].Update(&root, frame);
}

bool RcBone::Update(const Mat4x4* world, unsigned frame) {
  if (m_wBoneCount == 0 || world == nullptr) return false;
  return m_Bones[0].Update(world, frame);
}

void RcBone::Render(float elapsed) {
  if (SvrEnv::GetInst()->m_bShowBV) m_BVs.Render(elapsed);
}

Mat4x4* RcBone::GetRootLocalTM() { return m_wBoneCount != 0 ? m_Bones[0].GetKey().GetLocalMat() : nullptr; }

Bone* RcBone::FindBone(const std::string& name) { return m_wBoneCount != 0 ? m_Bones[0].Find(name) : nullptr; }

s16 RcBone::FindBoneIndex(const std::string& name) const {
  // The second bound keeps every returned index within s16.
  for (u16 i = 0; i < m_wBoneCount && i < 0x8000; ++i) {
    if (m_Bones[i].GetName() == name) return static_cast<s16>(i);
  }
  return -1;
}

Bone* RcBone::GetBone(u16 index) { return index < m_wBoneCount ? &m_Bones[index] : nullptr; }

const Bone* RcBone::GetBone(u16 index) const { return index < m_wBoneCount ? &m_Bones[index] : nullptr; }
