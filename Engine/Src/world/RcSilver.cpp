/*
 * Loads a land's object layer, in either SIL or NPM format. Load(FILE*) reads the whole file and
 * picks a reader by its two-byte mark. LoadSil reads typed records by kind, while LoadNpm converts
 * named objects through a conversion description. Both hand each object to Place, which creates
 * the entity, positions it, adds it to the quadtree and stores it in m_Objects by kind. Items live
 * in a separate list that callers fill through Insert and take back through Delete or DeleteItem.
 * Entities removed from the quadtree must also leave these lists, and the reverse.
 */
#include "RcSilver.h"

#include <algorithm>
#include <cmath>

#include "ElfFormat.h"
#include "EntBld.h"
#include "EntDesc.h"
#include "EntEffect.h"
#include "EntTree.h"
#include "Kernel.h"
#include "MgrRc.h"
#include "NumHelpers.h"
#include "PsrIni.h"
#include "QuadTree.h"
#include "RcFactory.h"
#include "StrHelpers.h"
#include "SvrLand.h"

namespace {

// Registers the factory for this resource type during static initialisation.
const RcRegistrar kRegisterSilver(RcType::kSilver, &MakeRc<RcSilver>);

// Object layers larger than this are not lands.
constexpr size_t kMaxFileSize = size_t{64} << 20;
// NPM positions lie this far off on both ground axes.
constexpr float kNpmShift = 900.0f;
// Radians in one degree.
constexpr float kDegree = 0.017453292f;
// A fence whose model faces the other way in NPM lands ("나무울타리 3" in the game's code page).
constexpr char kTurnedFence[] = "\xB3\xAA\xB9\xAB\xBF\xEF\xC5\xB8\xB8\xAE\x20\x33";
constexpr float kTurnedFenceY = 5.72468f;

std::unique_ptr<EntBase> MakeEntity(unsigned char kind) {
  switch (kind) {
    case RcSilver::kBld: return std::make_unique<EntBld>();
    case RcSilver::kMapObj: return std::make_unique<EntMapObj>();
    case RcSilver::kTree: return std::make_unique<EntTree>();
    case RcSilver::kGrass: return std::make_unique<EntGrass>();
    case RcSilver::kStaticEffect: return std::make_unique<EntStaticEffect>();
    // Item and other kinds are never created by the loaders.
    default: return nullptr;
  }
}

int KindOfClass(const std::string& name) {
  static const char* const kClasses[] = {"EntBld", "EntMapObj", "EntTree", "EntGrass"};
  // The position in this list is used as the kind number passed to MakeEntity.
  for (int k = 0; k < 4; ++k) {
    if (name == kClasses[k]) return k;
  }
  return -1;
}

bool ReadAll(FILE* file, std::vector<u8>* out) {
  u8 chunk[64 * 1024];
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, file);
    // Reads in 64 KiB chunks and refuses the file once the total would pass kMaxFileSize.
    if (out->size() + got > kMaxFileSize) return false;
    out->insert(out->end(), chunk, chunk + got);
    // A short read ends the loop; it succeeds unless the stream reports an error.
    if (got < sizeof chunk) return std::ferror(file) == 0;
  }
}

// Each raw step is two degrees, taken modulo 180 steps. A raw value of 45 gives 90 degrees, and
// 200 gives 40 degrees.
float NpmAngle(u8 raw) { return static_cast<float>((raw % 180) * 2) * kDegree; }

}  // namespace

RcSilver::RcSilver() : RcBase(RcType::kSilver) {}

RcSilver::~RcSilver() { Destroy(); }

void RcSilver::Destroy() {
  DeleteAll(kAll);
  m_Header = Tolm::sil::Header();
}

void RcSilver::Reset() { DeleteAll(kAll); }

bool RcSilver::Load(const std::string& path) { return LoadSTDIO(path); }

// A non-zero group field selects the small resource group; NPM lands always clear it.
std::string RcSilver::Group() const { return m_Header.group != 0 ? RcGroupName::kSmall : RcGroupName::kBig; }

