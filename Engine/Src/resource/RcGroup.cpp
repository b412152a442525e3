/*
 * Holds a group's resources in insertion order in a list and indexes them by a hash of the name
 * with ASCII letters folded to lower case. Each bucket keeps its entries sorted by insertion
 * order, earliest in first, so a lookup returns the oldest resource whose CheckName accepts the
 * name. Get loads a missing resource through the type factory and adds it. Remove and
 * EndCacheUpdate detach resources through Erase, which drops the index entry and the list slot
 * together. While a cache update is open, added or fetched resources are marked used, and
 * EndCacheUpdate deletes the rest.
 */
#include "RcGroup.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <functional>
#include <memory>
#include <string_view>

#include "Kernel.h"
#include "PsrRd.h"
#include "config/RcWarn.h"
#include "StrHelpers.h"

namespace {

// ASCII letters only: the second byte of a double-byte character may fall in
// that range too, which only shares a bucket, as the exact check follows.
inline unsigned char Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Folded() of eight bytes at once: a byte below 0x80 that is at least 'A'
// and not above 'Z' gets 0x20 added; the others stay as they are.
inline std::uint64_t FoldedWord(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x80 * kOnes;
  const std::uint64_t low7 = word & ~kHighBits;
  const std::uint64_t above_z = low7 + (0x7F - 'Z') * kOnes;  // high bit set above 'Z'
  const std::uint64_t from_a = low7 + (0x80 - 'A') * kOnes;   // high bit set from 'A' on
  // For 'M' (0x4D), above_z gives 0x72 and from_a gives 0x8C, so only from_a has the high bit and
  // the XOR keeps it. Shifting 0x80 right by two adds 0x20, giving 'm' (0x6D). The ~word term
  // drops bytes that had their own high bit set, and no sum carries into the next byte.
  const std::uint64_t upper = (from_a ^ above_z) & ~word & kHighBits;
  return word | (upper >> 2);
}

}  // namespace

// Hashed folded without a copy on the heap, so a lookup allocates nothing
// for names of ordinary length.
size_t RcGroup::FoldedHash(const std::string& name) {
  char folded[256];
  // Names longer than the buffer take a heap copy. Both paths hash the same folded bytes, since
  // std::hash gives equal results for a string and a string_view of the same characters.
  if (name.size() > sizeof folded) {
    std::string longer(name);
    for (char& c : longer) c = static_cast<char>(Folded(c));
    return std::hash<std::string>()(longer);
  }
  size_t i = 0;
  // Whole eight-byte words are folded first and the last zero to seven bytes singly, so a 13-byte
  // name takes one word and five bytes.
  for (; i + sizeof(std::uint64_t) <= name.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + i, sizeof word);
    word = FoldedWord(word);
    std::memcpy(folded + i, &word, sizeof word);
  }
  for (; i < name.size(); ++i) folded[i] = static_cast<char>(Folded(name[i]));
  return std::hash<std::string_view>()(std::string_view(folded, name.size()));
}

RcGroup::RcGroup() = default;
RcGroup::RcGroup(const std::string& name) : m_strName(name) {}
RcGroup::~RcGroup() { Destroy(); }

void RcGroup::SetName(const std::string& name) { m_strName = name; }
std::string RcGroup::GetName() const { return m_strName; }
bool RcGroup::CheckName(const std::string&) const { return false; }

bool RcGroup::Create(void* param) {
  m_strName = param != nullptr ? static_cast<const char*>(param) : "";
  return true;
}

void RcGroup::Destroy() {
  RemoveAll();
  if (m_bCacheUpdate) {
    Kernel::WarningError("RcGroup : Cache Update Error");
    m_bCacheUpdate = false;  // warned once; a second Destroy has nothing to say
  }
}

bool RcGroup::Add(RcBase* rc) {
  if (rc == nullptr) return false;
  if (m_bCacheUpdate) rc->Used(true);
  m_List.push_back(rc);
  // The entry keeps the list iterator, so Erase and Chg reach the list slot without searching the
  // list.
  Index(Entry{rc, std::prev(m_List.end()), m_nNextOrder++});
  Link(rc);
  return true;
}

// Loads each listed resource that is missing. A type outside 0 to 0xFFFF or a failed load returns
// false at that entry, and the ones before it stay in the group.
bool RcGroup::Add(const RcGpInfo* info) {
  if (info == nullptr) return false;
  for (const RcInfo& entry : info->m_List) {
    if (entry.m_nType < 0 || entry.m_nType > 0xFFFF) return false;
    if (Get(entry.m_strName, static_cast<unsigned short>(entry.m_nType)) == nullptr) return false;
  }
  return true;
}

RcBase* RcGroup::Get(const std::string& name, unsigned short type) {
  if (RcBase* held = Find(name)) {
    if (m_bCacheUpdate) held->Used(true);
    held->ImplicitCacheLoad();
    return held;
  }
  std::unique_ptr<RcBase> made(RcBase::NewRc(type));
  if (made == nullptr) {
    RcWarn("Memory allocation failure. Alternative RC selected. (%s)", name.c_str());
    return nullptr;
  }
  if (!made->Load(name)) {
    RcWarn("file loading failure (%s)", name.c_str());
    return nullptr;
  }
  RcBase* loaded = made.release();
  Add(loaded);
  return loaded;
}

