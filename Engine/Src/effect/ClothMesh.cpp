/*
 * Builds a square cloth of particles joined by springs, steps it with explicit integration at a
 * fixed step length, and draws it as an unindexed triangle list. Create(size, origin) lays out the
 * grid, springs, texture coordinates and triangles, then registers a resource group that Destroy
 * removes. Update accumulates time and, on each step, runs CalculateSpring for forces and then
 * CalculateParticle for motion, copying positions into the draw vertices through m_Indices.
 * Intersect picks the particle nearest a screen point for SetParticleMass, and ClothText writes
 * the grid particles and springs out as text.
 */
#include "ClothMesh.h"

#include <cmath>

#include "GeoSphere3D.h"
#include "Kernel.h"
#include "MgrRc.h"
#include "RcEtx.h"
#include "RcTex.h"
#include "StrHelpers.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "platform/gfx/device.h"

namespace {
constexpr float kStepLength = 0.1f;
constexpr float kGravity = 0.2f;
}  // namespace

ClothMesh::ClothMesh() = default;

ClothMesh::~ClothMesh() { ClothMesh::Destroy(); }

// This overload always logs an error and returns false.
bool ClothMesh::Create(void* name) {
  // Not fatal: a cloth that cannot be read leaves the program running.
  const std::string text =
      Tolm::MakeFS("cannot find Cloth data file : %s", name ? static_cast<const char*>(name) : "");
  Kernel::Error(1, Kernel::kLogServer, text.c_str());
  return false;
}

bool ClothMesh::Create(u8 size, const Vec3D& origin) {
  // The bend springs reach two rows and columns ahead, so the grid needs at least 3 rows. A 255 by
  // 255 grid has 65025 particles, which still fits the u16 indices.
  if (size < 3) return false;
  Destroy();
  const u32 n = size;
  const float s = m_fSpace;
  m_nRegVertices = static_cast<int>(n * n);
  for (u32 r = 0; r < n; ++r) {
    for (u32 c = 0; c < n; ++c) {
      const float x = origin.x + static_cast<float>(c) * s;
      // A vertical cloth hangs down in y; a flat one extends toward -z, both spaced by m_fSpace.
      const Vec3D p = m_bVertical ? Vec3D(x, origin.y - static_cast<float>(r) * s, origin.z)
                                  : Vec3D(x, origin.y, origin.z - static_cast<float>(r) * s);
      AddParticle(p, Vec3D(), 1.0f);
    }
  }
  const u32 total = n * n;
  const float ks = 5.0f, kd = 1.0f;
  // Joins each particle to the next index.
  for (u32 i = 0; i + 1 < total; ++i) AddSpring(i, i + 1, ks, kd);
  for (u32 i = 0; i < n * (n - 1); ++i) AddSpring(i, i + n, ks, kd);
  // Diagonals down and right, skipping the last column so none wraps to the next row; the next
  // loop adds down-left diagonals, skipping the first column.
  for (u32 i = 0; i < n * (n - 1); ++i) {
    if ((i + 1) % n != 0) AddSpring(i, i + n + 1, ks, kd);
  }
  for (u32 i = 1; i < n * (n - 1); ++i) {
    if (i % n != 0) AddSpring(i, i + n - 1, ks, kd);
  }
  for (u32 i = 2; i < total; ++i) {
    // Skips any pair whose span would cross a row start. With n = 4, i = 4 and i = 5 are skipped
    // and i = 6 joins 4 to 6.
    if (i % n != 0 && (i - 1) % n != 0) AddSpring(i - 2, i, ks, kd);
  }
  for (u32 i = 0; i < n * (n - 2); ++i) AddSpring(i, i + 2 * n, ks, kd);
  // M_nRegVertices and m_nRegSprings mark the built grid, which is all ClothText writes.
  m_nRegSprings = static_cast<int>(m_Springs.size());

  const float last = static_cast<float>(n - 1);
  for (u32 i = 0; i < total; ++i) {
    m_GridVertices.emplace_back(m_Particles[i].vPos, 0xFFFFFFFFu,
                                Vec2D(static_cast<float>(i % n) / last, static_cast<float>(i / n) / last));
  }
  for (u32 i = 0; i < n * (n - 1); ++i) {
    if ((i + 1) % n == 0) continue;
    // Each quad with top-left j gets (j, j+1, j+n) here and (j+1, j+1+n, j+n) from the next loop.
    // With n = 3 that gives (0, 1, 3) and (1, 4, 3).
    for (u32 v : {i, i + 1, i + n}) m_Indices.push_back(static_cast<u16>(v));
  }
  for (u32 i = 1; i < n * (n - 1); ++i) {
    if (i % n == 0) continue;
    for (u32 v : {i, i + n, i + n - 1}) m_Indices.push_back(static_cast<u16>(v));
  }
  // Indices are expanded into a plain triangle list because Render draws with DrawPrimitiveUP,
  // which takes no index buffer.
  for (u16 index : m_Indices) m_TriVertices.push_back(m_GridVertices[index]);
  m_bCreated = true;
  MgrRc* manager = MgrRc::GetInst();
  if (manager == nullptr || manager->AddGp(kGroup) == nullptr) {
    Kernel::Error(1, Kernel::kWinOutServer, "cannot add rcgroup : cloth");
    return false;
  }
  return true;
}