bool RcSilver::Refuse(const char* why) {
  Kernel::Error(1, 1, Tolm::MakeFS("%s isn't SIL or NPM format (SvrLand->Load): %s", m_strName.c_str(), why).c_str());
  return false;
}

bool RcSilver::Load(FILE* file) {
  Reset();
  m_Header = Tolm::sil::Header();
  std::vector<u8> bytes;
  if (file == nullptr || !ReadAll(file, &bytes)) return Refuse("unreadable or too large");
  if (bytes.size() < 2) return Refuse("too short");
  PsrIni desc;
  const std::string descPath = SvrLand::GetInst()->GetDesc();
  if (!descPath.empty()) desc.Load(descPath);
  // The mark is the first two bytes, read little-endian.
  const u16 mark = static_cast<u16>(bytes[0] | (bytes[1] << 8));
  if (mark == Tolm::sil::kNpmMark) return LoadNpm(bytes, &desc);
  if (mark == Tolm::sil::kMark) return LoadSil(bytes, &desc);
  return Refuse("unknown mark");
}

bool RcSilver::LoadSil(const std::vector<u8>& bytes, PsrIni* desc) {
  Tolm::sil::Header header;
  if (!Tolm::sil::ReadHeader(bytes.data(), bytes.size(), &header)) return Refuse("short header");
  // Only versions 1 to 3 are read.
  if (header.version < 1 || header.version > 3) return Refuse("unknown version");
  // Version 1 stores no static effects, whatever its header says.
  if (header.version == 1) header.counts[kStaticEffect] = 0;
  // The number of kinds stored depends on the version.
  const unsigned kinds = Tolm::sil::KindsOf(header.version);
  size_t total = 0;
  for (unsigned k = 0; k < kinds; ++k) total += header.counts[k];
  // The counts must be backed by the file before anything is created.
  if (bytes.size() < Tolm::sil::kHeaderSize + total * Tolm::sil::RecordSize(header.version))
    return Refuse("the file ends before its records do");
  m_Header = header;
  _EntDesc record;
  record.strGroup = Group();
  record.pDesc = desc;
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  in.Skip(Tolm::sil::kHeaderSize);
  for (unsigned k = 0; k < kinds; ++k) {
    for (unsigned i = 0; i < header.counts[k]; ++i) {
      Tolm::sil::ObjectRecord r;
      if (!Tolm::sil::ReadRecord(in, header.version, &r)) return Refuse("short record");
      record.Type = r.type;
      record.SubType = r.subType;
      // Only version 3 records carry an ID, command and parameter. A record whose entity cannot be
      // created is dropped, and loading continues.
      Place(static_cast<unsigned char>(k), record, r.pos, &r.rot, header.version >= 3 ? &r : nullptr);
    }
  }
  if (header.version >= 3) MgrRc::GetInst()->EndCacheUpdate(Group());
  return true;
}

