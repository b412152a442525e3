/*
 * Sprite particle emitter: each particle is a textured quad of six vertices in a shared vertex
 * array, placed by birth order. AddParticle births up to the birth rate per tick.
 * CalculateParticle moves, rotates, recolours and animates them, either freely (TickFree) or along
 * a spline (TickSpline), with repeats and delays between generations. Render turns the quads
 * toward the view before drawing unless Z billboarding already placed them flat. Texture frames
 * are cells of a square grid atlas, and CalculateTex derives ticks per frame from particle life.
 * The file tail holds the texture, atlas, billboard, size, rotation and spline settings.
 */
#include "EmitterSprite.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "EffectFile.h"
#include "GeoPlane3D.h"
#include "Kernel.h"
#include "Mat3x3.h"
#include "MgrRc.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "platform/gfx/device.h"
#include "platform/gfxutil/matrix.h"
#include "platform/sys/random.h"

namespace {
constexpr const char* kEffectGroup = "Effect";
// Two triangles per sprite: TL, TR, BL and TR, BL, BR, with the shared corners stored twice.
constexpr u32 kVerticesPerSprite = 6;
// Corners in vertex order: TL, TR, BL, copy of TR, copy of BL, BR.
enum Corner { kTL = 0, kTR = 1, kBL = 2, kTRCopy = 3, kBLCopy = 4, kBR = 5 };
}  // namespace

EmitterSprite::EmitterSprite() { m_dwType = EffectKind::kSprite; }

EmitterSprite::~EmitterSprite() { EmitterSprite::Destroy(); }

// Textures are looked up in this resource group, so it must exist before a texture is set. On
// failure it logs and returns false.
bool EmitterSprite::AddEffectGroup() {
  MgrRc* manager = MgrRc::GetInst();
  if (manager != nullptr && manager->AddGp(kEffectGroup) != nullptr) return true;
  Kernel::Error(1, Kernel::kWinOutServer, "cannot add rcgroup : Effect");
  return false;
}

bool EmitterSprite::Create(void* name) {
  EmitterBase::Create(name);
  return AddEffectGroup();
}

void EmitterSprite::Destroy() {
  m_Particles.clear();
  m_pTexture = nullptr;
  EmitterBase::Destroy();
}

void EmitterSprite::Reset() {
  // Negative totals clamp to 0. Example: 10 particles reserve 60 vertices.
  const size_t total = static_cast<size_t>(std::clamp(m_Params.nTotalParticles, 0, kMaxParticles));
  ResetCounters(total * kVerticesPerSprite);
  m_Particles.clear();
  m_bRestartPending = false;
  // The tick counter starts at 1 so that CalculateParticle's "greater than" test counts whole
  // frame periods.
  m_dwTickCounter = 1;
  m_dwDelayCounter = m_dwSplineDelay;
}

bool EmitterSprite::Update(float elapsed, void* param) { return EmitterBase::Update(elapsed, param); }

void EmitterSprite::SetTexture(const char* name) {
  Tolm::effect_file::CopyName(m_szTexName, sizeof m_szTexName, name);
  MgrRc* manager = MgrRc::GetInst();
  // Gives null when there is no manager or the resource is not an RcTex.
  m_pTexture = manager ? dynamic_cast<RcTex*>(manager->GetRc(kEffectGroup, m_szTexName, RcType::kTex)) : nullptr;
}

// Stores the name only, with no lookup; SetTexture also resolves the texture.
void EmitterSprite::SetTextureName(const char* name) {
  Tolm::effect_file::CopyName(m_szTexName, sizeof m_szTexName, name);
}

