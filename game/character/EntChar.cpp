/*
 * Builds a character from its creation record and the game data, steps its motion state each
 * frame, and draws it as skin, equipment and effects, plus the overlay passes. Create must run
 * first: it sets the type and description, enters the "Stand" state of the motion table, takes the
 * skeleton's volumes and hands the dictionaries and the texture pool to the parts. Update returns
 * false once the time counted since the last reset passes the environment's remove-list time, then
 * restarts the count. The CharHost and EffectHost methods at the end forward the parts' requests
 * to the sound service, the send calls and the skeleton.
 */
#include "EntChar.h"

#include <cstdio>

#include "Camera.h"
#include "ChBone.h"
#include "Cursor.h"
#include "EntItem.h"
#include "Font.h"
#include "MgrRc.h"
#include "NumHelpers.h"
#include "PoolTex.h"
#include "PsrIni.h"
#include "RcBone.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "SvrPlaySound.h"
#include "ViewFrustum.h"
#include "corvant/Corvant.h"
#include "logic/IGameData.h"

namespace {

constexpr const char* kPlayerGroup = "Player";
constexpr float kCellSize = 20.0f;
constexpr float kShadowProbe = 20.0f;
// Lifts the flat shadow off the ground it lies on.
constexpr float kShadowLift = 0.05f;
constexpr u32 kLandEvent = 10000;

}  // namespace

EntChar::EntChar()
    : m_Status(this), m_Move(this), m_Ani(this), m_Equip(this), m_Effect(this, this), m_Magic(this) {
  m_dwStyle = kStyleChar;
}

// Called qualified, so this class's Destroy runs even from the destructor.
EntChar::~EntChar() { EntChar::Destroy(); }

bool EntChar::Create(void* param) {
  auto* desc = static_cast<EntCharDesc*>(param);
  // Fails before any field is set when the record or its game data is missing.
  if (desc == nullptr || desc->pGameData == nullptr) return false;
  IGameData* data = desc->pGameData;
  SetFlag(kFlagCreated);
  m_pGameData = data;
  m_pDesc = desc->pDesc;
  m_dwType = desc->Type;
  m_dwSubType = desc->SubType;

  m_Ani.Create(data->GetPsrCd(m_dwType));
  m_pMotionTable = data->GetMotionTable();
  // Without a motion table or a "Stand" state, m_pState stays null and Update skips the motion
  // step.
  m_pState = m_pMotionTable != nullptr ? m_pMotionTable->Find("Stand") : nullptr;
  if (m_pState != nullptr) m_pState->Enter(*this, MotionDesc{"Stand", "Stand", 0}, m_MotionParam);
  // Must follow m_Ani.Create, since the volumes come from the animation's skeleton.
  TakeVolumes();

  MgrRc* rc = MgrRc::GetInst();
  m_pShadowTex = dynamic_cast<RcTex*>(rc->GetRc(kPlayerGroup, kShadowTex, RcType::kTex));
  m_pIconTex = dynamic_cast<RcTex*>(rc->GetRc(kPlayerGroup, kIconTex, RcType::kTex));

  m_Magic.SetDic(data->GetMagicDic());
  m_Effect.Create(data->GetDynEffIni(), data->GetEffectDic());
  m_Move.Stand();
  m_pPoolTex = data->GetTexPool();
  PsrTd* pieces = data->GetPsrTd(m_dwType);
  // Without texture pieces for the type, GetCompositeTex returns null and the skin's own texture
  // shows.
  m_bComposed = pieces != nullptr;
  m_Equip.Init(data->GetItemDic(), m_pPoolTex, pieces);
  return true;
}

// Only a texture of the pool goes back to it (an exhausted pool hands out a
// shared fallback that is no member), and only once.
void EntChar::Destroy() {
  RcTex* texture = m_pPoolTex;
  // Cleared before the checks, so a second Destroy, such as the destructor's after an explicit
  // one, returns at once.
  m_pPoolTex = nullptr;
  if (texture == nullptr || m_pGameData == nullptr) return;
  PoolTex* pool = m_pGameData->GetPoolTex();
  if (pool != nullptr && pool->GetPoolNum(texture) != PoolTex::kNotMember) pool->SetPool(texture, 0);
}

void EntChar::TakeVolumes() {
  m_pMainBV = m_Ani.GetMainBV();
  for (unsigned i = 0; i < kSubBVCount; ++i) m_pSubBV[i] = m_Ani.GetBV(static_cast<u16>(i));
  m_pPickBV = m_Ani.GetPickBV();
  // Only the main volume is moved to the character; the sub volumes and the pick volume are taken
  // as they are.
  if (m_pMainBV != nullptr) m_pMainBV->SetPos(m_vPos);
}

