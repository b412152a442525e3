/*
 * Base particle emitter: holds the parameters, force fields and an optional spline. It works out
 * where, how fast and in what colours each particle is born, and reads and writes the shared part
 * of an effect file. LoadFromPath reads the type word first, and Load then reads the rest through
 * ReadCommon, so WriteCommon writes the type ahead of exactly the fields ReadCommon expects.
 * Update births a particle on each birth tick and then moves all particles. BeginBlend and
 * EndBlend bracket drawing, with EndBlend restoring the default blend state.
 */
#include "EmitterBase.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "EffectFile.h"
#include "Kernel.h"
#include "SvrD3D.h"
#include "platform/gfx/device.h"
#include "platform/sys/file.h"
#include "platform/sys/random.h"

using Tolm::effect_file::Reader;
using Tolm::effect_file::Writer;

namespace {
constexpr float kRandomScale = 6.103888e-5f;
}  // namespace

EmitterBase::EmitterBase() { Tolm::effect_file::CopyName(m_szName, sizeof m_szName, "None"); }

EmitterBase::~EmitterBase() { EmitterBase::Destroy(); }

// A Random() of 16383 gives 0; each unit away moves the term by kRandomScale, so 16383 units give
// about 1.
float EmitterBase::RandomTerm() { return static_cast<float>(plat::sys::Random() - 16383) * kRandomScale; }

u32 EmitterBase::PackColor(const s32 color[4]) {
  // Channel 3 goes unmasked into the top byte and channels 0, 1, 2 into bytes 2, 1, 0: {255, 128,
  // 0, 255} packs to 0xFFFF8000.
  return (static_cast<u32>(color[3]) << 24) | ((static_cast<u32>(color[0]) & 255u) << 16) |
         ((static_cast<u32>(color[1]) & 255u) << 8) | (static_cast<u32>(color[2]) & 255u);
}

void EmitterBase::StepColours(s32 color[4], const s32 step[4]) {
  // Adding as unsigned wraps on overflow instead of overflowing a signed value.
  for (int n = 0; n < 4; ++n) color[n] = static_cast<s32>(static_cast<u32>(color[n]) + static_cast<u32>(step[n]));
}

void EmitterBase::AddForceField(const Vec3D* position, const Vec3D* force, float radius, float extra) {
  auto field = std::make_unique<_ForceFieldBase>();
  field->Create(position ? *position : Vec3D(), force ? *force : Vec3D(), radius, extra);
  m_FF.push_back(std::move(field));
}

_ForceFieldBase* EmitterBase::GetForce(unsigned index) {
  return index < m_FF.size() ? m_FF[index].get() : nullptr;
}

void EmitterBase::GetSplineName(char* out) const {
  // The whole fixed field is copied, so out must hold sizeof m_szSplineName bytes.
  if (out != nullptr) std::memcpy(out, m_szSplineName, sizeof m_szSplineName);
}

bool EmitterBase::Create(void* name) {
  Tolm::effect_file::CopyName(m_szName, sizeof m_szName, name ? static_cast<const char*>(name) : "None");
  Reset();
  return true;
}

void EmitterBase::Destroy() {
  m_FF.clear();
  m_Vertices.clear();
  m_Vertices.shrink_to_fit();
  m_Spline.Destroy();
}

bool EmitterBase::Update(float, void*) {
  if (m_bFinished) return false;
  if (m_bStopped) return true;
  // BirthSkip ticks pass between two birth ticks: the count restarts on a birth tick.
  const bool birthTick = m_nBorn < m_Params.nTotalParticles && m_nSkipCounter >= m_Params.nBirthSkip;
  if (birthTick) {
    AddParticle();
    m_nSkipCounter = 0;
  }
  CalculateParticle();
  // Particles that follow a spline ignore the force fields.
  if (!m_bParticleSpline) ApplyForceFields();
  if (!birthTick) ++m_nSkipCounter;
  return true;
}

void EmitterBase::RotationToDirection(float rx, float ry, Vec3D& out) {
  const double x = rx, y = ry;
  // Angles are radians: (0, 0) gives (0, 0, 1) and rx = pi/2 gives (-1, 0, 0). The result is unit
  // length.
  out.Set(static_cast<float>(-std::sin(x) * std::cos(y)), static_cast<float>(std::sin(y)),
          static_cast<float>(std::cos(x) * std::cos(y)));
}