void EmitterSprite::CalculateTex() {
  // A row count of 0 is treated as 1. A row of 4 gives cells a quarter of the texture wide.
  if (m_dwTexInRow == 0) m_dwTexInRow = 1;
  m_fCellSize = 1.0f / static_cast<float>(m_dwTexInRow);
  // A single frame means no animation. A frame-tick period of 0 turns off frame ticks in
  // CalculateParticle.
  if (m_dwTexStart == m_dwTexEnd) {
    m_dwFrameTicks = 0;
    m_dwTexRepeat = 0;
    return;
  }
  if (m_dwTexRepeat == 0) m_dwTexRepeat = 1;
  // A first frame past the last still counts one frame a run.
  // Wide (the engine's u64 is a 4-byte stored field): 2^32 frames must not wrap to 0.
  const uint64_t frames = m_dwTexEnd > m_dwTexStart ? uint64_t{m_dwTexEnd} - m_dwTexStart + 1 : 1;
  // Example: frames 2 to 5 give 4 frames, repeated 2 times gives 8. A life of 80 then gives 10
  // ticks per frame, and at least 1 tick is used.
  const uint64_t divisor = frames * m_dwTexRepeat;
  const uint64_t ticks = uint64_t{static_cast<u32>(m_Params.nLife)} / divisor;
  m_dwFrameTicks = std::max<u32>(static_cast<u32>(ticks), 1u);
}

void EmitterSprite::NewShape(_Sprite& s) {
  // Each size and the spin rate are the base value plus a random term times the variance; the
  // angle starts at 0.
  s.fHeight = m_fHeight + RandomTerm() * m_fHeightVar;
  s.fWidth = m_fWidth + RandomTerm() * m_fWidthVar;
  s.fRotSpeed = m_fRotSpeed + RandomTerm() * m_fRotVar;
  s.fAngle = 0.0f;
}

void EmitterSprite::AddParticle() {
  const u32 step = SplineStep();
  // In spline-all mode, the first birth sizes the pool from the spline: 100 points at step 4 give
  // 25 particles, all born in one tick because the birth rate equals the total. Step 0 uses every
  // point.
  if (m_bSplineAll && m_nBorn == 0 && InSplineMode()) {
    const s32 count = static_cast<s32>(m_Spline.GetPointCount());
    const s32 n = std::min(step == 0 ? count : count / static_cast<s32>(step), kMaxParticles);
    m_Params.nTotalParticles = n;
    m_Params.nBirthRate = n;
    m_Vertices.assign(static_cast<size_t>(n + 1) * kVerticesPerSprite, CVtx3D());
  }
  for (s32 round = 0; round < m_Params.nBirthRate && m_nBorn < m_Params.nTotalParticles; ++round) {
    // Stops when another six vertices would not fit in the array.
    if (static_cast<size_t>(m_nBorn + 1) * kVerticesPerSprite > m_Vertices.size()) break;
    _Sprite s;
    s.dwIndex = static_cast<u32>(m_nBorn) * kVerticesPerSprite;
    s.dwFrame = m_dwTexStart;
    s.dwLastFrame = m_dwTexEnd;
    const u32 birth = static_cast<u32>(m_nBorn);
    ++m_nBorn;
    if (m_bSplineAll && InSplineMode()) {
      // Particle i sits on spline point step times i (with step at least 1), shifted by the moving
      // origin.
      s.vPos = SplinePoint(std::max<u32>(step, 1u) * birth) + m_vOriginMov;
    } else {
      s.vPos = BirthPoint(true);
    }
    s.vPrevPos = s.vPos;
    s.vVelocity = NewVelocity();
    BirthColours(s.nColor, s.nColorStep, s.nLife, true);
    std::copy(s.nColor, s.nColor + 4, s.nPrevColor);
    NewShape(s);
    // Picks the spin direction at random.
    s.bTurnUp = (plat::sys::Random() & 1) != 0;
    m_Particles.push_back(s);
    SetSprite(m_Particles.back());
  }
}

