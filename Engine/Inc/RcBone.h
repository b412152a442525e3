#pragma once
// Skeletons (resource type BONE): a tree of bones, one key track each, a
// frame count, and named bounding volumes that move with the skeleton. The
// owner poses it for one frame and one placement before a skin is drawn
// with it; every bone then holds its current transform.
//
// A stored skeleton is refused (with a warning) unless it can be posed:
// frames and bones at least 1, bone 0 the root, every parent before its
// child, no parent given more children than it declared, no bone declaring
// more children than the later bones can be, nothing cut short.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AniDesc.h"
#include "AniKey.h"
#include "GeoGroup3D.h"
#include "Mat4x4.h"
#include "RcBase.h"
#include "TolmTypes.h"

class Bone {
 public:
  Bone() = default;
  Bone(const Bone&) = delete;
  Bone& operator=(const Bone&) = delete;
  virtual ~Bone();

  // Sets the key count of the track and empties the name.
  void Init(unsigned frames);
  // One bone record; `bones` is the skeleton's array, `index` this bone's
  // place in it, `room` the most children the bones after it can still
  // give it. False, with the fault, when the record is cut short, declares
  // more children than `room`, or names a parent that is not an earlier
  // bone with room for another child.
  bool Load(Tolm::ByteCursor& cursor, Bone* bones, size_t index, size_t room, std::string* fault);
  bool Save(Tolm::ByteCursor& cursor) const;
  bool Save(std::FILE* file) const;
  // Poses this bone and its subtree for the frame under the world matrix
  // (used for a bone without parent). Always true.
  bool Update(const Mat4x4* world, unsigned frame);

  const Mat4x4* GetTM() const { return &m_mTM; }
  // The first bone of this subtree with exactly that name, depth first in child order.
  Bone* Find(const std::string& name);
  bool HasParent() const { return m_pParent != nullptr; }
  void Uninit();

  const std::string& GetName() const { return m_strName; }
  s16 GetParentIndex() const { return m_nParent; }
  u16 GetChildCount() const { return static_cast<u16>(m_Children.size()); }
  u16 GetChildCapacity() const { return m_wCapacity; }
  AniKey& GetKey() { return m_Key; }
  const AniKey& GetKey() const { return m_Key; }

 private:
  std::string m_strName;
  Mat4x4 m_mTM;
  Bone* m_pParent = nullptr;
  std::vector<Bone*> m_Children;  // the bones belong to the skeleton
  s16 m_nParent = -1;
  u16 m_wCapacity = 0;
  AniKey m_Key;
};

class RcBone : public RcBase {
 public:
  RcBone();
  ~RcBone() override;

  void Reset() override;
  // Poses from an AniDesc; false for a skeleton that holds nothing to pose.
  bool Update(float elapsed, void* param) override;
  // Draws the bounding volumes when [RcMDL] ShowBV is on.
  void Render(float elapsed) override;
  using RcBase::Load;
  using RcBase::Save;
  bool Load(Tolm::ByteCursor& cursor) override;
  bool Load(const std::string& path) override;
  bool Save(std::FILE* file) override;
  bool Save(Tolm::ByteCursor& cursor) override;

  void Init();
  void Uninit();
  // Poses the root under the matrix for the frame (wrapped by the frame
  // count); the volumes and the current frame stay.
  bool Update(const Mat4x4* world, unsigned frame);
  unsigned SetSafeFrame(unsigned frame);
  unsigned GetAniFrame() const { return m_dwFrames; }
  unsigned GetCurFrame() const { return m_dwCurFrame; }
  unsigned __NextFrame();
  // Null for a skeleton without bones.
  Mat4x4* GetRootLocalTM();
  Bone* FindBone(const std::string& name);
  s16 FindBoneIndex(const std::string& name) const;
  // Null for an index not below the bone count (link files name bones by number).
  Bone* GetBone(u16 index);
  const Bone* GetBone(u16 index) const;
  u16 GetBoneCount() const { return m_wBoneCount; }
  GeoBase3D* FindBV(u16 index) const { return m_BVs.Find(index); }
  GeoBase3D* FindBV(const std::string& name) const { return m_BVs.Find(name); }
  GeoGroup3D& GetBVs() { return m_BVs; }

 private:
  bool Refuse(const std::string& fault);

  std::unique_ptr<Bone[]> m_Bones;
  u16 m_wBoneCount = 0;
  u32 m_dwFrames = 0;
  u32 m_dwCurFrame = 0;
  GeoGroup3D m_BVs;
};