bool RcSilver::LoadNpm(const std::vector<u8>& bytes, PsrIni* desc) {
  namespace elf = Tolm::elf;
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  _Elf_Header grid;
  if (!elf::ReadHeader(in, &grid) || grid.byVersion != elf::kNpmVersion) return Refuse("not an NPM version 8 file");
  // The grid has wN by wN points, which are skipped. Then the three object counts must fit in what
  // remains.
  const size_t points = size_t{grid.wN} * grid.wN * elf::kNpmPointSize;
  const size_t objects = size_t{grid.wObjects[0]} + grid.wObjects[1] + grid.wObjects[2];
  if (!in.Skip(points) || in.Remaining() < objects * elf::kNpmObjectSize)
    return Refuse("the file ends before its objects do");
  m_Header.group = 0;
  PsrIni convert;
  convert.Load(kConvertDesc);
  _EntDesc record;
  record.strGroup = RcGroupName::kBig;
  record.pDesc = desc;
  for (size_t i = 0; i < objects; ++i) {
    u8 raw[elf::kNpmObjectSize];
    in.Read(raw, sizeof raw);
    // In each object record, the name fills the first 80 bytes, followed by three floats for the
    // position and one angle byte per axis at bytes 92 to 94.
    Tolm::ByteCursor at(raw + 80, 16);
    Vec3D pos;
    at.ReadF32(&pos.x);
    at.ReadF32(&pos.y);
    at.ReadF32(&pos.z);
    const std::string name = elf::NameOf(raw, 80);
    std::string cls;
    convert.GetValueString(cls, name, "Name");
    const int kind = KindOfClass(cls);
    if (kind < 0) {
      Kernel::WarningError(Tolm::MakeFS("[RcSilver] %s: no known class in %s", name.c_str(), kConvertDesc).c_str());
      continue;
    }
    // A section without numbers makes the kind's first description.
    int type = 0, subType = 0;
    convert.GetValueInt(type, name, "Type");
    convert.GetValueInt(subType, name, "SubType");
    record.Type = static_cast<u32>(type);
    record.SubType = static_cast<u32>(subType);
    const Vec3D turn(NpmAngle(raw[92]), NpmAngle(raw[93]), NpmAngle(raw[94]));
    // NPM angles turn the other way, so each angle is taken from a full turn.
    Vec3D rot(Tolm::kTwoPi - turn.x, Tolm::kTwoPi - turn.y, Tolm::kTwoPi - turn.z);
    // A probe is made for every kind, but only map objects use it.
    std::unique_ptr<EntBase> probe = MakeEntity(static_cast<unsigned char>(kind));
    const Vec3D placed(pos.x + kNpmShift, pos.y, pos.z + kNpmShift);
    if (kind == kMapObj) {
      // Decided after creation, by the description's name; Place repeats the creation.
      _EntDesc copy = record;
      if (probe->Create(&copy) && probe->GetName() == kTurnedFence) rot = Vec3D(turn.x, kTurnedFenceY - turn.y, turn.z);
    }
    // Trees are placed without a rotation.
    Place(static_cast<unsigned char>(kind), record, placed, kind == kTree ? nullptr : &rot, nullptr);
  }
  return true;
}

bool RcSilver::Place(unsigned char kind, const _EntDesc& record, const Vec3D& pos, const Vec3D* rot,
                     const Tolm::sil::ObjectRecord* extra) {
  std::unique_ptr<EntBase> entity = MakeEntity(kind);
  // Create receives a copy, so the shared record is never changed.
  _EntDesc copy = record;
  if (entity == nullptr || !entity->Create(&copy)) return false;
  if (extra != nullptr) {
    entity->SetID(extra->id);
    entity->SetCmd(extra->cmd);
    entity->SetParam(extra->param);
  }
  entity->SetPos(pos);
  if (rot != nullptr) entity->SetRot(*rot);
  // The entity is updated before it enters the quadtree, so its volumes are already at the new
  // position.
  entity->Update(0.0f, nullptr);
  QuadTree::GetInst()->Add(entity.get());
  m_Objects[kind].push_back(std::move(entity));
  return true;
}

void RcSilver::ImplicitCacheLoad() {
  for (List& list : m_Objects) {
    for (auto& entity : list) {
      // Each entity marks its resources as used, is updated again and is added to the quadtree
      // again; the group's cache update then ends.
      entity->ImplicitCacheLoad();
      entity->Update(0.0f, nullptr);
      QuadTree::GetInst()->Add(entity.get());
    }
  }
  MgrRc::GetInst()->EndCacheUpdate(Group());
}

RcSilver::List* RcSilver::ListOf(unsigned char kind) {
  if (kind < Tolm::sil::kKinds) return &m_Objects[kind];
  // Kinds below Tolm::sil::kKinds index m_Objects, kItem means the item list, and any other kind
  // gives null.
  return kind == kItem ? &m_Items : nullptr;
}

