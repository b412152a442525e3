/*
 * Groups point, streak, sprite and ASE children into one effect that plays on a frame schedule.
 * Each child is owned by a vector of its own kind. Separate fixed arrays of kind, start frame and
 * end frame form the entries, and an entry finds its child by counting earlier entries of the same
 * kind, so children must be added in the same order as their entries; AddEmitterStack keeps the
 * two in step. Update advances a frame counter, runs each entry whose window holds the frame, and
 * starts a new pass after the pass length. Save and Load write and read the group file, and each
 * child loads from its own file by name.
 */
#include "EmitterMultiple.h"

#include <cstring>

#include "EffectFile.h"
#include "Kernel.h"
#include "platform/sys/file.h"

using Tolm::effect_file::Reader;
using Tolm::effect_file::Writer;

namespace {

// Takes ownership of a non-null pointer and ignores null, so an entry can end up without a child;
// Nth then returns null for it.
template <class Child>
void AppendOwned(std::vector<std::unique_ptr<Child>>& list, Child* child) {
  if (child != nullptr) list.emplace_back(child);
}

// Reads a count and that many names; false for a count beyond the bound.
bool ReadNames(Reader& in, std::vector<std::string>* names) {
  u32 count = 0;
  // The count is checked before any name is read, so a corrupt count fails at once instead of
  // reading a huge list.
  if (!in.U32(&count) || count > EmitterMultiple::kMaxChildren) return false;
  for (u32 i = 0; i < count; ++i) {
    char name[Tolm::effect_file::kNameSize];
    if (!in.Name(name)) return false;
    names->emplace_back(name);
  }
  return true;
}

template <class Child>
void WriteNames(Writer& out, const std::vector<std::unique_ptr<Child>>& list) {
  // Writes a count, then one name per child, in the layout ReadNames expects.
  out.U32(static_cast<u32>(list.size()));
  for (const auto& child : list) out.Name(child->Getname());
}

template <class Emitter>
void LoadEmitters(const std::vector<std::string>& names, std::vector<std::unique_ptr<Emitter>>& list) {
  for (const std::string& name : names) {
    auto child = std::make_unique<Emitter>();
    child->Setname(name);  // a child that cannot be read stays empty, under its file's name
    // The result of Load is not checked and the child is kept either way, so child positions stay
    // in step with the saved entry tables.
    child->Load(name.c_str());
    list.push_back(std::move(child));
  }
}
}  // namespace

EmitterMultiple::EmitterMultiple() = default;

EmitterMultiple::~EmitterMultiple() { EmitterMultiple::Destroy(); }

bool EmitterMultiple::Create(void* name) {
  // A null name gives an empty name.
  Tolm::effect_file::CopyName(m_szName, sizeof m_szName, name ? static_cast<const char*>(name) : "");
  return true;
}

void EmitterMultiple::Setname(const std::string& name) {
  Tolm::effect_file::CopyName(m_szName, sizeof m_szName, name.c_str());
}

void EmitterMultiple::Destroy() {
  // Deletes the owned children through their unique_ptrs; the entry tables and counters are left
  // unchanged.
  m_Points.clear();
  m_Streaks.clear();
  m_Sprites.clear();
  m_Ases.clear();
}

void EmitterMultiple::Reset() {
  // Restarts the schedule at frame 0 of pass 1 and resets every child.
  m_dwFrame = 0;
  m_dwPass = 1;
  for (auto& c : m_Points) c->Reset();
  for (auto& c : m_Streaks) c->Reset();
  for (auto& c : m_Sprites) c->Reset();
  for (auto& c : m_Ases) c->Reset();
}

void EmitterMultiple::AddEmitter(EmitterPoint* child) { AppendOwned(m_Points, child); }
void EmitterMultiple::AddEmitter(EmitterStreak* child) { AppendOwned(m_Streaks, child); }
void EmitterMultiple::AddEmitter(EmitterSprite* child) { AppendOwned(m_Sprites, child); }
void EmitterMultiple::AddEmitter(RcASE* child) { AppendOwned(m_Ases, child); }

bool EmitterMultiple::AddEntry(u32 kind, unsigned start, unsigned end) {
  // Entries are appended at m_dwEntryCount. When the table is full, the call logs and refuses.
  if (m_dwEntryCount >= kMaxEntries) {
    Kernel::Error(1, Kernel::kLogServer, "Stack Overflow (EmitterMultiple->AddEmitterStack)");
    return false;
  }
  m_dwEntryKind[m_dwEntryCount] = kind;
  m_dwEntryStart[m_dwEntryCount] = start;
  m_dwEntryEnd[m_dwEntryCount] = end;
  ++m_dwEntryCount;
  return true;
}

