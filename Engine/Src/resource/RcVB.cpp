/*
 * Turns a caller's vertex array into one device vertex buffer per Create call and draws all of
 * them as triangle lists, in key order. The stride comes from a fixed table of four vertex
 * formats, and any other format makes no buffer. The buffers are tied to the device and serial
 * current at Create. Render and Reset use them only while that device is still the engine's.
 */
#include "RcVB.h"

#include <cstdint>
#include <cstring>

#include "Kernel.h"
#include "SvrD3D.h"
#include "platform/gfx/fvf.h"

namespace {

struct FormatStride {
  u32 fvf;
  u32 stride;
};

constexpr FormatStride kFormats[] = {
    {plat::gfx::fvf::kPositionTex, 20},
    {plat::gfx::fvf::kPositionNormalTex, 32},
    {plat::gfx::fvf::kPositionColorTex, 24},
    {plat::gfx::fvf::kScreenColorTex, 28},
};

}  // namespace

RcVB::RcVB() : RcBase(RcType::kVB) {}

RcVB::~RcVB() { RcVB::Reset(); }

u32 RcVB::StrideOf(u32 fvf) {
  for (const FormatStride& format : kFormats) {
    if (format.fvf == fvf) return format.stride;
  }
  return 0;
}

bool RcVB::Create(void* param) {
  m_pD3DDev = SvrD3D::GetInst()->Get3DDev();
  m_dwDeviceSerial = SvrD3D::GetInst()->GetDeviceSerial();
  // The desc pointer is kept and read again by Insert, so it must stay valid until Create returns.
  m_pDesc = static_cast<const _RcVBDesc*>(param);
  if (m_pDesc == nullptr) return true;
  const u32 stride = StrideOf(m_pDesc->dwFVF);
  if (stride == 0 || m_pDesc->dwVtxNum == 0 || m_pDesc->pVtx == nullptr) return true;
  // Computed in 64 bits and checked against kMaxLength before narrowing: 1000 vertices of
  // kPositionNormalTex need 32000 bytes.
  const uint64_t length = static_cast<uint64_t>(m_pDesc->dwVtxNum) * stride;
  std::unique_ptr<plat::gfx::VertexBuffer> buffer;
  if (m_pD3DDev != nullptr && length <= plat::gfx::VertexBuffer::kMaxLength) {
    buffer = m_pD3DDev->CreateVertexBuffer(static_cast<u32>(length), m_pDesc->dwFVF);
  }
  // Each failure only warns and still returns true, leaving the resource without that buffer.
  if (buffer == nullptr) {
    Kernel::WarningError("can't create vertex buffer (RcVB->Create)");
    return true;
  }
  u8* bytes = nullptr;
  if (!buffer->Lock(0, 0, &bytes) || bytes == nullptr) {
    Kernel::WarningError("can't lock vertex buffer (RcVB->Create)");
    return true;
  }
  std::memcpy(bytes, m_pDesc->pVtx, static_cast<size_t>(length));
  buffer->Unlock();
  Insert(std::move(buffer));
  return true;
}

void RcVB::Insert(std::unique_ptr<plat::gfx::VertexBuffer> buffer) {
  Entry entry;
  entry.dwFVF = m_pDesc->dwFVF;
  // Vertices beyond a multiple of three are not drawn: 1000 vertices give 333 triangles.
  entry.dwTriNum = m_pDesc->dwVtxNum / 3;
  entry.pVB = std::move(buffer);
  // A multimap inserts after the entries of an equal key.
  m_Entries.emplace(m_pDesc->dwKey, std::move(entry));
}

plat::gfx::Device* RcVB::LiveDevice() const {
  // The engine may have made a new device (or none) since these buffers were
  // made; they belong to the one that made them and go to no other.
  const SvrD3D* d3d = SvrD3D::GetInst();
  plat::gfx::Device* current = d3d->Get3DDev();
  return current != nullptr && current == m_pD3DDev && d3d->GetDeviceSerial() == m_dwDeviceSerial ? current
                                                                                                 : nullptr;
}

void RcVB::Render(unsigned int) {
  plat::gfx::Device* device = LiveDevice();
  if (device == nullptr) return;
  for (const auto& [key, entry] : m_Entries) {
    (void)key;
    if (entry.pVB == nullptr || entry.dwTriNum == 0) continue;
    device->SetStreamSource(entry.pVB.get(), StrideOf(entry.dwFVF));
    device->SetVertexFormat(entry.dwFVF);
    device->DrawPrimitive(plat::gfx::PrimitiveType::kTriangleList, 0, entry.dwTriNum);
  }
}

void RcVB::Reset() {
  // Unbind before the buffers go, so the device never keeps a dangling source.
  plat::gfx::Device* device = LiveDevice();
  if (device != nullptr && !m_Entries.empty()) device->SetStreamSource(nullptr, 0);
  m_Entries.clear();
  m_pD3DDev = nullptr;
  m_pDesc = nullptr;
}

void RcVB::Destroy() { Reset(); }