void EmitterSprite::SetSprite(const _Sprite& s) {
  // Frame to cell: with a row of 4, frame 6 is column 2 of row 1, so u runs from 0.5 to 0.75 and v
  // from 0.25 to 0.5. Only colour and UVs are written for all sprites here.
  if (static_cast<size_t>(s.dwIndex) + kVerticesPerSprite > m_Vertices.size()) return;
  CVtx3D* v = &m_Vertices[s.dwIndex];
  const u32 row = m_dwTexInRow == 0 ? 1 : m_dwTexInRow;
  const float c = static_cast<float>((s.dwFrame % row) % 256);
  const float w = static_cast<float>((s.dwFrame / row) % 256);
  const float cell = m_fCellSize;
  const u32 color = PackColor(s.nColor);
  const Corner corners[4] = {kTL, kTR, kBL, kBR};
  const float du[4] = {0, 1, 0, 1}, dv[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    v[corners[i]].m_dwColor = color;
    v[corners[i]].m_vTex = Vec2D((c + du[i]) * cell, (w + dv[i]) * cell);
  }
  // Z billboards lie flat in x and z at the sprite's y, turned about its centre by the angle.
  // Otherwise positions are left for PlaceCorners during Render.
  if (m_bBillBoardZ) {
    const Vec3D& p = s.vPos;
    const float hw = s.fWidth * 0.5f, hh = s.fHeight * 0.5f;
    v[kTL].m_vPos.Set(p.x - hw, p.y, p.z + hh);
    v[kTR].m_vPos.Set(p.x + hw, p.y, p.z + hh);
    v[kBL].m_vPos.Set(p.x - hw, p.y, p.z - hh);
    v[kBR].m_vPos.Set(p.x + hw, p.y, p.z - hh);
    Mat3x3 turn;
    turn.SetRot(p.x, p.z, s.fAngle);
    for (Corner corner : corners) turn.Multiply(v[corner].m_vPos.x, v[corner].m_vPos.z);
  }
  // The copies keep the shared corners of both triangles identical.
  v[kTRCopy] = v[kTR];
  v[kBLCopy] = v[kBL];
}

void EmitterSprite::Move(_Sprite& s) {
  // On a frame tick the frame advances, wrapping to the start after the last frame.
  if (m_bFrameTick) s.dwFrame = s.dwFrame >= s.dwLastFrame ? m_dwTexStart : s.dwFrame + 1;
  // In free mode, a waiting sprite that moves again gets its starting alpha back.
  if (!InSplineMode() && s.bWaiting) {
    s.bWaiting = false;
    s.nColor[3] = m_Params.nStartColor[3];
  }
  // With the particle spline on, positions are not integrated here.
  if (!m_bParticleSpline) {
    s.vPrevPos = s.vPos;
    s.vPos += s.vVelocity * 10.0f;
    s.vVelocity += m_Params.vAccel;
  }
  s.fAngle += s.bTurnUp ? s.fRotSpeed : -s.fRotSpeed;
  // Keeps the angle strictly between -360 and 360.
  if (s.fAngle >= 360.0f) s.fAngle -= 360.0f;
  if (s.fAngle <= -360.0f) s.fAngle += 360.0f;
  std::copy(s.nColor, s.nColor + 4, s.nPrevColor);
  StepColours(s.nColor, s.nColorStep);
  s.fHeight += m_fSizeVar;
  s.fWidth += m_fSizeVar;
  // If shrinking pushes either size below zero, both become zero.
  if (s.fHeight < 0.0f || s.fWidth < 0.0f) s.fHeight = s.fWidth = 0.0f;
  SetSprite(s);
}

// renewShape restarts frames and shape. In spline-all mode the position is kept. The previous
// alpha step survives the new colours, and the sprite is marked waiting.
void EmitterSprite::Rebirth(_Sprite& s, bool renewShape) {
  if (renewShape) {
    s.dwFrame = m_dwTexStart;
    s.dwLastFrame = m_dwTexEnd;
    NewShape(s);
  }
  if (!(m_bSplineAll && InSplineMode())) {
    s.vPos = BirthPoint(false);
    s.vPrevPos = s.vPos;
  }
  s.vVelocity = NewVelocity();
  const s32 alphaStep = s.nColorStep[3];
  BirthColours(s.nColor, s.nColorStep, s.nLife, false);
  s.nColorStep[3] = alphaStep;
  std::copy(s.nColor, s.nColor + 4, s.nPrevColor);
  s.bWaiting = true;
}

// With onlyWhenVisible set, an already transparent sprite is not rewritten.
void EmitterSprite::Hide(_Sprite& s, bool onlyWhenVisible) {
  if (onlyWhenVisible && s.nColor[3] == 0) return;
  s.nColor[3] = 0;
  SetSprite(s);
}

