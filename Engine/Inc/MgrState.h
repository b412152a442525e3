#pragma once
// A registry of the host's states, by name and by the order they were added.
// It does not own them.
#include <map>
#include <string>
#include <vector>

class IStBase;  // a state: an interface of the host

class MgrState {
 public:
  // Appends the state; its name finds it unless the name was taken already
  // (the first state of a name keeps it).
  void Add(const std::string& name, IStBase* state);
  IStBase* Find(const std::string& name) const;
  // The index-th state added, or null past the end.
  IStBase* Find(unsigned index) const;

 private:
  std::map<std::string, IStBase*> m_Map;  // not owned
  std::vector<IStBase*> m_Vector;         // not owned
};
