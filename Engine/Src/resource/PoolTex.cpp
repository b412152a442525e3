/*
 * Keeps a fixed set of square A4R4G4B4 textures, each with a mark where zero means free. GetPool
 * hands out the first free one and marks it, and SetPool changes a mark by index or by pointer.
 */
#include "PoolTex.h"

#include "MgrRc.h"

namespace {
constexpr const char* kFallbackTexture = "/Rc/Mdl/Default.jpg";
}  // namespace

PoolTex::PoolTex() = default;
PoolTex::~PoolTex() = default;

bool PoolTex::Create(unsigned char count) {
  Destroy();
  _RcTexDesc desc;
  desc.dwWidth = kExtent;
  desc.dwHeight = kExtent;
  desc.dwFormat = static_cast<u32>(plat::gfx::Format::kA4R4G4B4);
  for (unsigned i = 0; i < count; ++i) {
    auto texture = std::make_unique<RcTex>();
    texture->Create(&desc);
    m_Pool.push_back(std::move(texture));
  }
  m_Marks.assign(count, 0);
  return true;
}

void PoolTex::Reset() { m_Marks.assign(m_Marks.size(), 0); }

void PoolTex::Destroy() {
  m_Pool.clear();
  m_Marks.clear();
}

// When every texture is marked, a shared texture from the resource manager is returned instead. It
// is not a pool member, so SetPool with it changes nothing.
RcTex* PoolTex::GetPool() {
  for (size_t i = 0; i < m_Pool.size(); ++i) {
    if (m_Marks[i] == 0) {
      m_Marks[i] = 1;
      return m_Pool[i].get();
    }
  }
  return dynamic_cast<RcTex*>(MgrRc::GetInst()->GetRc(RcGroupName::kDwarf, kFallbackTexture, RcType::kTex));
}

void PoolTex::SetPool(unsigned char index, unsigned char mark) {
  if (index < m_Marks.size()) m_Marks[index] = mark;
}

void PoolTex::SetPool(RcTex* texture, unsigned char mark) {
  unsigned char index = GetPoolNum(texture);
  if (index != kNotMember) SetPool(index, mark);
}

unsigned char PoolTex::GetPoolNum(RcTex* texture) const {
  for (size_t i = 0; i < m_Pool.size(); ++i) {
    if (m_Pool[i].get() == texture) return static_cast<unsigned char>(i);
  }
  return kNotMember;
}