const RcSilver::List* RcSilver::ListOf(unsigned char kind) const {
  return const_cast<RcSilver*>(this)->ListOf(kind);
}

EntBase* RcSilver::Get(unsigned char kind, unsigned int index) const {
  const List* list = ListOf(kind);
  return list != nullptr && index < list->size() ? (*list)[index].get() : nullptr;
}

void RcSilver::Insert(unsigned char kind, EntBase* entity) {
  List* list = ListOf(kind);
  if (list == nullptr || entity == nullptr) return;
  // Only items are added to the quadtree here; other kinds are just stored.
  if (kind == kItem) QuadTree::GetInst()->Add(entity);
  list->push_back(std::unique_ptr<EntBase>(entity));
}

// Moves the entity out of the list and takes it out of the quadtree; the caller receives
// ownership.
std::unique_ptr<EntBase> RcSilver::Take(List* list, size_t index) {
  std::unique_ptr<EntBase> entity = std::move((*list)[index]);
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
  QuadTree::GetInst()->Remove(entity.get());
  return entity;
}

void RcSilver::Delete(EntBase* entity) {
  for (unsigned char kind : {kBld, kMapObj, kTree, kGrass, kStaticEffect, kItem}) {
    List* list = ListOf(kind);
    for (size_t i = 0; i < list->size(); ++i) {
      if ((*list)[i].get() != entity) continue;
      std::unique_ptr<EntBase> taken = Take(list, i);
      // Items go back to the caller without being destroyed, while entities of other kinds are
      // destroyed here. Only the first match is removed.
      if (kind == kItem) (void)taken.release();  // back to the caller
      return;
    }
  }
}

EntBase* RcSilver::DeleteItem(unsigned short a, unsigned short b, float x, float z) {
  for (size_t i = 0; i < m_Items.size(); ++i) {
    EntBase* item = m_Items[i].get();
    const Vec3D pos = item->GetPos();
    // Matches subtype a, type b, and exact x and z positions. The first match is handed back to
    // the caller.
    if (item->GetSubType() == a && item->GetType() == b && pos.x == x && pos.z == z) return Take(&m_Items, i).release();
  }
  return nullptr;
}

EntBase* RcSilver::DeleteItem(unsigned int id) {
  for (size_t i = 0; i < m_Items.size(); ++i) {
    if (m_Items[i]->GetID() == id) return Take(&m_Items, i).release();
  }
  return nullptr;
}

void RcSilver::ClrItem() {
  // Items leave the quadtree before they are destroyed.
  for (auto& item : m_Items) QuadTree::GetInst()->Remove(item.get());
  m_Items.clear();
}

void RcSilver::DeleteAll(unsigned char kind) {
  if (kind == kAll) {
    for (List& list : m_Objects) list.clear();
    m_Items.clear();
    return;
  }
  // An entity still listed in the quadtree takes itself out when deleted.
  if (List* list = ListOf(kind)) list->clear();
}

int RcSilver::Get_Num(unsigned char kind) const {
  const List* list = ListOf(kind);
  return list != nullptr ? static_cast<int>(list->size()) : 0;
}

unsigned char RcSilver::Get_Type(EntBase* entity) const {
  if (entity == nullptr) return 0xFF;
  // Matches by name rather than by pointer, so it returns the first kind that holds any entity of
  // the same name, or 0xFF if none does.
  const std::string name = entity->GetName();
  for (unsigned char kind : {kBld, kMapObj, kTree, kGrass, kStaticEffect, kItem}) {
    for (const auto& listed : *ListOf(kind)) {
      if (listed->GetName() == name) return kind;
    }
  }
  return 0xFF;
}

void RcSilver::MoveAll(float dx, float dz) {
  for (List& list : m_Objects) {
    for (auto& entity : list) {
      // Only loaded objects move on the ground plane; items stay where they are.
      entity->AddPos(dx, 0.0f, dz);
      entity->Update(0.0f, nullptr);
    }
  }
}
