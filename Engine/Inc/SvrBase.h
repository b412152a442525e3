#pragma once
// Base of every engine server: a name and a flag word on top of the three root
// interfaces. Servers are static single instances; nothing deletes them.
#include <string>

#include "IEntity.h"
#include "IMsgChnl.h"
#include "IStrOut.h"
#include "TolmTypes.h"

class SvrBase : public IEntity, public IMsgChnl, public IStrOut {
 public:
  // Flag word bits.
  static constexpr unsigned kCreated = 0;
  static constexpr unsigned kPaused = 1;
  static constexpr unsigned kDaemon = 2;  // the kernel updates it every frame

  SvrBase() = default;
  SvrBase(const SvrBase&) = delete;
  SvrBase& operator=(const SvrBase&) = delete;

  void SetName(const std::string& name) override;
  std::string GetName() const override;
  bool Create(void* param) override;
  void Destroy() override;
  void Reset() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  void Log() override;
  using IStrOut::Log;
  virtual ~SvrBase();
  virtual void Pause(bool pause);

  // Nonzero when the bit is set.
  u32 GetFlag(unsigned bit) const;
  void SetFlag(unsigned bit);
  void ClrFlag(unsigned bit);

 protected:
  u32 m_Flag = 0;
  std::string m_strName;
};