bool EmitterMultiple::AddEmitterStack(EmitterPoint* child, unsigned start, unsigned end) {
  // The entry is added before the child. On false the child is not adopted, so the caller still
  // owns it.
  if (!AddEntry(EffectKind::kPoint, start, end)) return false;
  AddEmitter(child);
  return true;
}
bool EmitterMultiple::AddEmitterStack(EmitterStreak* child, unsigned start, unsigned end) {
  if (!AddEntry(EffectKind::kStreak, start, end)) return false;
  AddEmitter(child);
  return true;
}
bool EmitterMultiple::AddEmitterStack(EmitterSprite* child, unsigned start, unsigned end) {
  if (!AddEntry(EffectKind::kSprite, start, end)) return false;
  AddEmitter(child);
  return true;
}
bool EmitterMultiple::AddEmitterStack(RcASE* child, unsigned start, unsigned end) {
  if (!AddEntry(EffectKind::kAse, start, end)) return false;
  AddEmitter(child);
  return true;
}

namespace {
// The child's place among those of its kind: entries of the kind before it.
size_t OrdinalOf(const u32* kinds, u32 entry) {
  // Example: with kinds {Point, Sprite, Point}, entry 2 gives 1, which is the second point child.
  size_t n = 0;
  for (u32 i = 0; i < entry; ++i) n += kinds[i] == kinds[entry] ? 1 : 0;
  return n;
}
template <class Child>
Child* Nth(const std::vector<std::unique_ptr<Child>>& list, size_t n) {
  return n < list.size() ? list[n].get() : nullptr;  // an entry without its child is passed over
}
}  // namespace

// ASE entries and unknown kinds give null here; AseOf handles ASE entries.
EmitterBase* EmitterMultiple::EmitterOf(u32 entry) const {
  const size_t n = OrdinalOf(m_dwEntryKind, entry);
  switch (m_dwEntryKind[entry]) {
    case EffectKind::kPoint:
      return Nth(m_Points, n);
    case EffectKind::kStreak:
      return Nth(m_Streaks, n);
    case EffectKind::kSprite:
      return Nth(m_Sprites, n);
    default:
      return nullptr;
  }
}

RcASE* EmitterMultiple::AseOf(u32 entry) const {
  if (m_dwEntryKind[entry] != EffectKind::kAse) return nullptr;
  return Nth(m_Ases, OrdinalOf(m_dwEntryKind, entry));
}

bool EmitterMultiple::Update(float elapsed, void* param) {
  // Example: with repeat 2, passes 1 and 2 run, and once the pass number reaches 3 Update returns
  // false.
  if (m_dwRepeat < m_dwPass) return false;
  for (u32 i = 0; i < kMaxEntries; ++i) {
    // Every slot is scanned, not only the first m_dwEntryCount. Kind 0 marks an empty slot. The
    // window includes both ends, so start 3 and end 5 run on frames 3, 4 and 5.
    if (m_dwEntryKind[i] == 0 || m_dwFrame < m_dwEntryStart[i] || m_dwFrame > m_dwEntryEnd[i]) continue;
    if (EmitterBase* emitter = EmitterOf(i)) emitter->Update(elapsed, param);
    if (RcASE* ase = AseOf(i)) ase->Update(elapsed, param);
  }
  ++m_dwFrame;
  // A pass covers frames 0 to m_dwPassLength. With length 10, the pass changes after frame 10
  // runs. When m_dwRepeat is 0 the frame keeps climbing.
  if (m_dwFrame > m_dwPassLength && m_dwRepeat != 0) {
    ++m_dwPass;
    m_dwFrame = 0;
  }
  return true;
}

void EmitterMultiple::Render(float) {
  if (m_dwPass > m_dwRepeat) return;
  for (u32 i = 0; i < kMaxEntries; ++i) {
    if (m_dwEntryKind[i] == 0 || m_dwFrame < m_dwEntryStart[i] || m_dwFrame > m_dwEntryEnd[i]) continue;
    if (EmitterBase* emitter = EmitterOf(i)) {
      // The group transform is applied to each child just before it draws.
      emitter->SetTransform(&m_mTransform);
      emitter->Render(0.0f);
    }
    if (RcASE* ase = AseOf(i)) {
      ase->SetTransform(&m_mTransform);
      ase->Render(0.0f);
    }
  }
}