void ClothMesh::Destroy() {
  m_Springs.clear();
  m_Particles.clear();
  m_GridVertices.clear();
  m_TriVertices.clear();
  m_Indices.clear();
  m_pTexture = nullptr;
  m_nSelected = -1;
  m_nRegVertices = 0;
  m_nRegSprings = 0;
  // The group is removed only when Create got as far as adding it.
  if (m_bCreated) {
    if (MgrRc* manager = MgrRc::GetInst()) manager->RemoveGp(kGroup);
  }
  m_bCreated = false;  // nothing is drawn from the freed mesh
}

void ClothMesh::AddParticle(const Vec3D& position, const Vec3D& velocity, const float& w) {
  _Particle p;
  p.vPos = position;
  p.vVelocity = velocity;
  // W is stored as the inverse mass; 0 pins the particle, because CalculateParticle skips it.
  p.fInvMass = w;
  m_Particles.push_back(p);
}

void ClothMesh::AddParticle(const _Particle& record) { m_Particles.push_back(record); }

bool ClothMesh::AddSpring(u32 a, u32 b, const float& ks, const float& kd) {
  if (a >= m_Particles.size() || b >= m_Particles.size()) return false;
  _Spring spring;
  spring.dwA = a;
  spring.dwB = b;
  // The rest length is the current distance, so each new spring starts unstressed.
  spring.fRestLength = (m_Particles[a].vPos - m_Particles[b].vPos).Mag();
  spring.fKs = ks;
  spring.fKd = kd;
  m_Springs.push_back(spring);
  return true;
}

void ClothMesh::AddSpring(const _Spring& record) {
  if (record.dwA < m_Particles.size() && record.dwB < m_Particles.size()) m_Springs.push_back(record);
}

void ClothMesh::AddForce(const Vec3D& force, const float& duration) {
  m_vPush = force;
  m_fPushDuration = duration;
  // The push is applied in the next simulation step and then cleared.
  m_bPushPending = true;
}

void ClothMesh::SetParticleMass(float mass) {
  if (m_nSelected < 0 || static_cast<size_t>(m_nSelected) >= m_Particles.size()) return;
  // Mass 4 stores 0.25; mass 0 stores 0 and pins the particle.
  m_Particles[static_cast<size_t>(m_nSelected)].fInvMass = mass == 0.0f ? 0.0f : 1.0f / mass;
}

void ClothMesh::SetTexture(const char* name) {
  MgrRc* manager = MgrRc::GetInst();
  m_pTexture = manager && name ? dynamic_cast<RcTex*>(manager->GetRc(kGroup, name, RcType::kTex)) : nullptr;
}

