#pragma once
// The terrain object layer (resource type SILVER): loading it creates the
// land's buildings, map objects, trees, grass and static effects from a SIL
// file or the object part of an NPM file, puts each into the quadtree and
// keeps it in the list of its kind. A sixth list holds the ground items the
// play logic lays on the land.
//
// Ownership: the layer owns every listed entity, ground items included, and
// deletes them when it is reset or deleted with the land. A ground item
// passes back to the caller only when taken out (Delete, DeleteItem); the
// caller must not keep a pointer to an item it has handed to the layer.
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RcBase.h"
#include "SilFormat.h"

class EntBase;
class PsrIni;

class RcSilver : public RcBase {
 public:
  static constexpr unsigned char kBld = 0, kMapObj = 1, kTree = 2, kGrass = 3, kStaticEffect = 4;
  static constexpr unsigned char kItem = 16;
  static constexpr unsigned char kAll = 255;
  static constexpr char kConvertDesc[] = "/Rc/ConvertDesc.ini";

  RcSilver();
  ~RcSilver() override;

  bool Create(void*) override { return true; }
  void Destroy() override;
  void Reset() override;
  using RcBase::Load;
  using RcBase::Save;
  bool Load(FILE* file) override;
  bool Load(const std::string& path) override;
  // A layer is written by the tools, never saved back: answering success
  // here would replace the file with nothing.
  bool Save(FILE*) override { return false; }
  void ImplicitCacheLoad() override;

  EntBase* Get(unsigned char kind, unsigned int index) const;
  // Takes ownership of an entity of the layer's kinds or a ground item (which
  // also goes into the quadtree); another kind does nothing and the entity
  // stays the caller's.
  void Insert(unsigned char kind, EntBase* entity);
  // Terrain objects are destroyed; a ground item passes back to the caller.
  void Delete(EntBase* entity);
  EntBase* DeleteItem(unsigned short a, unsigned short b, float x, float z);
  EntBase* DeleteItem(unsigned int id);
  void ClrItem();
  // Kinds 0-4 destroy; 16 hands the ground items' ownership nowhere, so it
  // destroys them too; 255 destroys everything.
  void DeleteAll(unsigned char kind);
  int Get_Num(unsigned char kind) const;
  unsigned char Get_Type(EntBase* entity) const;
  void MoveAll(float dx, float dz);

  const Tolm::sil::Header& GetHeader() const { return m_Header; }
  // The group of the layer's models and of the cache update it ends.
  std::string Group() const;

 private:
  using List = std::vector<std::unique_ptr<EntBase>>;
  List* ListOf(unsigned char kind);
  const List* ListOf(unsigned char kind) const;
  bool LoadSil(const std::vector<u8>& bytes, PsrIni* desc);
  bool LoadNpm(const std::vector<u8>& bytes, PsrIni* desc);
  // Creates, places and lists one entity; false (nothing kept) when its description refuses it.
  bool Place(unsigned char kind, const struct _EntDesc& record, const Vec3D& pos, const Vec3D* rot,
             const Tolm::sil::ObjectRecord* extra);
  std::unique_ptr<EntBase> Take(List* list, size_t index);
  bool Refuse(const char* why);

  Tolm::sil::Header m_Header;
  std::array<List, Tolm::sil::kKinds> m_Objects;
  List m_Items;
};