void EmitterBase::InputEmitterSpline(const char* path) {
  m_Spline.Create(const_cast<char*>(path));
  Tolm::effect_file::CopyName(m_szSplineName, sizeof m_szSplineName, path);
  m_nSplinePointCount = static_cast<s32>(m_Spline.GetPointCount());
  m_bEmitterSpline = true;
}

void EmitterBase::InputParticleSpline(const char* path) {
  m_Spline.Create(const_cast<char*>(path));
  Tolm::effect_file::CopyName(m_szSplineName, sizeof m_szSplineName, path);
  m_nSplinePointCount = static_cast<s32>(m_Spline.GetPointCount());
  m_bParticleSpline = true;
}

void EmitterBase::ClearSpline() {
  m_Spline.Destroy();
  m_nSplinePointCount = 0;
  m_bEmitterSpline = false;
  m_bParticleSpline = false;
}

void EmitterBase::Setname(const std::string& name) {
  Tolm::effect_file::CopyName(m_szName, sizeof m_szName, name.c_str());
}

// ---- The effect file

void EmitterBase::WriteCommon(Writer& out) const {
  // The order here must match ReadCommon field for field.
  out.U32(m_dwType);
  out.Write(m_szName, sizeof m_szName);
  out.U8(m_bEmitterSpline ? 1 : 0);
  out.U8(m_bParticleSpline ? 1 : 0);
  out.U8(m_bySrcBlend);
  out.U8(m_byDestBlend);
  // The spline name is present only when a spline flag is set; ReadCommon tests the same flags.
  if (m_bEmitterSpline || m_bParticleSpline) out.Write(m_szSplineName, sizeof m_szSplineName);
  const EmitterParams& p = m_Params;
  out.U32(p.dwRepeat);
  for (float f : {p.fRotX, p.fRotXVar, p.fRotY, p.fRotYVar, p.fSpeed, p.fSpeedVar}) out.F32(f);
  for (s32 n : {p.nTotalParticles, p.nBirthRate, p.nBirthSkip, p.nLife, p.nLifeVar}) out.S32(n);
  for (s32 n : p.nStartColor) out.S32(n);
  for (s32 n : p.nStartColorVar) out.S32(n);
  for (s32 n : p.nEndColor) out.S32(n);
  for (s32 n : p.nEndColorVar) out.S32(n);
  out.Vec(p.vOrigin);
  out.Vec(p.vOriginVar);
  out.Vec(p.vAccel);
  out.U32(static_cast<u32>(m_FF.size()));
  for (const auto& field : m_FF) field->Save(out);
}

bool EmitterBase::ReadCommon(Reader& in) {
  // Name takes an array of kNameSize, so this buffer's size must equal it.
  char name[30];
  char splineName[30] = {};
  u8 emitterSpline = 0, particleSpline = 0, src = 0, dest = 0;
  in.Name(name);
  in.Flag(&emitterSpline);
  in.Flag(&particleSpline);
  in.U8(&src);
  in.U8(&dest);
  if (emitterSpline != 0 || particleSpline != 0) in.Name(splineName);
  EmitterParams p;
  in.U32(&p.dwRepeat);
  for (float* f : {&p.fRotX, &p.fRotXVar, &p.fRotY, &p.fRotYVar, &p.fSpeed, &p.fSpeedVar}) in.F32(f);
  for (s32* n : {&p.nTotalParticles, &p.nBirthRate, &p.nBirthSkip, &p.nLife, &p.nLifeVar}) in.S32(n);
  for (s32& n : p.nStartColor) in.S32(&n);
  for (s32& n : p.nStartColorVar) in.S32(&n);
  for (s32& n : p.nEndColor) in.S32(&n);
  for (s32& n : p.nEndColorVar) in.S32(&n);
  in.Vec(&p.vOrigin);
  in.Vec(&p.vOriginVar);
  in.Vec(&p.vAccel);
  u32 fieldCount = 0;
  in.U32(&fieldCount);
  // Everything goes into locals first; members change only after every field, force field and
  // ReadTail have succeeded.
  if (in.Failed()) return false;
  // The particle and field counts are bounded before any force field is allocated.
  if (p.nTotalParticles < 0 || p.nTotalParticles > kMaxParticles || fieldCount > kMaxForceFields) return false;
  ForceFieldList fields;
  for (u32 i = 0; i < fieldCount; ++i) {
    auto field = std::make_unique<_ForceFieldBase>();
    if (!field->Load(in)) return false;
    fields.push_back(std::move(field));
  }
  if (!ReadTail(in) || in.Failed()) return false;

  std::memcpy(m_szName, name, sizeof name);
  m_bEmitterSpline = emitterSpline != 0;
  m_bParticleSpline = particleSpline != 0;
  m_bySrcBlend = src;
  m_byDestBlend = dest;
  m_Params = p;
  m_FF = std::move(fields);
  std::memcpy(m_szSplineName, splineName, sizeof splineName);
  m_Spline.Destroy();
  m_nSplinePointCount = 0;
  if (m_bEmitterSpline || m_bParticleSpline) {
    // The spline is reloaded from the stored name.
    m_Spline.Create(m_szSplineName);
    m_nSplinePointCount = static_cast<s32>(m_Spline.GetPointCount());
  }
  return true;
}

