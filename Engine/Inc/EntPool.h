#pragma once
// A two-level owning store of entities: channels by number, entries by number.
#include <memory>
#include <vector>

#include "IEntity.h"

class EntBase;

class EntPoolChnl {
 public:
  EntPoolChnl() = default;
  EntPoolChnl(const EntPoolChnl&) = delete;
  EntPoolChnl& operator=(const EntPoolChnl&) = delete;
  virtual ~EntPoolChnl();

  // Takes ownership.
  void Add(EntBase* entity);
  // Null past the end.
  EntBase* Get(unsigned short i) const;
  size_t GetSize() const { return m_Entities.size(); }
  // Deletes every entry.
  void Destroy();

 private:
  std::vector<std::unique_ptr<EntBase>> m_Entities;
};

class EntPool : public IEntity {
 public:
  EntPool() = default;
  EntPool(const EntPool&) = delete;
  EntPool& operator=(const EntPool&) = delete;

  bool Create(void*) override { return true; }
  // Deletes every channel.
  void Destroy() override;
  virtual ~EntPool();

  // Takes ownership.
  void Add(EntPoolChnl* channel);
  EntPoolChnl* Get(unsigned short i) const;
  size_t GetSize() const { return m_Channels.size(); }

 private:
  std::vector<std::unique_ptr<EntPoolChnl>> m_Channels;
};
