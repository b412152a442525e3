#include "play/BattleQueue.h"

#include <tuple>
#include <vector>

#include "SvrEnv.h"

namespace {

// Whole milliseconds of a configured interval; a negative or unreadable
// value retries on every tick rather than wrapping to a huge interval.
u32 WholeMs(float ms) {
  if (!(ms > 0.0f)) return 0;
  if (ms >= 4294967295.0f) return 0xFFFFFFFFu;
  return static_cast<u32>(ms);
}

}  // namespace

bool BattleRecordQueue::Front(BattleRecord* record) const {
  if (m_Records.empty()) return false;
  if (record != nullptr) *record = m_Records.front();
  return true;
}

bool BattleRecordQueue::Pop() {
  if (m_Records.empty()) return false;
  m_Records.pop_front();
  return true;
}

bool BattleKeyOrder::operator()(const QuadKey_u32& a, const QuadKey_u32& b) const {
  return std::tie(a.second, a.fourth, a.first, a.third) < std::tie(b.second, b.fourth, b.first, b.third);
}

BattleQueue::BattleQueue() = default;

BattleQueue::~BattleQueue() { BattleQueue::Destroy(); }

bool BattleQueue::Create(void* param) {
  m_pHandler = static_cast<IBattleEvent*>(param);
  const SvrEnv* env = SvrEnv::GetInst();
  m_ttApproach.SetInterval(WholeMs(env != nullptr ? env->m_fBtlAprchCheck : kDefaultApproachMs));
  m_ttBattle.SetInterval(kBattleIntervalMs);
  return true;
}

void BattleQueue::Destroy() { m_mapQueue.clear(); }

void BattleQueue::Reset() {
  Destroy();
  SetApproach(0, 0);
}

bool BattleQueue::Update(float, void*) {
  if (!m_ttBattle.IsTimeOver()) return true;
  PlayBack();
  if (m_dwApproachID != 0 && m_ttApproach.IsTimeOver() && m_pHandler != nullptr) {
    m_pHandler->OnBattleApproach(m_dwApproachKind, m_dwApproachID);
  }
  return true;
}

void BattleQueue::PlayBack() {
  // The handler may add and erase pairs (a result can kill, a death erases):
  // the walk goes over the keys as they were when the tick began and finds
  // each pair again after every call, so no iterator outlives a call.
  std::vector<QuadKey_u32> keys;
  keys.reserve(m_mapQueue.size());
  for (const auto& entry : m_mapQueue) keys.push_back(entry.first);
  for (const QuadKey_u32& key : keys) {
    auto found = m_mapQueue.find(key);
    if (found == m_mapQueue.end()) continue;
    BattleRecord record;
    if (!found->second.queue.Front(&record)) {
      m_mapQueue.erase(found);
      continue;
    }
    if (m_pHandler == nullptr) continue;
    const std::uint64_t serial = found->second.serial;
    const u16 answer = m_pHandler->OnBattleEvent(key.first, key.second, key.third, key.fourth, &record);
    found = m_mapQueue.find(key);
    // Gone meanwhile, or erased and started again: the answer was about
    // records that are no longer there.
    if (found == m_mapQueue.end() || found->second.serial != serial) continue;
    if (answer == IBattleEvent::kShown) {
      found->second.queue.Pop();
    } else if (answer == IBattleEvent::kPairGone) {
      m_mapQueue.erase(found);
    }
  }
}

void BattleQueue::Add(const QuadKey_u32& key, const BattleRecord& record) {
  auto found = m_mapQueue.find(key);
  if (found == m_mapQueue.end()) {
    found = m_mapQueue.emplace(key, Pair{}).first;
    found->second.serial = m_qwNextSerial++;
  }
  found->second.queue.Push(record);
}

BattleRecordQueue* BattleQueue::Find(const QuadKey_u32& key) {
  const auto found = m_mapQueue.find(key);
  return found != m_mapQueue.end() ? &found->second.queue : nullptr;
}

bool BattleQueue::Erase(const QuadKey_u32& key) { return m_mapQueue.erase(key) != 0; }

u32 BattleQueue::EraseBetween(u32 attackerId, u32 targetId) {
  // The ids lead the order, so the pairs of any kinds are neighbours.
  const auto first = m_mapQueue.lower_bound(QuadKey_u32(0, attackerId, 0, targetId));
  auto last = first;
  u32 count = 0;
  while (last != m_mapQueue.end() && last->first.second == attackerId && last->first.fourth == targetId) {
    ++last;
    ++count;
  }
  m_mapQueue.erase(first, last);
  return count;
}

bool BattleQueue::Has(u32 attackerKind, u32 attackerId, u32 targetKind, u32 targetId) {
  return Find(Key(attackerKind, attackerId, targetKind, targetId)) != nullptr;
}

void BattleQueue::SetApproach(u32 kind, u32 id) {
  m_dwApproachKind = kind;
  m_dwApproachID = id;
}