bool EntChar::Update(float elapsed, void*) {
  // When the state reports it is done, it leaves with "Stand" as the follow-up, the idle effect is
  // removed if present, and the table enters the next state from that request.
  if (m_pState != nullptr && !m_pState->Update(*this, m_MotionParam, elapsed)) {
    MotionDesc desc{"Stand", "Stand", 0};
    m_pState->Leave(*this, &desc, m_MotionParam);
    const u32 idle = m_Effect.GetIdleEff();
    if (idle != 0 && m_Effect.Has(idle)) m_Effect.Remove(idle);
    m_pState = m_pMotionTable != nullptr ? m_pMotionTable->Enter(*this, &desc, m_MotionParam) : nullptr;
  }
  m_Move.Stand();
  m_fRemoveTimer += elapsed;
  // With a remove time of 30, the frame that brings the timer to 30.1 returns false and restarts
  // it at 0.
  if (m_fRemoveTimer <= SvrEnv::GetInst()->m_fRemoveListTime) return true;
  m_fRemoveTimer = 0.0f;
  return false;
}

u32 EntChar::GroundColour() const {
  const u32 colour = m_Move.GetGround().colour;
  // A ground colour of 0 is treated as no probe yet.
  return colour != 0 ? colour : CharAni::kWhite;
}

void EntChar::Render(float elapsed) {
  // Highlighting wins over the ground's light.
  SetColor(IsHighlighted() ? CharAni::kHighlight : GroundColour());
  m_Ani.RenderSkin(elapsed, m_vPos, m_vRot);
  m_Equip.Render(elapsed);
  m_Effect.Update(elapsed);
}

// Type 0 with subtype 3 gives "EntChar_0_3".
std::string EntChar::GetRcCgName(unsigned short type, unsigned short subType) {
  return "EntChar_" + std::to_string(type) + "_" + std::to_string(subType & 0xFFFFu);
}

void EntChar::SetColor(unsigned int colour) {
  // Only a change of colour reaches the animation and equipment; the cache starts at 0xFFFFFFFF,
  // so a first call with that value changes nothing.
  if (colour == m_dwColourCache) return;
  m_dwColourCache = colour;
  m_Ani.SetColour(colour);
  m_Equip.SetColour(colour);
}

void EntChar::SetPos(float x, float y, float z) { SetPos(Vec3D(x, y, z)); }

void EntChar::SetPos(const Vec3D& v) {
  EntBase::SetPos(v);
  // The main volume moves with the entity, so collisions follow the character.
  if (m_pMainBV != nullptr) m_pMainBV->SetPos(v);
}

void EntChar::AddPos(float x, float y, float z) { AddPos(Vec3D(x, y, z)); }

void EntChar::AddPos(const Vec3D& v) {
  EntBase::AddPos(v);
  if (m_pMainBV != nullptr) m_pMainBV->AddPos(v);
}

// Leaving always clears the highlight; the own character is never highlighted and never changes
// the cursor.
void EntChar::OnCurserOver(bool over, u32, u32) {
  if (!over) {
    ClrFlag(kFlagHighlight);
    return;
  }
  if (IsMine()) return;
  SetFlag(kFlagHighlight);
  Cursor::GetInst()->ChangeCursor(CursorOver());
}

u32 EntChar::CursorOver() const {
  const bool dead = m_pState != nullptr && m_pState->GetName() == "Dead";
  // This check precedes the NPC one, so a peaceful NPC never gets the loot cursor.
  if (m_dwID == kSpecialCharID || IsPeaceful()) return dead ? kCursorAttack : kCursorTalk;
  if (IsNpc()) return dead ? kCursorLoot : kCursorTalk;
  return kCursorAttack;
}

// Overlay passes.

