#pragma once
// The script interpreter's instructions: a fixed 52-byte record, a group of
// them run on one due tick, and the first-in first-out queue of groups.
#include <deque>
#include <vector>

#include "IEntity.h"
#include "TolmTypes.h"

struct ScrInst {
  static constexpr size_t kTextBytes = 40;  // the text and its end mark

  u32 dwOpcode = 0;
  u32 dwLast = 0;   // an integer that ends the signature
  u32 dwFirst = 0;  // an integer that starts it
  // The floats in signature order, or the text of an "s" argument: one
  // statement has one or the other, so they share their bytes.
  union {
    float fArgs[3];
    char szText[kTextBytes] = {};
  };
};
static_assert(sizeof(ScrInst) == 52, "a queued instruction is 52 bytes");

using ScrInstList = std::vector<ScrInst>;

class ScrQueue : public IEntity {
 public:
  virtual ~ScrQueue() = default;

  void Destroy() override { m_Groups.clear(); }
  void Reset() override { m_Groups.clear(); }

  void Push(ScrInstList group) { m_Groups.push_back(std::move(group)); }
  // Takes the front group out; false when there is none.
  bool Pop(ScrInstList* group) {
    if (m_Groups.empty()) return false;
    *group = std::move(m_Groups.front());
    m_Groups.pop_front();
    return true;
  }
  bool IsEmpty() const { return m_Groups.empty(); }
  size_t GetSize() const { return m_Groups.size(); }

 private:
  std::deque<ScrInstList> m_Groups;
};
