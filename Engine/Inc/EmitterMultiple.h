#pragma once
// The emitter group: point, streak and sprite emitters and ASE models, each
// child file named in the group's file, played on a timeline of frames in
// which every child has a window.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "EmitterPoint.h"
#include "EmitterSprite.h"
#include "IEntity.h"
#include "Mat4x4.h"
#include "RcASE.h"

class EmitterMultiple : public IEntity {
 public:
  static constexpr u32 kMaxEntries = 20;
  // Children a file may name per kind.
  static constexpr u32 kMaxChildren = 256;

  EmitterMultiple();
  virtual ~EmitterMultiple();
  EmitterMultiple(const EmitterMultiple&) = delete;
  EmitterMultiple& operator=(const EmitterMultiple&) = delete;

  bool Create(void* name) override;
  void Destroy() override;
  void Reset() override;
  // One frame of the timeline; false once every pass has run.
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  virtual void Setname(const std::string& name);
  virtual char* Getname() { return m_szName; }

  // The group owns the child from then on.
  void AddEmitter(EmitterPoint* child);
  void AddEmitter(EmitterStreak* child);
  void AddEmitter(EmitterSprite* child);
  void AddEmitter(RcASE* child);
  // A timeline entry for the child from frame start to end (inclusive);
  // false, and nothing added, when the timeline is full.
  bool AddEmitterStack(EmitterPoint* child, unsigned start, unsigned end);
  bool AddEmitterStack(EmitterStreak* child, unsigned start, unsigned end);
  bool AddEmitterStack(EmitterSprite* child, unsigned start, unsigned end);
  bool AddEmitterStack(RcASE* child, unsigned start, unsigned end);

  void SetRepeat(unsigned repeat) { m_dwRepeat = repeat; }
  unsigned GetRepeat() const { return m_dwRepeat; }
  void SetPassLength(unsigned frames) { m_dwPassLength = frames; }
  unsigned GetPassLength() const { return m_dwPassLength; }
  void SetTransform(const Mat4x4* m) { m_mTransform = *m; }
  Vec3D GetOrigin() const { return m_vOrigin; }
  // Emitters start their births from v; ASE models are placed at v (their
  // base shape moved by v, however often this is called).
  void SetOrigin(const Vec3D* v);
  // The group file; the children's own files are not written.
  bool Save(const char* path);
  bool Load(const char* path);
  // After the kind word, which the caller has read. The stream stays open.
  bool Load(FILE* file);

  unsigned GetFrame() const { return m_dwFrame; }
  unsigned GetPass() const { return m_dwPass; }
  u32 GetEntryCount() const { return m_dwEntryCount; }
  const std::vector<std::unique_ptr<EmitterPoint>>& GetPoints() const { return m_Points; }
  const std::vector<std::unique_ptr<EmitterStreak>>& GetStreaks() const { return m_Streaks; }
  const std::vector<std::unique_ptr<EmitterSprite>>& GetSprites() const { return m_Sprites; }
  const std::vector<std::unique_ptr<RcASE>>& GetAses() const { return m_Ases; }

 private:
  bool AddEntry(u32 kind, unsigned start, unsigned end);
  // The child the entry drives: the n-th of its kind for the n-th entry of it.
  EmitterBase* EmitterOf(u32 entry) const;
  RcASE* AseOf(u32 entry) const;

  char m_szName[30] = {};
  std::vector<std::unique_ptr<EmitterPoint>> m_Points;
  std::vector<std::unique_ptr<EmitterStreak>> m_Streaks;
  std::vector<std::unique_ptr<EmitterSprite>> m_Sprites;
  std::vector<std::unique_ptr<RcASE>> m_Ases;
  u32 m_dwEntryKind[kMaxEntries] = {};
  u32 m_dwEntryStart[kMaxEntries] = {};
  u32 m_dwEntryEnd[kMaxEntries] = {};
  u32 m_dwPassLength = 0;
  u32 m_dwFrame = 0;
  u32 m_dwKind = 255;
  u32 m_dwEntryCount = 0;
  u32 m_dwReserved = 0;
  u32 m_dwRepeat = 1;
  u32 m_dwPass = 1;
  Vec3D m_vOrigin;
  Mat4x4 m_mTransform;
};