std::array<CVtx3D, 4> EntChar::GetShadowQuad() const {
  _Elf_Output ground;
  ground.step = kShadowProbe;
  ground.size = kShadowSize;
  std::array<CVtx3D, 4> quad;
  // The ground is probed at the feet; on success its quad is taken as it is.
  if (SvrLand::GetInst()->Get_Data(m_vPos.x, m_vPos.z, &ground)) {
    for (size_t i = 0; i < quad.size(); ++i) quad[i].m_vPos = ground.quad[i].m_vPos;
  } else {
    // A flat square 8 units wide centred at the feet: at (100, 5, 50) its corners span x 96 to 104
    // and z 46 to 54 at height 5.05.
    const float y = m_vPos.y + kShadowLift;
    quad[0].m_vPos = Vec3D(m_vPos.x - kShadowSize, y, m_vPos.z + kShadowSize);
    quad[1].m_vPos = Vec3D(m_vPos.x + kShadowSize, y, m_vPos.z + kShadowSize);
    quad[2].m_vPos = Vec3D(m_vPos.x - kShadowSize, y, m_vPos.z - kShadowSize);
    quad[3].m_vPos = Vec3D(m_vPos.x + kShadowSize, y, m_vPos.z - kShadowSize);
  }
  // Texture corners follow the strip's vertex order: far-left, far-right, near-left, near-right.
  const Vec2D corners[4] = {Vec2D(0.0f, 0.0f), Vec2D(1.0f, 0.0f), Vec2D(0.0f, 1.0f), Vec2D(1.0f, 1.0f)};
  for (size_t i = 0; i < quad.size(); ++i) {
    quad[i].m_dwColor = CharAni::kWhite;
    quad[i].m_vTex = corners[i];
  }
  return quad;
}

// The shadow darkens what lies beneath by its own alpha.
void EntChar::RenderShadow() {
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  const std::array<CVtx3D, 4> quad = GetShadowQuad();
  using plat::gfx::RenderState;
  namespace blend = plat::gfx::blend;
  if (m_pShadowTex != nullptr) {
    m_pShadowTex->Update(0u, nullptr);
  } else {
    device->SetTexture(nullptr);
  }
  // The quad's vertices are already in world coordinates.
  device->SetTransform(plat::gfx::TransformKind::kWorld, plat::gfx::Matrix::Identity());
  device->SetRenderState(RenderState::kAlphaBlendEnable, 1);
  device->SetRenderState(RenderState::kAlphaTestEnable, 1);
  // Source weighted zero and destination by source alpha: the pixel beneath is multiplied by the
  // shadow's alpha.
  device->SetRenderState(RenderState::kSrcBlend, blend::kZero);
  device->SetRenderState(RenderState::kDestBlend, blend::kSrcAlpha);
  device->SetVertexFormat(CVtx3D::kFVF);
  device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, quad.data(), sizeof(CVtx3D));
  // Puts back the usual alpha blend and turns both tests off for the passes that follow.
  device->SetRenderState(RenderState::kSrcBlend, blend::kSrcAlpha);
  device->SetRenderState(RenderState::kDestBlend, blend::kInvSrcAlpha);
  device->SetRenderState(RenderState::kAlphaTestEnable, 0);
  device->SetRenderState(RenderState::kAlphaBlendEnable, 0);
}

void EntChar::RenderMoveEffect(float elapsed) { m_Effect.RenderMove(elapsed); }

void EntChar::RenderDeadEffect(float elapsed) {
  // The dead effect shows for NPCs only.
  if (IsNpc()) m_Effect.RenderDead(elapsed);
}

void EntChar::RenderEffects(float elapsed) {
  m_Effect.Render(elapsed);
  m_Equip.RenderEffects(elapsed);
}

void EntChar::RenderName() {
  Camera* camera = Camera::GetInst();
  ViewFrustum* frustum = camera != nullptr ? camera->GetVF() : nullptr;
  // Only characters whose position lies in the view frustum get a label.
  if (frustum == nullptr || !frustum->PointInFrustum(m_vPos)) return;
  Font* font = Font::GetInst();
  if (m_dwChatCount != 0) {
    font->RenderID(m_vPos, kChatColour, m_strName.c_str(), m_strChatText.c_str());
    // The count falls once for each drawn frame, so a balloon lasts as many frames as the count
    // that was set.
    --m_dwChatCount;
  } else if (IsHighlighted()) {
    font->RenderID(m_vPos, kNameColour, m_strName.c_str(), nullptr);
  }
}

void EntChar::RenderStatusIcons() {
  Camera* camera = Camera::GetInst();
  if (camera != nullptr) m_Status.RenderIcons(*camera->GetFinalMatrix(), m_vPos);
}

// Helpers.

void EntChar::FaceTo(float x, float, float z) {
  // Only the horizontal offset turns the character; y is ignored.
  SetRot(0.0f, Tolm::kThreeHalvesPi - Tolm::Angle(x - m_vPos.x, z - m_vPos.z), 0.0f);
}

Vec3D EntChar::GetTrackPos() const {
  return Vec3D(m_vPos.x, m_vPos.y + SvrEnv::GetInst()->m_fCamTrackPosY, m_vPos.z);
}

// West and south of the origin the cells count below zero.
std::string EntChar::GetCellText() const {
  // The division truncates towards zero: x 45 and z -30 give "(  2, -1)", and x -10 still gives
  // cell 0.
  char text[32];
  std::snprintf(text, sizeof(text), "(%3d,%3d)", static_cast<int>(m_vPos.x / kCellSize),
                static_cast<int>(m_vPos.z / kCellSize));
  return text;
}

