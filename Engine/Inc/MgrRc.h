#pragma once
// Server 9: the resource manager. Owns the resource groups by name, holds
// the default group "Tolm_Default" with the default texture (and model), and
// is the usual way to obtain a resource: GetRc finds or loads it, making the
// group on demand, and falls back to the default of its type when loading
// fails. No reference counting: a resource lives until its group removes it.
#include <map>
#include <memory>
#include <string>

#include "RcGroup.h"
#include "SvrBase.h"

class RcGpInfo;

// The resource groups in use and what fills them.
namespace RcGroupName {
inline constexpr const char* kDefault = "Tolm_Default";   // the manager: default texture and model
inline constexpr const char* kMap = "Map";                // terrain: the current land's grid and object layer
inline constexpr const char* kSmall = "Small";            // land textures and object models, cache-updated
inline constexpr const char* kBig = "Big";                //   on each land change
inline constexpr const char* kEntity = "Entity";          // skin textures, tree part models, object models
inline constexpr const char* kEffect = "Effect";          // effect textures and effect files
inline constexpr const char* kEffSnd = "EffSnd";          // sound effect waves
inline constexpr const char* kAseTexture = "ASETexture";  // ASE object textures
inline constexpr const char* kSsgTexture = "SSGTexture";  // spline shape textures
inline constexpr const char* kPoolTex = "PoolTex";        // source textures of composed skins
inline constexpr const char* kSbPool = "SBPool";          // character skins, skeletons and motions
inline constexpr const char* kCloth = "Cloth";            // cloth textures
inline constexpr const char* kPt001 = "Pt001";            // compass textures
inline constexpr const char* kDwarf = "Dwarf";            // interface textures (and the pool's fall-back)
inline constexpr const char* kLoading = "Loading";        // loading screen textures
inline constexpr const char* kPlayer = "Player";          // character shadow and status icons
inline constexpr const char* kISelCh = "ISelCh";          // character-select class pictures
}  // namespace RcGroupName

class MgrRc : public SvrBase {
 public:
  static constexpr const char* kDefaultGroup = RcGroupName::kDefault;
  static constexpr const char* kDefaultTexture = "/Rc/Mdl/default.jpg";
  static constexpr const char* kDefaultModel = "/Rc/Mdl/default.mdl";

  static MgrRc* GetInst();

  MgrRc();
  ~MgrRc() override;

  // Loads the default group; without it the program cannot go on (fatal).
  bool Create(void* param) override;
  void Destroy() override;
  // Removes every group, the default one too (it is not made again).
  void Reset() override;

  // Takes ownership; when a group of that name is held, `group` is deleted
  // and the held one answered.
  RcGroup* AddGp(RcGroup* group);
  // The held group of that name, or a new empty one.
  RcGroup* AddGp(const std::string& name);
  RcGroup* FindGp(const std::string& name) const;
  bool RemoveGp(const std::string& name);
  void RemoveAllGp();

  // Finds or loads; on failure the default of the type (with a warning), or
  // null after the fatal report when the type has none.
  RcBase* GetRc(const std::string& group, const std::string& name, unsigned short type);
  // As GetRc, but never loads; null without a message when the group is absent.
  RcBase* FindRc(const std::string& group, const std::string& name, unsigned short type);
  // The default texture (TEX) or model (MDL); null for other types and when absent.
  RcBase* GetDefRc(unsigned short type) const;
  bool RemoveRc(const std::string& group, const std::string& name);
  bool ChgRc(const std::string& group, RcBase* rc);
  // The group (held or new) takes every resource of the description.
  bool AssignRcGpInfo(const std::string& group, const RcGpInfo* info);

  // Null when the group is absent or already in an update.
  RcGroup* BeginCacheUpdate(const std::string& group);
  // Null when the group is absent or not in an update.
  RcGroup* EndCacheUpdate(const std::string& group);

 private:
  // The default when there is one (warning), else the fatal report; shared
  // by GetRc and FindRc.
  RcBase* Fallback(const std::string& name, unsigned short type);

  std::map<std::string, std::unique_ptr<RcGroup>> m_GpMap;
};