bool EmitterBase::Save(FILE* file) {
  if (file == nullptr) return false;
  Writer out(file);
  WriteCommon(out);
  WriteTail(out);
  return !out.Failed();
}

bool EmitterBase::Load(FILE* file) {
  if (file == nullptr) return false;
  Reader in(file);
  if (!ReadCommon(in)) return false;
  // Reset follows the load so the counters start from the new parameters.
  Reset();
  return true;
}

bool EmitterBase::SaveToPath(const char* path, const char* failure) {
  plat::sys::StdioFile out(path ? plat::sys::OpenStdio(path, "wb") : nullptr);
  if (!out) {
    Kernel::Error(1, Kernel::kLogServer, failure);
    return false;
  }
  const bool written = Save(out.get());
  if (!written) Kernel::WarningError("a value of the effect cannot be stored in an Effect File (byte 0x1A)");
  // A failed close also makes the save fail.
  return plat::sys::CloseStdio(out) && written;
}

bool EmitterBase::LoadFromPath(const char* path, const char* failure) {
  plat::sys::StdioFile in(path ? plat::sys::OpenStdio(path, "rb") : nullptr);
  if (!in) {
    Kernel::Error(1, Kernel::kLogServer, failure);
    return false;
  }
  // This Reader takes only the type word; Load's own Reader carries on from the same file
  // position.
  Reader kindReader(in.get());
  u32 kind = 0;
  if (!kindReader.U32(&kind) || kind != m_dwType) {
    Kernel::WarningError("effect file of another kind or empty (EmitterBase->Load)");
    return false;
  }
  if (!Load(in.get())) {
    Kernel::WarningError("effect file cut short or out of bounds (EmitterBase->Load)");
    return false;
  }
  return true;
}

bool EmitterBase::Save(const char* path) { return SaveToPath(path, "can not save Effect File (EmitterBase->save)"); }

bool EmitterBase::Load(const char* path) { return LoadFromPath(path, "can not load Effect File (EmitterBase->Load)"); }

// ---- Birth rules

bool EmitterBase::InSplineMode() const {
  // A spline flag without points falls back to free mode: no point is ever read.
  return (m_bEmitterSpline || m_bParticleSpline) && m_Spline.GetPointCount() > 0;
}

// Only the low byte of the stored value counts as the step.
u32 EmitterBase::SplineStep() const { return static_cast<u32>(m_Spline.GetStoredValue()) & 0xFFu; }

Vec3D EmitterBase::SplinePoint(u32 index) const {
  const std::vector<Vec3D>& points = m_Spline.GetPoints();
  if (points.empty()) return Vec3D();
  // An index past the end uses the last point: with 3 points, index 7 reads point 2.
  return points[index < points.size() ? index : points.size() - 1];
}

Vec3D EmitterBase::Spread() const {
  const Vec3D& v = m_Params.vOriginVar;
  const float rx = RandomTerm();
  const float ry = RandomTerm();
  const float rz = RandomTerm();
  return Vec3D(rx * v.x, ry * v.y, rz * v.z);
}

Vec3D EmitterBase::BirthPoint(bool firstBirth) const {
  if (InSplineMode()) {
    const u32 index = static_cast<u32>(m_nSplineIndex < 0 ? 0 : m_nSplineIndex);
    // A particle spline births on the spline without spread, starting at point 0; an emitter
    // spline adds spread around the current point.
    if (m_bParticleSpline) return SplinePoint(firstBirth ? 0 : index) + m_vOriginMov;
    return SplinePoint(index) + m_vOriginMov + Spread();
  }
  return m_Params.vOrigin + Spread() + m_vOriginMov;
}

