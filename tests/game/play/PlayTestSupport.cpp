#include "PlayTestSupport.h"

#include <filesystem>

#include "Logic.h"
#include "UiTestSupport.h"
#include "platform/app/frame_window.h"
#include "play/L003_Map.h"

// The file is written relative to the working directory and loaded by its rooted game path.
bool LoadLayoutText(Interface& ui, const std::string& name, const std::string& source) {
  WriteBytesTo("Rc/Interface/" + name, BytesOf(LayoutOf(source)));
  return ui.Load("/Rc/Interface/" + name);
}

void CopyDemoData(std::initializer_list<const char*> paths) {
  for (const char* path : paths) {
    const std::filesystem::path from = std::filesystem::path(OSTRAVEL_DIST_DIR) / path;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The parent is created first. For "Rc/Weather.ini" this is "Rc"; a bare name has an empty
    // parent, so nothing is created.
    if (!folder.empty()) std::filesystem::create_directories(folder);
    // overwrite_existing lets a test copy a folder again after removing one of its files.
    std::filesystem::copy(from, path,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
}

bool PlaySharedData::Load() {
  std::string itemDesc = "/Rc/Locale/ItemDesc0.ini";
  // The first load that fails stops the rest and makes Load return false.
  if (!pcDesc.Load("/Rc/PC.cd") || !npcDesc.Load("/Rc/NPC.cd") || !chDesc.Load("/Rc/Locale/ChDesc0.ini") ||
      !dynEff.Load("/Rc/DynamicEffect.ini") || !magicDesc.Load("/Rc/Locale/MagicDesc0.ini") ||
      !items.Create(itemDesc.data()) || !effects.Load()) {
    return false;
  }
  // magics is built from magicDesc, so it comes only after every load above has succeeded.
  magics.Load(&magicDesc);
  return true;
}

void PlaySharedData::HandTo(L003_Map& play) {
  // Index 0 is the PC table and 1 the NPC table, the indexes GetPsrCd answers.
  play.SetPsrCd(0, &pcDesc);
  play.SetPsrCd(1, &npcDesc);
  play.SetItemDic(&items);
  play.SetEffectDic(&effects);
  play.SetMagicDic(&magics);
  play.SetDynEffIni(&dynEff);
  play.SetChDesc(&chDesc);
  play.SetMagicDesc(&magicDesc);
}

void PlaySharedData::Release() {
  magics.Clear();
  effects.Clear();
}

bool CreatePlay(L003_Map& play, plat::app::FrameWindow& frame) {
  _LogicDesc desc;
  desc.pParent = &frame;
  desc.nRight = 800;
  desc.nBottom = 600;
  desc.nLogic = 3;
  return play.Create(&desc);
}
