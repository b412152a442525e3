#pragma once
// A small unit of behaviour that runs once per frame until it is done. The
// sub-logic list owns running sub-logics and deletes one as soon as its
// Update answers false; derived classes answer true while they want to run.
#include <string>

#include "IEntity.h"
#include "IMsgChnl.h"

class SubLogic : public IEntity, public IMsgChnl {
 public:
  SubLogic();
  SubLogic(const SubLogic&) = delete;
  SubLogic& operator=(const SubLogic&) = delete;

  void SetName(const std::string& name) override;
  std::string GetName() const override;
  bool CheckName(const std::string& name) const override;
  bool Create(void* param) override;  // false
  void Destroy() override;
  // Clears the target and the quit flag.
  void Reset() override;
  // A plain sub-logic is finished at once: false.
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  void Log() override;
  virtual ~SubLogic();
  // Asks the sub-logic to finish; it ends itself at its next Update.
  virtual void QuitProcess();

 protected:
  IMsgChnl* m_pTarget = nullptr;  // where a derived sub-logic sends its messages; not owned
  std::string m_strName;
  bool m_bQuit = false;
};