Vec3D EmitterBase::NewVelocity() {
  const float rx = m_Params.fRotX + RandomTerm() * m_Params.fRotXVar;
  const float ry = m_Params.fRotY + RandomTerm() * m_Params.fRotYVar;
  Vec3D direction;
  RotationToDirection(rx, ry, direction);
  return direction * (m_Params.fSpeed + RandomTerm() * m_Params.fSpeedVar);
}

namespace {

// Colours and lives come from effect files and may be anything: sums are taken
// wide and brought back into the integer range instead of overflowing.
s32 Saturated(double value) {
  // NaN gives 0, values below the range give INT32_MIN and 3e9 gives INT32_MAX.
  if (!(value > -2147483648.0)) return value < 0.0 ? INT32_MIN : 0;  // NaN gives 0
  if (value >= 2147483647.0) return INT32_MAX;
  return static_cast<s32>(value);
}

s32 Varied(s32 base, s32 variance) {
  return Saturated(static_cast<float>(base) + EmitterBase::RandomTerm() * static_cast<float>(variance));
}

}  // namespace

void EmitterBase::BirthColours(s32 color[4], s32 step[4], s32& life, bool firstBirth) const {
  const EmitterParams& p = m_Params;
  s32 end[4];
  for (int n = 0; n < 3; ++n) color[n] = Varied(p.nStartColor[n], p.nStartColorVar[n]);
  // Alpha is never varied.
  color[3] = p.nStartColor[3];
  for (int n = 0; n < 3; ++n) end[n] = Varied(p.nEndColor[n], p.nEndColorVar[n]);
  end[3] = p.nEndColor[3];
  life = Saturated(std::trunc(RandomTerm() * static_cast<float>(p.nLifeVar)) + static_cast<double>(p.nLife));
  // Life is at least 1, which also keeps the division below from dividing by zero.
  if (life < 1) life = 1;
  // Alpha's step is set only on the first birth; otherwise step[3] keeps the caller's value.
  const int channels = firstBirth ? 4 : 3;
  for (int n = 0; n < channels; ++n) {
    // The difference is taken in 64 bits and divided with truncation: start 0, end 255 and life 10
    // give a step of 25.
    step[n] = Saturated(static_cast<double>((static_cast<int64_t>(end[n]) - color[n]) / life));
  }
}

void EmitterBase::AdvanceSplineIndex() {
  m_nSplineIndex += static_cast<s32>(SplineStep()) + 1;
  // The index wraps to 0, not by remainder: with 10 points, index 8 and step 2 reach 11 and
  // restart at 0.
  if (m_nSplineIndex >= m_nSplinePointCount) m_nSplineIndex = 0;
}

void EmitterBase::ResetCounters(size_t vertices) {
  m_nBorn = 0;
  m_nDeaths = 0;
  m_nSplineIndex = 0;
  m_nSkipCounter = 0;
  m_nRepeatsLeft = m_Params.dwRepeat;
  m_bFinished = false;
  m_bStopped = false;
  m_Vertices.assign(vertices, CVtx3D());
}

void EmitterBase::BeginBlend(plat::gfx::Device& device) const {
  using plat::gfx::RenderState;
  namespace blend = plat::gfx::blend;
  device.SetRenderState(RenderState::kAlphaBlendEnable, 1);
  // Code 1 selects one and 0 selects the alpha-based factor; any other code leaves the device's
  // current blend factor.
  if (m_byDestBlend == 1) device.SetRenderState(RenderState::kDestBlend, blend::kOne);
  if (m_byDestBlend == 0) device.SetRenderState(RenderState::kDestBlend, blend::kInvSrcAlpha);
  if (m_bySrcBlend == 1) device.SetRenderState(RenderState::kSrcBlend, blend::kOne);
  if (m_bySrcBlend == 0) device.SetRenderState(RenderState::kSrcBlend, blend::kSrcAlpha);
  device.SetTransform(plat::gfx::TransformKind::kWorld, plat::gfx::Matrix::FromFloats(&m_mTransform.m[0][0]));
}

void EmitterBase::EndBlend(plat::gfx::Device& device) {
  using plat::gfx::RenderState;
  // The transform is set back to identity here, so each drawing needs it set again before
  // BeginBlend.
  m_mTransform.SetIdentity();
  device.SetTransform(plat::gfx::TransformKind::kWorld, plat::gfx::Matrix::Identity());
  device.SetRenderState(RenderState::kSrcBlend, plat::gfx::blend::kSrcAlpha);
  device.SetRenderState(RenderState::kDestBlend, plat::gfx::blend::kInvSrcAlpha);
  device.SetRenderState(RenderState::kAlphaBlendEnable, 0);
}
