#pragma once
// Base of every resource: an object loaded from one file and known by that
// file's engine path ("/Rc/Mdl/default.jpg"). Fixes the resource type
// numbers, the shared loaders (stdio and copy-on-write mapped view), and the
// default save and reload.
#include <cstdio>
#include <string>

#include "ByteCursor.h"
#include "IEntity.h"
#include "TolmTypes.h"

namespace plat::sys {
class MappedFile;
}

class RcGroup;

// Resource type numbers, as description files name them through StrToRcType.
namespace RcType {
inline constexpr u16 kNone = 0;
inline constexpr u16 kTex = 1;
inline constexpr u16 kMdl = 2;
inline constexpr u16 kSkin = 3;
inline constexpr u16 kBone = 4;
inline constexpr u16 kVB = 5;  // made and filled by their owners, never by type
inline constexpr u16 kLink = 6;
inline constexpr u16 kWav = 7;
inline constexpr u16 kEtx = 8;
inline constexpr u16 kTre = 9;
inline constexpr u16 kDll = 10;
inline constexpr u16 kIni = 11;
inline constexpr u16 kRd = 12;
inline constexpr u16 kElf = 13;
inline constexpr u16 kSilver = 14;
inline constexpr u16 kEffect = 15;
inline constexpr u16 kAse = 16;
inline constexpr u16 kLast = kAse;
}  // namespace RcType

class RcBase : public IEntity {
 public:
  RcBase() = default;
  // Copies every field; the copy belongs to no group.
  RcBase(const RcBase&) = default;
  // Copies every field but the group this resource belongs to.
  RcBase& operator=(const RcBase& other);

  // Stores the name only; directory and file name stay.
  void SetName(const std::string& name) override;
  std::string GetName() const override;
  // Exact, case-sensitive comparison with the name.
  bool CheckName(const std::string& name) const override;
  virtual ~RcBase();

  // The inner readers the shared loaders call; false by default.
  virtual bool Load(FILE* file);
  // Reads from the cursor's position on and leaves the cursor past what it read.
  virtual bool Load(Tolm::ByteCursor& cursor);
  // The one way a group loads a resource: records name, directory and file
  // name, reads the file, answers whether the resource is usable. False by default.
  virtual bool Load(const std::string& path);
  virtual bool Save(FILE* file);
  virtual bool Save(Tolm::ByteCursor& cursor);
  // Writes through Save(FILE*) into the file: the resource's own file with an
  // empty path, otherwise the engine path given. The target is replaced only
  // when Save(FILE*) succeeds, so a class that cannot save leaves it untouched.
  virtual bool Save(const std::string& path);
  // Reset, then Load of the same name (kept even when Reset clears it).
  virtual bool Reload();
  // Called when a group hands out a resource it already holds; resources that
  // depend on others request them again so a cache update marks them used.
  virtual void ImplicitCacheLoad();

  u16 GetType() const { return m_wType; }
  std::string GetFileName() const { return m_strFileName; }
  std::string GetPathName() const { return m_strPath; }
  void Used(bool used) { m_bUsed = used; }
  // Answers the used mark and clears it.
  bool IsUsed();

  // The shared loaders: record the name, open the file below the base
  // directory (the working directory stays) and read it through Load(FILE*)
  // or Load(ByteCursor&). LoadMEMMF warns about files it cannot open or map.
  bool LoadSTDIO(const std::string& path);
  bool LoadMEMMF(const std::string& path);

  // A new empty resource of the class registered for the type; null for
  // NONE, VB, unknown numbers and classes not in the engine. The caller owns it.
  static RcBase* NewRc(unsigned short type);
  // The type number of a description keyword ("TEX", "MDL", ...; exact case); -1 otherwise.
  static int StrToRcType(const std::string& word);

 protected:
  explicit RcBase(u16 type) : m_wType(type) {}
  // Name, directory and file name from an engine path.
  void RecordName(const std::string& path);
  // Empties the name (directory and file name stay).
  void ClearName() { Rename(std::string()); }

  u16 m_wType = RcType::kNone;
  std::string m_strName;
  std::string m_strPath;      // directory part of the name
  std::string m_strFileName;  // file part of the name
  bool m_bUsed = false;
  // The view while a mapped load runs; null otherwise. Not owned.
  const plat::sys::MappedFile* m_pMappedFile = nullptr;

 private:
  friend class RcGroup;
  // Every change of the name goes through here, so that the group holding
  // the resource finds it under its new name.
  void Rename(const std::string& name);

  // The group that holds the resource, set and cleared by the group; a copy
  // starts in none and an assignment keeps its own.
  struct GroupLink {
    RcGroup* group = nullptr;
    GroupLink() = default;
    GroupLink(const GroupLink&) {}
    GroupLink& operator=(const GroupLink&) { return *this; }
  };
  GroupLink m_Group;
};