// Zeroes the colour of all six vertices directly, without going through SetSprite.
void EmitterSprite::MakeInvisible(const _Sprite& s) {
  if (static_cast<size_t>(s.dwIndex) + kVerticesPerSprite > m_Vertices.size()) return;
  for (u32 i = 0; i < kVerticesPerSprite; ++i) m_Vertices[s.dwIndex + i].m_dwColor = 0;
}

void EmitterSprite::CalculateParticle() {
  m_bFrameTick = false;
  // The first frame tick comes on the 11th call when the period is 10; after that, one comes every
  // 10th call, because the counter resets to 1 and is then incremented.
  if (m_dwFrameTicks != 0 && m_dwTickCounter > m_dwFrameTicks) {
    m_bFrameTick = true;
    m_dwTickCounter = 1;
  }
  if (InSplineMode()) {
    TickSpline();
  } else {
    TickFree();
  }
  ++m_dwTickCounter;
}

void EmitterSprite::TickFree() {
  const bool repeating = m_Params.dwRepeat != 0;
  bool rebirthAllowed = true;
  // After a generation ends with a delay set, rebirth is blocked for m_dwSplineDelay ticks. Then
  // the pool is cleared so AddParticle births afresh.
  if (m_bRestartPending && m_dwSplineDelay != 0) {
    if (m_dwDelayCounter > 0) {
      --m_dwDelayCounter;
      rebirthAllowed = false;
    } else {
      m_bRestartPending = false;
      m_dwDelayCounter = m_dwSplineDelay;
      m_Particles.clear();
      m_nBorn = 0;
    }
  }
  if (repeating && m_nRepeatsLeft == 0) {
    m_nSplineIndex = 0;
    m_Particles.clear();
    m_bFinished = true;
    return;
  }
  for (_Sprite& s : m_Particles) {
    if (repeating && s.bDone) continue;
    // A waiting sprite runs only with no delay, or when repeating with rebirth allowed and no
    // deaths yet in this generation. Otherwise it stays hidden.
    const bool runs = m_dwSplineDelay == 0 || !s.bWaiting || (repeating && rebirthAllowed && m_nDeaths == 0);
    if (!runs) {
      Hide(s, true);
      continue;
    }
    --s.nLife;
    Move(s);
    if (s.nLife >= 1) continue;
    ++m_nDeaths;
    // In the last generation, dead sprites are retired and made invisible.
    if (repeating && m_nRepeatsLeft == 1) {
      s.bDone = true;
      MakeInvisible(s);
    } else if (m_dwSplineDelay == 0) {
      Rebirth(s, true);
    } else {
      s.bWaiting = true;
      Hide(s, true);  // waits hidden for the next burst
    }
  }
  // An empty pool ends a generation every tick: Repeat n finishes after n + 1 ticks.
  if (m_nDeaths == m_Params.nTotalParticles) {
    m_nDeaths = 0;
    if (repeating) --m_nRepeatsLeft;
    // Sets the flag that the delay branch at the top of the next tick acts on.
    m_bRestartPending = true;
  }
}

// Advances step plus 1 points per tick. With 20 points and step 1, the index goes 2, 4, up to 18;
// then 20 is past the end and it stays at 18. It returns false while the delay counts down, then
// restarts at 0 and, with a delay set, empties the pool.
bool EmitterSprite::WalkSpline() {
  const s32 step = static_cast<s32>(SplineStep()) + 1;
  m_nSplineIndex += step;
  if (m_nSplineIndex < m_nSplinePointCount) return true;
  m_nSplineIndex -= step;
  if (m_dwDelayCounter > 0) {
    --m_dwDelayCounter;
    return false;
  }
  m_nSplineIndex = 0;
  if (m_dwSplineDelay != 0) {
    m_dwDelayCounter = m_dwSplineDelay;
    m_Particles.clear();
    m_nBorn = 0;
  }
  return true;
}