const RcGroup::Entry* RcGroup::FindEntry(const std::string& name) const {
  auto bucket = m_Index.find(FoldedHash(name));
  if (bucket == m_Index.end()) return nullptr;
  const Bucket& entries = bucket->second;
  // Names of one hash may still differ, so each candidate is confirmed with CheckName, earliest
  // first.
  if (entries.first.rc->CheckName(name)) return &entries.first;
  for (const Entry& entry : entries.later) {
    if (entry.rc->CheckName(name)) return &entry;
  }
  return nullptr;
}

RcBase* RcGroup::Find(const std::string& name) const {
  const Entry* entry = FindEntry(name);
  return entry != nullptr ? entry->rc : nullptr;
}

void RcGroup::Index(const Entry& entry) {
  auto [bucket, added] = m_Index.try_emplace(FoldedHash(entry.rc->GetName()), Bucket{entry, {}});
  if (added) return;
  Bucket& entries = bucket->second;
  // An entry older than the current first takes its place and pushes the old first to the front of
  // later. Otherwise upper_bound keeps later sorted, placing equal orders after existing ones.
  if (entry.order < entries.first.order) {
    entries.later.insert(entries.later.begin(), entries.first);
    entries.first = entry;
    return;
  }
  auto after = std::upper_bound(entries.later.begin(), entries.later.end(), entry.order,
                                [](std::uint64_t order, const Entry& e) { return order < e.order; });
  entries.later.insert(after, entry);
}

template <class Match>
bool RcGroup::Unindex(const std::string& name, Match match, Entry* taken) {
  auto take = [&](decltype(m_Index)::iterator bucket) {
    Bucket& entries = bucket->second;
    if (match(entries.first)) {
      *taken = entries.first;
      if (entries.later.empty()) {
        m_Index.erase(bucket);
      } else {
        entries.first = entries.later.front();
        entries.later.erase(entries.later.begin());
      }
      return true;
    }
    auto gone = std::find_if(entries.later.begin(), entries.later.end(), match);
    if (gone == entries.later.end()) return false;
    *taken = *gone;
    entries.later.erase(gone);
    return true;
  };
  auto bucket = m_Index.find(FoldedHash(name));
  if (bucket != m_Index.end() && take(bucket)) return true;
  // A name a class changed without telling: its entry is elsewhere.
  for (auto it = m_Index.begin(); it != m_Index.end(); ++it) {
    if (take(it)) return true;
  }
  return false;
}

// Moves rc's index entry from its old name's bucket to its current one; nothing happens if rc was
// not indexed.
void RcGroup::Renamed(RcBase* rc, const std::string& old) {
  Entry entry{};
  if (Unindex(old, [rc](const Entry& e) { return e.rc == rc; }, &entry)) Index(entry);
}

// Returns the list position after member. Erase only detaches, so the caller deletes the resource.
RcGroup::Member RcGroup::Erase(Member member) {
  Entry entry{};
  Unindex((*member)->GetName(), [member](const Entry& e) { return e.member == member; }, &entry);
  Unlink(*member);
  return m_List.erase(member);
}

// Counts only resources of the given type, in insertion order: index 1 gives the second texture
// added.
RcBase* RcGroup::Find(unsigned short type, unsigned short index) const {
  unsigned short seen = 0;
  for (RcBase* rc : m_List) {
    if (rc->GetType() != type) continue;
    if (seen == index) return rc;
    ++seen;
  }
  return nullptr;
}

void RcGroup::GetRcList(std::vector<RcBase*>* out, const RcGpInfo* info) const {
  if (out == nullptr || info == nullptr) return;
  // A missing name still pushes nullptr, so out stays aligned with the entries of info.
  for (const RcInfo& entry : info->m_List) out->push_back(Find(entry.m_strName));
}

bool RcGroup::Remove(const std::string& name) {
  const Entry* found = FindEntry(name);
  if (found == nullptr) return false;
  RcBase* gone = found->rc;
  Erase(found->member);
  delete gone;
  return true;
}

void RcGroup::RemoveAll() {
  // Unlinked first, so a resource whose destructor asks this group for
  // something never finds a member being deleted.
  std::list<RcBase*> members;
  members.swap(m_List);
  m_Index.clear();
  for (RcBase* rc : members) Unlink(rc);
  for (RcBase* rc : members) delete rc;
}

bool RcGroup::Chg(RcBase* rc) {
  if (rc == nullptr) return false;
  Entry* found = FindEntry(rc->GetName());
  if (found == nullptr) return false;
  if (found->rc == rc) return true;  // already in its place
  // Found under the newcomer's own name, so its index entry already fits.
  RcBase* old = found->rc;
  found->rc = rc;
  *found->member = rc;
  Unlink(old);
  Link(rc);
  delete old;
  return true;
}

void RcGroup::EndCacheUpdate() {
  for (auto it = m_List.begin(); it != m_List.end();) {
    if ((*it)->IsUsed()) {
      ++it;
      continue;
    }
    RcBase* gone = *it;
    it = Erase(it);
    delete gone;
  }
  m_bCacheUpdate = false;
}

bool RcGroup::IsReused() {
  bool reused = m_bReused;
  m_bReused = false;
  return reused;
}
