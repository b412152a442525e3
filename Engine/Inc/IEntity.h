#pragma once
// Root interface of engine objects. The slot order is shared by every engine
// class and by the game's classes that implement it; a derived class puts its
// destructor in the slot after these nine.
#include <string>

class IEntity {
 public:
  virtual void SetName(const std::string& name);
  virtual std::string GetName() const;  // default: empty
  virtual bool CheckName(const std::string& name) const;  // default: false
  virtual bool Create(void* param);  // default: false
  virtual void Destroy();
  virtual void Reset();
  virtual bool Update(float elapsed, void* param);  // default: true
  virtual void Render(float elapsed);
  virtual void Log();

 protected:
  // Not a deletion point: owners delete through a derived class's virtual destructor.
  ~IEntity() = default;
};
