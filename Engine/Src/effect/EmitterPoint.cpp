#include "EmitterPoint.h"

#include <algorithm>

#include "EffectFile.h"
#include "SvrD3D.h"
#include "platform/gfx/device.h"

EmitterPoint::EmitterPoint() { m_dwType = EffectKind::kPoint; }

EmitterPoint::~EmitterPoint() { EmitterPoint::Destroy(); }

bool EmitterPoint::Create(void* name) { return EmitterBase::Create(name); }

void EmitterPoint::Destroy() {
  m_Particles.clear();
  EmitterBase::Destroy();
}

void EmitterPoint::Reset() {
  const size_t total = static_cast<size_t>(std::clamp(m_Params.nTotalParticles, 0, kMaxParticles));
  ResetCounters(total * VerticesPerParticle());
  m_Particles.clear();
}

bool EmitterPoint::Update(float elapsed, void* param) { return EmitterBase::Update(elapsed, param); }

void EmitterPoint::Birth(_Point& p, bool firstBirth) {
  p.vPos = BirthPoint(firstBirth);
  p.vPrevPos = p.vPos;
  p.vVelocity = NewVelocity();
  BirthColours(p.nColor, p.nColorStep, p.nLife, firstBirth);
  std::copy(p.nColor, p.nColor + 4, p.nPrevColor);
}

void EmitterPoint::AddParticle() {
  for (s32 round = 0; round < m_Params.nBirthRate && m_nBorn < m_Params.nTotalParticles; ++round) {
    if (static_cast<size_t>(m_nBorn + 1) * VerticesPerParticle() > m_Vertices.size()) break;
    _Point p;
    p.dwIndex = static_cast<u32>(m_nBorn) * VerticesPerParticle();
    ++m_nBorn;
    Birth(p, true);
    m_Particles.push_back(p);
    WriteVertices(m_Particles.back());
  }
}

void EmitterPoint::CalculateParticle() {
  AdvanceSplineIndex();
  const bool repeating = m_Params.dwRepeat != 0;
  if (repeating && m_nRepeatsLeft == 0) {
    m_nSplineIndex = 0;
    m_Particles.clear();
    m_bFinished = true;
    return;
  }
  for (_Point& p : m_Particles) {
    --p.nLife;
    if (!m_bParticleSpline) {
      if (p.bVertexStale) {
        p.bVertexStale = false;
      } else {
        // The head vertex carries the force fields' pushes since the last tick.
        p.vPos = m_Vertices[p.dwIndex].m_vPos;
      }
      p.vPrevPos = p.vPos;
      p.vPos += p.vVelocity * 10.0f;
      p.vVelocity += m_Params.vAccel;
      MoveTail(p);
    }
    std::copy(p.nColor, p.nColor + 4, p.nPrevColor);
    StepColours(p.nColor, p.nColorStep);
    WriteVertices(p);
    if (p.nLife >= 1) continue;
    if (repeating && m_nRepeatsLeft == 1) {
      m_nRepeatsLeft = 0;  // the last generation ends at its first death
      break;
    }
    if (repeating) ++m_nDeaths;
    const s32 alphaStep = p.nColorStep[3];
    Birth(p, false);
    p.nColorStep[3] = alphaStep;
    p.bVertexStale = true;
  }
  // An empty pool ends a generation every tick: Repeat n finishes after n + 1 ticks.
  if (repeating && m_nDeaths == m_Params.nTotalParticles) {
    --m_nRepeatsLeft;
    m_nDeaths = 0;
  }
}

void EmitterPoint::ApplyForceFields() {
  const int count = std::min<int>(m_nBorn * static_cast<int>(VerticesPerParticle()), static_cast<int>(m_Vertices.size()));
  for (auto& field : m_FF) field->ApplyToVertices(m_Vertices.data(), count);
}

void EmitterPoint::SetPoint(const _Point& p) {
  if (p.dwIndex >= m_Vertices.size()) return;
  m_Vertices[p.dwIndex].Set(p.vPos, PackColor(p.nColor), Vec2D(0, 0));
}

void EmitterPoint::Render(float) {
  if (m_bFinished) return;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  device->SetTexture(nullptr);
  device->SetVertexFormat(CVtx3D::kFVF);
  BeginBlend(*device);
  if (!m_Particles.empty() && m_nBorn > 0) {
    const bool lines = VerticesPerParticle() == 2;
    // Points are one pixel, whatever size another drawing left set.
    if (!lines) device->SetRenderState(plat::gfx::RenderState::kPointSize, plat::gfx::FloatBits(1.0f));
    device->DrawPrimitiveUP(lines ? plat::gfx::PrimitiveType::kLineList : plat::gfx::PrimitiveType::kPointList,
                            static_cast<u32>(m_nBorn), m_Vertices.data(), sizeof(CVtx3D));
  }
  EndBlend(*device);
}

// ---- Streaks

EmitterStreak::EmitterStreak() { m_dwType = EffectKind::kStreak; }

EmitterStreak::~EmitterStreak() = default;

void EmitterStreak::MoveTail(_Point& p) { p.vPrevPos += (p.vPos - p.vPrevPos) * m_fLeng; }

namespace {

// The fade comes from the effect file and may be anything; the faded alpha
// stays within a byte (NaN and negatives fade out).
s32 FadedAlpha(s32 alpha, float fade) {
  const float faded = static_cast<float>(alpha) * fade;
  return faded > 0.0f ? static_cast<s32>(std::min(faded, 255.0f)) : 0;
}

}  // namespace

void EmitterStreak::SetStreak(const _Streak& s) {
  // Widened first: the tail's index of the last u32 would wrap to 0.
  if (static_cast<size_t>(s.dwIndex) + 1 >= m_Vertices.size()) return;
  // A length of exactly 1 puts the tail on the head: nothing to draw, and the
  // vertices keep what they held.
  if (m_fLeng == 1.0f) return;
  CVtx3D& head = m_Vertices[s.dwIndex];
  CVtx3D& tail = m_Vertices[static_cast<size_t>(s.dwIndex) + 1];
  s32 headColor[4], tailColor[4];
  std::copy(s.nColor, s.nColor + 4, headColor);
  std::copy(s.nPrevColor, s.nPrevColor + 4, tailColor);
  // A tail ahead of the head fades the head; otherwise the tail fades.
  if (m_fLeng > 1.0f) {
    headColor[3] = FadedAlpha(headColor[3], m_fTailFade);
  } else {
    tailColor[3] = FadedAlpha(tailColor[3], m_fTailFade);
  }
  head.Set(s.vPos, PackColor(headColor), Vec2D(0, 0));
  tail.Set(s.vPrevPos, PackColor(tailColor), Vec2D(0, 0));
}

bool EmitterStreak::ReadTail(Tolm::effect_file::Reader& in) {
  float fade = 0.0f, leng = 0.0f, lengVar = 0.0f;
  in.F32(&fade);
  in.F32(&leng);
  in.F32(&lengVar);
  if (in.Failed()) return false;
  m_fTailFade = fade;
  m_fLeng = leng;
  m_fLengVar = lengVar;
  return true;
}

void EmitterStreak::WriteTail(Tolm::effect_file::Writer& out) const {
  out.F32(m_fTailFade);
  out.F32(m_fLeng);
  out.F32(m_fLengVar);
}

bool EmitterStreak::Save(const char* path) {
  return SaveToPath(path, "can not save Effect File (EmitterStreak->Save)");
}

bool EmitterStreak::Load(const char* path) {
  return LoadFromPath(path, "can not load Effect File (EmitterStreak->Load)");
}