std::string EntChar::GetClassName(u8 cls) const {
  std::string name;
  // Class 2 reads section "Class_2_0"; a missing key leaves the name empty.
  if (m_pDesc != nullptr) m_pDesc->GetValueString(name, "Class_" + std::to_string(cls) + "_0", "Name");
  return name;
}

EntItem* EntChar::GetDamageRange(u32* min, u32* max) const {
  EntItem* weapon = m_Equip.GetWeapon();
  if (weapon == nullptr) return nullptr;
  // Each die counts once at its lowest, at 1, and once at its highest: stat 5, add 2 and 3 dice of
  // 6 give a minimum of 10 and a maximum of 25.
  const u32 count = weapon->GetCountDice();
  const u32 base = m_Status.dwStat[3] + weapon->GetAddDice() + count;
  if (min != nullptr) *min = base;
  if (max != nullptr) *max = m_Status.dwStat[3] + weapon->GetAddDice() + count * weapon->GetTypeDice();
  return weapon;
}

std::string EntChar::GetSoundName(u32 kind) const {
  if (kind == 1) return m_strAttackSound;
  if (kind == 2) return m_strDeadSound;
  return "None";
}

bool EntChar::IsInAttackRange(const Vec3D& point) const {
  const EntItem* weapon = m_Equip.GetWeapon();
  // The distance is measured in three dimensions, height included.
  return weapon != nullptr && weapon->IsAtkEnableRange((point - m_vPos).Mag());
}

bool EntChar::CanApproachToAttack() const {
  const EntItem* weapon = m_Equip.GetWeapon();
  return weapon != nullptr && weapon->EffRange() > CharMove::kApproachMargin;
}

// A character with no motion state counts as not in battle.
bool EntChar::IsNotInBattle() const { return m_pState == nullptr || m_pState->GetName() != "Battle"; }

bool EntChar::IsReadyForAction() const { return m_Move.GetPendingKind() != CharMove::kPendingDrop && IsNotInBattle(); }

bool EntChar::CanMove() const { return !m_Ani.IsMotion("Stop"); }

bool EntChar::GetBoneTM(u16 index, Mat4x4* out) const {
  const ChBone* set = m_Ani.GetBone();
  const RcBone* skeleton = set != nullptr ? set->GetBone() : nullptr;
  const Bone* bone = skeleton != nullptr ? skeleton->GetBone(index) : nullptr;
  if (bone == nullptr) return false;
  if (out != nullptr) *out = *bone->GetTM();
  return true;
}

// CharHost.

Mat4x4* EntChar::GetBoneTM(u16 link) { return GetBoneTM(link, &m_mBoneTM) ? &m_mBoneTM : nullptr; }

float EntChar::GetWeaponRange() const {
  const EntItem* weapon = m_Equip.GetWeapon();
  // Without a weapon the range is 8.
  return weapon != nullptr ? weapon->EffRange() : 8.0f;
}

// An NPC uses its own main volume when it has one.
GeoBase3D* EntChar::GetMainVolume() { return IsNpc() && m_pNpcMainBV != nullptr ? m_pNpcMainBV : m_pMainBV; }

void EntChar::PlaySnd(const std::string& name, int loop) {
  // "None" from GetSoundName, "NONE" and empty names play nothing.
  if (name.empty() || name == "None" || name == "NONE") return;
  SvrPlaySound::GetInst()->PlaySound(name, static_cast<unsigned>(loop), 0);
}

void EntChar::StopSnd(const std::string& name) { SvrPlaySound::GetInst()->Stop(name, 0); }

void EntChar::PlayWorldSound(const std::string& name) { PlaySnd(name, 1); }

void EntChar::SendMove(const Vec3D& position, u8 run) { SendPCMove(position.x, position.y, position.z, run); }

void EntChar::SendLandEvent(u32 parameter) { SendEvent(kLandEvent, 0, parameter); }

void EntChar::SendDropMoney(u16 amount, float x, float z) { SendMainInterfaceDropDownMoney(amount, x, z); }

void EntChar::SendDropItem(u8 bag, u8 slot, float x, float z) { SendMainInterfaceDropDownItemMap(bag, slot, x, z); }

void EntChar::SendStatusRequest() { SendCharacterStatusData(); }

void EntChar::SendPickUp(u32 mapItem, float x, float z) { SendPCGetItem(mapItem, x, z); }

RcBone* EntChar::GetEffectSkeleton() {
  const ChBone* set = m_Ani.GetBone();
  return set != nullptr ? set->GetBone() : nullptr;
}
