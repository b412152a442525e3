#pragma once
// A set of static vertex buffers, each filed under a key and drawn as a
// triangle list in ascending key order (equal keys in the order they were
// made). Its owner makes and fills it through Create; it is never loaded from
// a file or made by type.
#include <map>
#include <memory>

#include "RcBase.h"
#include "TolmTypes.h"
#include "platform/gfx/device.h"

// The creation record of RcVB::Create.
struct _RcVBDesc {
  u32 dwFVF = 0;               // vertex format
  const void* pVtx = nullptr;  // vertex data, vertex count * the format's stride bytes
  u32 dwVtxNum = 0;            // vertex count
  u32 dwKey = 0;
};

class RcVB : public RcBase {
 public:
  struct Entry {
    u32 dwFVF = 0;
    u32 dwTriNum = 0;
    std::unique_ptr<plat::gfx::VertexBuffer> pVB;
  };

  RcVB();
  ~RcVB() override;

  // param: a _RcVBDesc. Makes and fills one buffer of a known format and
  // files it under the record's key. Always true; an unknown format, or a
  // buffer that cannot be made or filled, files nothing (the last two with a
  // warning), so no entry without a buffer is ever drawn.
  bool Create(void* param) override;
  // Releases every buffer and forgets device and record.
  void Reset() override;
  void Destroy() override;
  // Draws every entry, lowest key first; sets no texture or render state.
  virtual void Render(unsigned int unused);
  using IEntity::Render;

  // The stride of one of the four formats RcVB takes; 0 for any other.
  static u32 StrideOf(u32 fvf);

  const std::multimap<u32, Entry>& Entries() const { return m_Entries; }

 private:
  void Insert(std::unique_ptr<plat::gfx::VertexBuffer> buffer);
  // The device the buffers were made on while it is still the engine's; else null.
  plat::gfx::Device* LiveDevice() const;

  plat::gfx::Device* m_pD3DDev = nullptr;  // from SvrD3D; not owned
  u32 m_dwDeviceSerial = 0;                // SvrD3D's serial of m_pD3DDev
  const _RcVBDesc* m_pDesc = nullptr;      // the last record; not owned, valid during Create only
  std::multimap<u32, Entry> m_Entries;
};
