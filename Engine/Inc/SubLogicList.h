#pragma once
// Server 16, the kernel's only daemon: owns the running sub-logics and gives
// each one Update per frame, deleting those that answer false. Names are
// unique in the list. UI thread only.
#include <list>
#include <memory>
#include <string>

#include "SubLogic.h"
#include "SvrBase.h"

class SubLogicList : public SvrBase {
 public:
  static SubLogicList* GetInst();

  SubLogicList();
  ~SubLogicList() override;

  // Marks the server as a daemon, so the kernel updates it every frame.
  bool Create(void* param) override;
  // Deletes every sub-logic.
  void Destroy() override;
  // The same as Destroy.
  void Reset() override;
  // One Update (0 seconds, null parameter) for each sub-logic in the order
  // they were added; one that answers false is deleted at once. Always true.
  bool Update(float elapsed, void* param) override;

  // Takes ownership and answers true; false (the caller keeps the object)
  // for null or when one of the same name is already running.
  bool Add(SubLogic* subLogic);
  // Deletes the named sub-logic; false when there is none.
  bool Remove(const std::string& name);
  SubLogic* Find(const std::string& name) const;
  // Asks the named sub-logic to finish; false when there is none.
  bool QuitProcess(const std::string& name);

 private:
  struct Entry {
    std::unique_ptr<SubLogic> subLogic;
    bool removed = false;  // removed from its own Update; deleted when that returns
  };
  using EntryList = std::list<Entry>;

  EntryList::iterator FindEntry(const std::string& name);
  EntryList::const_iterator FindEntry(const std::string& name) const;
  // Deletes the entry, except the one whose Update is running: a sub-logic
  // may remove itself (or empty the list) from its own Update.
  void RemoveEntry(EntryList::iterator entry);
  void RemoveAll();

  EntryList m_List;
  EntryList::iterator m_itUpdating;  // valid while m_bUpdating
  bool m_bUpdating = false;
};