bool ClothMesh::Update(float elapsed, void*) {
  if (!m_bSimulate) return true;
  m_fStepClock += elapsed;
  if (m_fStepClock > kStepLength) {
    // The clock is clamped to kStepLength so each step integrates exactly 0.1: with 0.03 s frames
    // the fourth frame (0.12) steps with h = 0.1.
    m_fStepClock = kStepLength;
    CalculateSpring();
    CalculateParticle();
    for (size_t i = 0; i < m_TriVertices.size() && i < m_Indices.size(); ++i) {
      m_TriVertices[i].m_vPos = m_Particles[m_Indices[i]].vPos;
    }
    m_fStepClock = 0.0f;
  }
  if (m_bPushPending) {
    m_fPushTimer += elapsed;
    if (m_fPushTimer > m_fPushDuration) {
      m_bPushPending = false;
      m_fPushTimer = 0.0f;
    }
  }
  return true;
}

void ClothMesh::CalculateSpring() {
  for (_Particle& p : m_Particles) {
    p.vForce = Vec3D();
    if (m_bGravity) p.vForce.y -= kGravity;
    // Dividing by the inverse mass multiplies by the mass, so every movable particle gets the same
    // acceleration from a push; pinned particles are skipped to avoid dividing by zero.
    if (p.fInvMass != 0.0f && m_bPushPending) p.vForce += m_vPush / p.fInvMass;
    if (m_bDamping) p.vForce += m_vDrift;
  }
  m_bPushPending = false;  // a push acts in one step
  for (const _Spring& spring : m_Springs) {
    _Particle& a = m_Particles[spring.dwA];
    _Particle& b = m_Particles[spring.dwB];
    const Vec3D d = a.vPos - b.vPos;
    const float length = d.Mag();
    if (length == 0.0f) continue;  // coinciding particles have no direction to pull along
    // Hooke's term plus damping of the closing speed along the spring: at length 1.2, rest 1 and
    // ks 5, fs is 1. The force points along -d, so a stretched spring pulls a toward b.
    const float fs = (length - spring.fRestLength) * spring.fKs;
    const float fd = ((a.vVelocity - b.vVelocity) * d) * spring.fKd / length;
    const Vec3D force = d * (-(fs + fd) / length);
    a.vForce += force;
    b.vForce -= force;
  }
}

void ClothMesh::CalculateParticle() {
  const float h = m_fStepClock;
  for (_Particle& p : m_Particles) {
    if (p.fInvMass == 0.0f) continue;
    const Vec3D next = p.vVelocity + p.vForce * (h * p.fInvMass);
    // The position moves with the old velocity before the velocity is replaced: an explicit Euler
    // step.
    p.vPos += p.vVelocity * h;
    p.vVelocity = next;
  }
}

void ClothMesh::Render(float) {
  if (!m_bCreated || m_TriVertices.empty()) return;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  if (m_pTexture != nullptr) m_pTexture->Update(0u, nullptr);
  // Culling is off so both faces of the cloth draw; counter-clockwise culling is set again
  // afterward.
  device->SetRenderState(plat::gfx::RenderState::kCullMode, plat::gfx::cull::kNone);
  device->SetVertexFormat(CVtx3D::kFVF);
  device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleList, static_cast<u32>(m_TriVertices.size() / 3),
                          m_TriVertices.data(), sizeof(CVtx3D));
  device->SetRenderState(plat::gfx::RenderState::kCullMode, plat::gfx::cull::kCcw);
}

void ClothMesh::Intersect(GeoSphere3D* marker, plat::win::Point point, unsigned& index, float& mass, Vec3D& position) {
  SvrPLine* pipeline = SvrPLine::GetInst();
  if (pipeline == nullptr) return;
  // Best starts at 10000 pixels and only a strictly closer particle replaces it, so ties keep the
  // first. If none is closer, the outputs and m_nSelected are left unchanged.
  float best = 10000.0f;
  for (size_t i = 0; i < m_Particles.size(); ++i) {
    const _Particle& p = m_Particles[i];
    const Vec3D screen = pipeline->WorldToScr(p.vPos);
    const float dx = screen.x - static_cast<float>(point.x);
    const float dy = screen.y - static_cast<float>(point.y);
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (!(distance < best)) continue;
    best = distance;
    if (marker != nullptr) {
      marker->SetPos(p.vPos.x, p.vPos.y, p.vPos.z);
      marker->SetRad(2.0f);
    }
    m_nSelected = static_cast<int>(i);
    index = static_cast<unsigned>(i);
    // A pinned particle reports mass 0.
    mass = p.fInvMass == 0.0f ? 0.0f : 1.0f / p.fInvMass;
    position = p.vPos;
  }
}