void EmitterMultiple::SetOrigin(const Vec3D* v) {
  // A null origin is ignored. Particle emitters take it as a moving origin and ASE children as
  // their origin.
  if (v == nullptr) return;
  for (auto& c : m_Points) c->SetOriginMov(v);
  for (auto& c : m_Streaks) c->SetOriginMov(v);
  for (auto& c : m_Sprites) c->SetOriginMov(v);
  for (auto& c : m_Ases) c->SetOrigin(v);
}

// ---- The group file

bool EmitterMultiple::Save(const char* path) {
  // A null path opens no file and takes the logged failure branch.
  plat::sys::StdioFile file(path ? plat::sys::OpenStdio(path, "wb") : nullptr);
  if (!file) {
    Kernel::Error(1, Kernel::kLogServer, "can not save Effect File (EmitterMultiple->Save)");
    return false;
  }
  Writer out(file.get());
  out.U32(m_dwKind);
  out.Write(m_szName, sizeof m_szName);
  WriteNames(out, m_Points);
  WriteNames(out, m_Streaks);
  WriteNames(out, m_Sprites);
  out.U32(static_cast<u32>(m_Ases.size()));
  for (const auto& ase : m_Ases) out.Name(ase->Getname());
  // All kMaxEntries slots of each table are written, whatever the entry count, matching what Load
  // reads.
  for (const u32* table : {m_dwEntryKind, m_dwEntryStart, m_dwEntryEnd}) {
    for (u32 i = 0; i < kMaxEntries; ++i) out.U32(table[i]);
  }
  for (u32 v : {m_dwPassLength, m_dwEntryCount, m_dwReserved, m_dwRepeat}) out.U32(v);
  out.Vec(m_vOrigin);
  const bool written = !out.Failed();
  // The file is closed either way. A failed write or a failed close both give false.
  return plat::sys::CloseStdio(file) && written;
}

bool EmitterMultiple::Load(FILE* file) {
  // Expects the kind word to have been read already, as Load(path) does. Children are destroyed
  // first, so a failure below leaves the group with no children.
  if (file == nullptr) return false;
  Destroy();
  Reader in(file);
  char name[Tolm::effect_file::kNameSize];
  in.Name(name);
  std::vector<std::string> names[4];
  for (auto& list : names) {
    if (!ReadNames(in, &list)) return false;
  }
  u32 tables[3][kMaxEntries] = {};
  for (auto& table : tables) {
    for (u32& v : table) in.U32(&v);
  }
  u32 passLength = 0, entryCount = 0, reserved = 0, repeat = 0;
  in.U32(&passLength);
  in.U32(&entryCount);
  in.U32(&reserved);
  in.U32(&repeat);
  Vec3D origin;
  in.Vec(&origin);
  // Everything is read into locals, so the name, tables and settings change only after every read
  // succeeds and the count fits.
  if (in.Failed() || entryCount > kMaxEntries) return false;

  std::memcpy(m_szName, name, sizeof name);
  LoadEmitters(names[0], m_Points);
  LoadEmitters(names[1], m_Streaks);
  LoadEmitters(names[2], m_Sprites);
  for (const std::string& aseName : names[3]) {
    auto child = std::make_unique<RcASE>();
    child->Setname(aseName);
    child->Load(aseName);
    m_Ases.push_back(std::move(child));
  }
  std::memcpy(m_dwEntryKind, tables[0], sizeof m_dwEntryKind);
  std::memcpy(m_dwEntryStart, tables[1], sizeof m_dwEntryStart);
  std::memcpy(m_dwEntryEnd, tables[2], sizeof m_dwEntryEnd);
  m_dwPassLength = passLength;
  m_dwEntryCount = entryCount;
  m_dwReserved = reserved;
  m_dwRepeat = repeat;
  m_vOrigin = origin;
  m_dwKind = EffectKind::kGroup;
  m_dwFrame = 0;
  m_dwPass = 1;
  return true;
}

bool EmitterMultiple::Load(const char* path) {
  Destroy();
  plat::sys::StdioFile file(path ? plat::sys::OpenStdio(path, "rb") : nullptr);
  if (!file) {
    Kernel::Error(1, Kernel::kLogServer, "can not load Effect File (EmitterMultiple->Load)");
    return false;
  }
  Reader in(file.get());
  u32 kind = 0;
  // A file of another kind is refused without a log message.
  if (!in.U32(&kind) || kind != EffectKind::kGroup) return false;
  return Load(file.get());
}
