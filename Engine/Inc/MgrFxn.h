#pragma once
// A registry of named function objects called with message records. An
// unknown name goes to the default object "FxnDef", which reports it.
#include <map>
#include <memory>
#include <string>

#include "IEntity.h"
#include "Msg.h"

class FxnBase : public IEntity {
 public:
  void SetName(const std::string& name) override;
  std::string GetName() const override;
  virtual ~FxnBase();
  virtual bool operator()(Tolm::Msg* msgA, Tolm::Msg* msgB) = 0;

 protected:
  std::string m_strName;
};

// The default function object: writes "Incorrect function call : <name>" to
// the error file, the name taken from the first record (see MgrFxn::Call).
class FxnDef : public FxnBase {
 public:
  static constexpr const char* kName = "FxnDef";

  FxnDef();
  bool operator()(Tolm::Msg* msgA, Tolm::Msg* msgB) override;
};

class MgrFxn : public IEntity {
 public:
  // Where Call puts an unknown name for the default object: the record's
  // words from this one on, at most kNameBytes bytes with its end.
  static constexpr unsigned kNameWord = 3;
  static constexpr unsigned kNameBytes = 40;

  MgrFxn();
  // Registers the default object.
  bool Create(void* param) override;
  void Destroy() override;  // RemoveAll
  virtual ~MgrFxn();

  // Takes ownership and enters the object under its name. An object already
  // there under that name is no longer registered, and its owner is the
  // caller again. Null is refused.
  bool Add(FxnBase* fxn);
  FxnBase* Find(const char* name) const;
  // Calls the named object and answers its answer. An unknown name goes to
  // the default object with the name in the first record and no second one;
  // false when not even that is registered.
  bool Call(const char* name, Tolm::Msg* msgA, Tolm::Msg* msgB);
  // Deletes every registered object.
  void RemoveAll();

 private:
  std::map<std::string, std::unique_ptr<FxnBase>> m_Map;
};