std::string ClothMesh::ClothText() const {
  std::string text;
  // Sections of "key = value" lines with CRLF endings. Velocities and forces are written as 0.0,
  // every colour channel as 255, and "oom" holds the inverse mass.
  auto line = [&text](const std::string& s) { text += s + "\r\n"; };
  auto section = [&](const char* name, int count) {
    line(name);
    line("");
    line(Tolm::MakeFS("count = %d", count));
    line("");
  };
  auto real = [&](const std::string& key, float value) { line(Tolm::MakeFS("%s = %f", key.c_str(), static_cast<double>(value))); };
  auto whole = [&](const std::string& key, int value) { line(Tolm::MakeFS("%s = %d", key.c_str(), value)); };
  auto key = [](const char* prefix, int n, const char* suffix) { return Tolm::MakeFS("%s%d%s", prefix, n, suffix); };
  section("[ParticleData]", m_nRegVertices);
  for (size_t i = 0; i < m_Particles.size() && i < static_cast<size_t>(m_nRegVertices); ++i) {
    const _Particle& p = m_Particles[i];
    const int n = static_cast<int>(i);
    real(Tolm::MakeFS("x%d", n), p.vPos.x);
    real(Tolm::MakeFS("y%d", n), p.vPos.y);
    real(Tolm::MakeFS("z%d", n), p.vPos.z);
    for (const char* prefix : {"vx", "vy", "vz", "fx", "fy", "fz"}) {
      line(Tolm::MakeFS("%s = 0.0", key(prefix, n, "").c_str()));
    }
    real(Tolm::MakeFS("oom%d", n), p.fInvMass);
    line("");
  }
  section("[SpringData]", m_nRegSprings);
  for (size_t j = 0; j < m_Springs.size() && j < static_cast<size_t>(m_nRegSprings); ++j) {
    const _Spring& s = m_Springs[j];
    const int n = static_cast<int>(j);
    whole(Tolm::MakeFS("s%dp1", n), static_cast<int>(s.dwA));
    whole(Tolm::MakeFS("s%dp2", n), static_cast<int>(s.dwB));
    real(Tolm::MakeFS("s%dks", n), s.fKs);
    real(Tolm::MakeFS("s%dkd", n), s.fKd);
    line("");
  }
  section("[FaceData]", static_cast<int>(m_GridVertices.size()));
  for (size_t k = 0; k < m_GridVertices.size(); ++k) {
    const int n = static_cast<int>(k);
    real(Tolm::MakeFS("tex%dx", n), m_GridVertices[k].m_vTex.x);
    real(Tolm::MakeFS("tex%dy", n), m_GridVertices[k].m_vTex.y);
    for (const char* prefix : {"dif", "spc"}) {
      for (const char* channel : {"r", "g", "b"}) whole(key(prefix, n, channel), 255);
    }
    line("");
  }
  section("[IndexData]", static_cast<int>(m_Indices.size()));
  for (size_t i = 0; i < m_Indices.size(); ++i) whole(Tolm::MakeFS("i%d", static_cast<int>(i)), m_Indices[i]);
  line("");
  return text;
}

bool ClothMesh::SaveCloth(const char* path) const {
  if (path == nullptr || *path == '\0') return false;
  const std::string text = ClothText();
  RcEtx etx;
  // The size includes the terminating NUL.
  if (!etx.GetData(text.c_str(), static_cast<unsigned>(text.size() + 1), 0)) return false;
  return etx.Save(std::string(path));
}