void EmitterSprite::TickSpline() {
  const bool repeating = m_Params.dwRepeat != 0;
  const bool rebirthAllowed = WalkSpline();
  if (repeating && m_nRepeatsLeft == 0) {
    m_nSplineIndex = 0;
    m_Particles.clear();
    m_bFinished = true;
    return;
  }
  for (_Sprite& s : m_Particles) {
    if (repeating && s.bDone) continue;
    --s.nLife;
    // While the walk waits at the end, expired sprites are hidden instead of reborn.
    if (!rebirthAllowed && s.nLife < 1) {
      Hide(s, false);
      continue;
    }
    Move(s);
    if (s.nLife >= 1) continue;
    if (!repeating) {
      Rebirth(s, true);
      continue;
    }
    // When repeating, a dead sprite always restarts frames and shape here, so the rebirth below
    // passes false.
    s.dwFrame = m_dwTexStart;
    s.dwLastFrame = m_dwTexEnd;
    NewShape(s);
    ++m_nDeaths;
    if (m_nRepeatsLeft == 1) {
      s.bDone = true;
      MakeInvisible(s);
    } else {
      Rebirth(s, false);
    }
  }
  if (repeating && m_nDeaths == m_Params.nTotalParticles) {
    --m_nRepeatsLeft;
    m_nDeaths = 0;
  }
}

void EmitterSprite::ApplyForceFields() {
  // Force fields act on the particle records, not the vertices; Render builds the quads from these
  // records.
  for (auto& field : m_FF) field->ApplyToSprites(m_Particles);
}

// Right is scaled by half the height and up by half the width, around the sprite's centre.
void EmitterSprite::PlaceCorners(_Sprite& s, const Vec3D& right, const Vec3D& up) {
  if (static_cast<size_t>(s.dwIndex) + kVerticesPerSprite > m_Vertices.size()) return;
  CVtx3D* v = &m_Vertices[s.dwIndex];
  const Vec3D& p = s.vPos;
  const Vec3D r = right * (s.fHeight * 0.5f);
  const Vec3D u = up * (s.fWidth * 0.5f);
  v[kTL].m_vPos = p + u - r;
  v[kTR].m_vPos = p + u + r;
  v[kBL].m_vPos = p - u - r;
  v[kBR].m_vPos = p - u + r;
  // Y billboarding averages each edge's x and z so the side edges stand vertical.
  if (m_bBillBoardY) {
    // Vertical left and right edges: each edge's two corners share x and z.
    for (auto [a, b] : {std::pair{kTR, kBR}, std::pair{kTL, kBL}}) {
      const float x = (v[a].m_vPos.x + v[b].m_vPos.x) * 0.5f;
      const float z = (v[a].m_vPos.z + v[b].m_vPos.z) * 0.5f;
      v[a].m_vPos.x = v[b].m_vPos.x = x;
      v[a].m_vPos.z = v[b].m_vPos.z = z;
    }
  }
  v[kTRCopy].m_vPos = v[kTR].m_vPos;
  v[kBLCopy].m_vPos = v[kBL].m_vPos;
  // Only when rotation is configured: the quad turns by its angle about its plane normal, through
  // its centre, using a move to the origin, a rotation and a move back.
  if (m_fRotSpeed != 0.0f || m_fRotVar != 0.0f) {
    GeoPlane3D plane;
    plane.Set(v[kTL].m_vPos, v[kTR].m_vPos, v[kBL].m_vPos);
    const Vec3D axis = plane.GetNormal();
    const plat::gfx::Matrix turn = plat::gfxutil::RotationAxis(axis.x, axis.y, axis.z, s.fAngle);
    Mat4x4 rotation, to, back;
    std::memcpy(rotation.m, turn.m, sizeof rotation.m);
    to.SetTranslate(-p.x, -p.y, -p.z);
    back.SetTranslate(p);
    const Mat4x4 about = to * rotation * back;
    for (u32 i = 0; i < kVerticesPerSprite; ++i) v[i].m_vPos = v[i].m_vPos * about;
  }
}

