/*
 * Keeps running effect records in a vector. The adders fill a record and pass it to Add, which
 * loads its effect file from the description and sets its update interval. Update places each
 * effect by bone or by point and erases records whose effect has finished, and Render draws them
 * in insertion order. Create must come before adding, or effects find no file name.
 */
#include "catalogue/EffectSet.h"

#include <algorithm>
#include <string>

#include "PsrIni.h"
#include "RcBone.h"
#include "StrHelpers.h"

namespace {

// Updates a second when the catalogue gives none (a rate of 0 would make
// the interval infinite).
constexpr u16 kDefaultRate = 30;

}  // namespace

CharSfx::~CharSfx() = default;

EffectSet::~EffectSet() { Clear(); }

bool EffectSet::Create(PsrIni* desc) {
  m_pDesc = desc;
  return true;
}

bool EffectSet::Add(EffectRec rec) {
  std::string file;
  // Without a description or the key, the file name stays empty and the record is still added.
  if (m_pDesc != nullptr)
    m_pDesc->GetValueString(file, Tolm::MakeFS("EntDynamicEffect_%u_0", rec.dwNumber), "SFX0");
  rec.pEffect = std::make_unique<CharSfx>();
  rec.pEffect->Load(file);  // an effect that does not load draws nothing
  // The interval is the inverse of the rate: rate 30 gives about 0.033 seconds, and a rate of 0
  // falls back to 30.
  rec.pEffect->SetUpdateTime(1.0f / static_cast<float>(rec.wRate != 0 ? rec.wRate : kDefaultRate));
  m_Recs.push_back(std::move(rec));
  return true;
}

bool EffectSet::AddAt(u32 number, u16 rate, u16 life, const Vec3D& position) {
  EffectRec rec;
  rec.dwNumber = number;
  rec.wRate = rate;
  rec.wBoneOrLife = life;
  rec.vPos = position;
  rec.byPositioned = 1;
  return Add(std::move(rec));
}

bool EffectSet::AddLinked(u32 number, u16 rate, u16 bone, const Mat4x4* matrix) {
  EffectRec rec;
  rec.dwNumber = number;
  rec.wRate = rate;
  rec.wBoneOrLife = bone;
  if (matrix == nullptr) {
    // The record holds this matrix through a unique_ptr, so pMatrix still points at it after the
    // record is moved into the vector or shifted by an erase.
    rec.pOwnMatrix = std::make_unique<Mat4x4>();
    matrix = rec.pOwnMatrix.get();
  }
  rec.pMatrix = matrix;
  return Add(std::move(rec));
}

bool EffectSet::Remove(u32 number, u16 bone) {
  const auto found = std::find_if(m_Recs.begin(), m_Recs.end(), [&](const EffectRec& rec) {
    return rec.dwNumber == number && rec.wBoneOrLife == bone;
  });
  // Answers true whether a record matched or not.
  if (found != m_Recs.end()) m_Recs.erase(found);
  return true;
}

bool EffectSet::Has(u32 number) const {
  return std::any_of(m_Recs.begin(), m_Recs.end(), [&](const EffectRec& rec) { return rec.dwNumber == number; });
}

bool EffectSet::UpdateEffect(CharSfx& effect, float elapsed, const Mat4x4& matrix, const Vec3D& position) {
  return effect.Update(elapsed, &matrix, Vec3D(0.0f, kHeadDown, 0.0f), position, 0);
}

void EffectSet::Update(float elapsed, const Vec3D& position, const Vec3D&, EffectHost* character) {
  const Mat4x4 identity;
  RcBone* skeleton = character != nullptr ? character->GetEffectSkeleton() : nullptr;
  // The index advances only when the record stays, because an erase moves the next record into
  // position i.
  for (size_t i = 0; i < m_Recs.size();) {
    EffectRec& rec = m_Recs[i];
    bool alive = true;
    if (character == nullptr) {
      // A record made with no life left ends after this update, never wraps.
      if (rec.wBoneOrLife > 0) --rec.wBoneOrLife;
      // A life of 3 runs three updates: it counts to 2, then 1, then 0, and the record ends on
      // that third update.
      alive = UpdateEffect(*rec.pEffect, elapsed, identity, rec.vPos) && rec.wBoneOrLife > 0;
    } else if (rec.byPositioned != 0) {
      alive = UpdateEffect(*rec.pEffect, elapsed, identity, rec.vPos);
    } else {
      const Bone* bone = skeleton != nullptr ? skeleton->GetBone(rec.wBoneOrLife) : nullptr;
      // A bone the skeleton does not have: the effect waits where it is.
      if (bone != nullptr) {
        Mat4x4 transform = *bone->GetTM();
        // The bone's translation row is made relative to the character's position, then combined
        // with the record's offset, and the effect is placed at the given position.
        transform.SetRow(3, transform.GetRow(3) - character->GetEffectPos());
        alive = UpdateEffect(*rec.pEffect, elapsed, *rec.pMatrix * transform, position);
      }
    }
    if (alive) {
      ++i;
    } else {
      m_Recs.erase(m_Recs.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void EffectSet::Render(float elapsed) {
  for (EffectRec& rec : m_Recs) rec.pEffect->Render(elapsed);
}

void EffectSet::Clear() { m_Recs.clear(); }
