#pragma once
// A mass-spring cloth: a square grid of particles joined by springs, stepped
// in fixed steps under gravity, a constant drift and short pushes, drawn as a
// textured two-sided mesh. It picks the particle nearest a screen point,
// pins or frees it by its mass, and writes itself as a cloth data file.
// Made for the cloth editing tools; nothing in the game creates one.
#include <string>
#include <vector>

#include "IEntity.h"
#include "TolmTypes.h"
#include "Vec3D.h"
#include "Vtx3D.h"
#include "platform/win/window.h"

class GeoSphere3D;
class RcTex;

struct _Particle {
  Vec3D vPos;
  Vec3D vVelocity;
  Vec3D vForce;
  float fInvMass = 1.0f;  // 0: fixed in place
};

struct _Spring {
  u32 dwA = 0;  // particle indices
  u32 dwB = 0;
  float fRestLength = 0.0f;
  float fKs = 0.0f;
  float fKd = 0.0f;
};

class ClothMesh : public IEntity {
 public:
  static constexpr const char* kGroup = "Cloth";

  ClothMesh();
  virtual ~ClothMesh();
  ClothMesh(const ClothMesh&) = delete;
  ClothMesh& operator=(const ClothMesh&) = delete;

  // Cloths are not read from files: reports the name and answers false.
  bool Create(void* name) override;
  void Destroy() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  // A grid of size x size particles from the origin; false below 3.
  virtual bool Create(u8 size, const Vec3D& origin);

  void AddParticle(const Vec3D& position, const Vec3D& velocity, const float& w);
  void AddParticle(const _Particle& record);
  // A spring at the particles' present distance; false for an index past the last particle.
  bool AddSpring(u32 a, u32 b, const float& ks, const float& kd);
  void AddSpring(const _Spring& record);
  int IncRegVertexNum() { return ++m_nRegVertices; }
  int IncRegSpringNum() { return ++m_nRegSprings; }
  void AddForce(const Vec3D& force, const float& duration);
  void SetUseGravity(bool on) { m_bGravity = on; }
  void SetUseDamping(bool on) { m_bDamping = on; }
  void SetVertical(bool on) { m_bVertical = on; }
  void SetSimulate(bool on) { m_bSimulate = on; }
  void SetParticleSpace(float space) { m_fSpace = space; }
  void SetParticleMass(float mass);
  void SetTexture(const char* name);
  // Picks the particle whose screen projection is nearest the point.
  void Intersect(GeoSphere3D* marker, plat::win::Point point, unsigned& index, float& mass, Vec3D& position);
  // Writes the cloth data file (scrambled text) to the path; false when it cannot be written.
  bool SaveCloth(const char* path) const;
  // The text of the cloth data file.
  std::string ClothText() const;
  void CalculateSpring();
  void CalculateParticle();

  const std::vector<_Particle>& GetParticles() const { return m_Particles; }
  const std::vector<_Spring>& GetSprings() const { return m_Springs; }
  const std::vector<CVtx3D>& GetGridVertices() const { return m_GridVertices; }
  const std::vector<u16>& GetIndices() const { return m_Indices; }
  const std::vector<CVtx3D>& GetTriangleVertices() const { return m_TriVertices; }
  int GetTriangleCount() const { return static_cast<int>(m_Indices.size() / 3); }
  bool IsCreated() const { return m_bCreated; }
  int GetSelected() const { return m_nSelected; }

 private:
  std::vector<_Particle> m_Particles;
  std::vector<_Spring> m_Springs;
  Vec3D m_vPush;
  Vec3D m_vDrift{-0.01f, -0.01f, -0.01f};
  float m_fStepClock = 0.0f;
  float m_fSpace = 5.0f;
  float m_fPushDuration = 0.0f;
  float m_fPushTimer = 0.0f;
  bool m_bDamping = false;
  bool m_bGravity = false;
  bool m_bPushPending = false;
  bool m_bVertical = true;
  bool m_bSimulate = false;
  bool m_bCreated = false;
  std::vector<CVtx3D> m_GridVertices;
  std::vector<u16> m_Indices;
  std::vector<CVtx3D> m_TriVertices;
  int m_nRegVertices = 0;
  int m_nRegSprings = 0;
  RcTex* m_pTexture = nullptr;  // in the group "Cloth"
  int m_nSelected = -1;
};
