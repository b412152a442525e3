#pragma once
// The part buildings, map objects and grass share: one shown model out of a
// list, animated at its own speed, its volumes taken from the shown model,
// drawn alpha-tested and blended for the frame in which it hides the player.
#include <string>
#include <vector>

#include "AniFrameCounter.h"
#include "EntBase.h"

class RcMdl;

class EntModelBased : public EntBase {
 public:
  static constexpr float kDefaultAniSpeed = 30.0f;

  void Destroy() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  bool ProjectToXZPlane(Tolm::Rect* rect) override;
  bool RayIntersect(GeoLine3D* line, Vec3D* point) override;
  void ImplicitCacheLoad() override;
  void OnObstructFOV() override;

  // Null, changing nothing, past the last model (or for a model the group
  // could not supply).
  RcMdl* ChgShape(unsigned short i);
  int TotalShape() const { return static_cast<int>(m_Models.size()); }
  RcMdl* GetCurMdl() const { return m_pCurMdl; }
  float GetAniSpeed() const { return m_fAniSpeed; }
  const AniFrameCounter& GetCounter() const { return m_Counter; }

 protected:
  // Type, SubType, Name and AniSpeed of the record's section; false without a description.
  bool ReadCommon(const _EntDesc* desc, std::string* section);
  // Fetches the models in order; the first becomes current. False (with a
  // warning) when none is named or the first cannot be had.
  bool TakeModels(const std::string& section, const std::string& group, const std::vector<std::string>& names);
  void Show(RcMdl* model);

  // Buildings and map objects collide with their model's "Main<n>" volumes;
  // grass has only "Main" and "View".
  bool m_bSubVolumes = true;
  std::vector<RcMdl*> m_Models;  // owned by their resource group
  RcMdl* m_pCurMdl = nullptr;
  AniFrameCounter m_Counter;
  float m_fAniSpeed = kDefaultAniSpeed;
};