void EmitterSprite::Render(float) {
  if (m_bFinished) return;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  Mat4x4 view;
  if (SvrPLine* pipeline = SvrPLine::GetInst()) pipeline->GetTM(SvrPLine::kView, &view);
  // The normalised first two columns of transform times view give the screen-facing right and up
  // directions.
  const Mat4x4 toView = m_mTransform * view;
  Vec3D right = toView.GetCol(0);
  Vec3D up = toView.GetCol(1);
  right.Normalize();
  up.Normalize();
  if (!m_bBillBoardZ) {
    const bool spline = InSplineMode();
    for (_Sprite& s : m_Particles) {
      // In spline mode every sprite is placed. Otherwise retired and waiting sprites keep their
      // old corners.
      if (spline || (!s.bDone && !s.bWaiting)) PlaceCorners(s, right, up);
    }
  }
  if (m_pTexture != nullptr) m_pTexture->Update(0u, nullptr);
  using plat::gfx::RenderState;
  device->SetVertexFormat(CVtx3D::kFVF);
  // Depth writes are off and culling is off while drawing. Afterwards they are set back to on and
  // counter-clockwise, not to any earlier values.
  device->SetRenderState(RenderState::kZWriteEnable, 0);
  device->SetRenderState(RenderState::kCullMode, plat::gfx::cull::kNone);
  BeginBlend(*device);
  // Clamped to the sprites the vertex array holds; each sprite is two triangles.
  const u32 drawable = std::min<u32>(static_cast<u32>(m_nBorn), static_cast<u32>(m_Vertices.size() / kVerticesPerSprite));
  if (!m_Particles.empty() && drawable > 0) {
    device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleList, 2 * drawable, m_Vertices.data(), sizeof(CVtx3D));
  }
  EndBlend(*device);
  device->SetRenderState(RenderState::kCullMode, plat::gfx::cull::kCcw);
  device->SetRenderState(RenderState::kZWriteEnable, 1);
}

// ---- The effect file

void EmitterSprite::WriteTail(Tolm::effect_file::Writer& out) const {
  // The field order must match ReadTail exactly.
  out.Name(m_szTexName);
  for (u32 v : {m_dwTexInRow, m_dwTexStart, m_dwTexEnd, m_dwTexRepeat}) out.U32(v);
  out.U8(m_bBillBoardY ? 1 : 0);
  out.U8(m_bBillBoardZ ? 1 : 0);
  for (float f : {m_fHeight, m_fHeightVar, m_fWidth, m_fWidthVar, m_fRotSpeed, m_fRotVar}) out.F32(f);
  out.U8(m_bSplineAll ? 1 : 0);
  out.U32(m_dwSplineDelay);
  out.F32(m_fSizeVar);
}

bool EmitterSprite::ReadTail(Tolm::effect_file::Reader& in) {
  // Reads into locals and applies them only if every read succeeded.
  char texName[30];
  u32 words[4] = {};
  u8 billY = 0, billZ = 0, splineAll = 0;
  float floats[6] = {};
  u32 splineDelay = 0;
  float sizeVar = 0.0f;
  in.Name(texName);
  for (u32& w : words) in.U32(&w);
  in.U8(&billY);
  in.U8(&billZ);
  for (float& f : floats) in.F32(&f);
  in.U8(&splineAll);
  in.U32(&splineDelay);
  in.F32(&sizeVar);
  if (in.Failed()) return false;
  SetTexture(texName);
  SetTexInRow(words[0]);
  m_dwTexStart = words[1];
  m_dwTexEnd = words[2];
  m_dwTexRepeat = words[3];
  m_bBillBoardY = billY != 0;
  m_bBillBoardZ = billZ != 0;
  m_fHeight = floats[0];
  m_fHeightVar = floats[1];
  m_fWidth = floats[2];
  m_fWidthVar = floats[3];
  m_fRotSpeed = floats[4];
  m_fRotVar = floats[5];
  m_bSplineAll = splineAll != 0;
  m_dwSplineDelay = splineDelay;
  m_fSizeVar = sizeVar;
  return true;
}

bool EmitterSprite::Load(FILE* file) {
  // The resource group must exist before reading, and CalculateTex then derives frame timing from
  // the loaded values.
  if (!AddEffectGroup()) return false;
  if (!EmitterBase::Load(file)) return false;
  CalculateTex();
  return true;
}

bool EmitterSprite::Save(const char* path) {
  return SaveToPath(path, "can not save Effect File (EmitterSprite->Save)");
}

bool EmitterSprite::Load(const char* path) {
  if (!AddEffectGroup()) return false;
  return LoadFromPath(path, "can not load Effect File (EmitterSprite->Load)");
}
