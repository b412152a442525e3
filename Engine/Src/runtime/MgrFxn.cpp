/*
 * MgrFxn owns named function objects, one per name, through unique_ptr. Create registers FxnDef
 * under its kName as the fallback. Call runs the function found under the given name. When there
 * is none, it copies the name into a fresh Msg record and passes that record to the fallback,
 * which logs the name as an incorrect call. Without Create, an unknown name simply makes Call
 * return false.
 */
#include "MgrFxn.h"

#include <algorithm>
#include <cstring>

#include "Kernel.h"
#include "StrHelpers.h"

namespace {

// The name area runs from word kNameWord to the end of the record, so kNameBytes bounds every read
// and write of it.
static_assert((MgrFxn::kNameWord * sizeof(u32)) + MgrFxn::kNameBytes == sizeof(Tolm::Msg),
              "the name fills the record from its word on");

char* NameArea(Tolm::Msg& msg) {
  return reinterpret_cast<char*>(&msg.m_dwWord[MgrFxn::kNameWord]);
}

}  // namespace

FxnBase::~FxnBase() = default;
void FxnBase::SetName(const std::string& name) { m_strName = name; }
std::string FxnBase::GetName() const { return m_strName; }

FxnDef::FxnDef() { m_strName = kName; }

bool FxnDef::operator()(Tolm::Msg* msgA, Tolm::Msg*) {
  std::string name;
  if (msgA != nullptr) {
    const char* area = NameArea(*msgA);
    // strnlen stops at kNameBytes when the area holds no terminator.
    name.assign(area, strnlen(area, MgrFxn::kNameBytes));
  }
  std::string text = Tolm::MakeFS("Incorrect function call : %s", name.c_str());
  Kernel::Error(1, Kernel::kLogServer, text.c_str());
  // Returning true reports the call as handled even though it only logged.
  return true;
}

MgrFxn::MgrFxn() = default;

MgrFxn::~MgrFxn() { RemoveAll(); }

bool MgrFxn::Create(void*) { return Add(new FxnDef); }

void MgrFxn::Destroy() { RemoveAll(); }

bool MgrFxn::Add(FxnBase* fxn) {
  if (fxn == nullptr) return false;
  // operator[] creates an empty slot for a name not seen before.
  std::unique_ptr<FxnBase>& slot = m_Map[fxn->GetName()];
  // Adding the object already stored under its name changes nothing, so it is never deleted by its
  // own replacement.
  if (slot.get() != fxn) {
    (void)slot.release();  // the earlier object goes back to its creator
    slot.reset(fxn);
  }
  return true;
}

FxnBase* MgrFxn::Find(const char* name) const {
  if (name == nullptr) return nullptr;
  auto it = m_Map.find(name);
  return it == m_Map.end() ? nullptr : it->second.get();
}

bool MgrFxn::Call(const char* name, Tolm::Msg* msgA, Tolm::Msg* msgB) {
  if (FxnBase* fxn = Find(name)) return (*fxn)(msgA, msgB);
  FxnBase* fallback = Find(FxnDef::kName);
  // Without Create there is no fallback, and an unknown name returns false.
  if (fallback == nullptr) return false;
  Tolm::Msg request;
  if (name != nullptr) {
    // Copying at most kNameBytes - 1 bytes leaves the last byte of the area zero.
    const size_t length = strnlen(name, kNameBytes - 1);
    std::memcpy(NameArea(request), name, length);  // the record starts zeroed: ended
  }
  return (*fallback)(&request, nullptr);
}

void MgrFxn::RemoveAll() { m_Map.clear(); }
