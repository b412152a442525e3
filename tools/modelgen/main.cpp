// ModelGen <dist folder> <text folder>
//
// Writes the demo figures: a skeleton file per motion, rigid and soft skins
// of a player and an NPC figure with their textures, the four-legged animal
// of the NPCs' special set with its own motions ("Wolf<motion>.bon"), the
// models (the default model among them) under <dist folder>, and the plain
// character descriptions PC.cd.txt and NPC.cd.txt under <text folder>
// (scrambled by EtxPack afterwards, as every description the engine reads).
#include <cstdio>
#include <string>

#include "CdText.h"
#include "Figure.h"
#include "ImageWriters.h"
#include "ModelWriters.h"
#include "Motions.h"

namespace {

bool Write(const std::string& path, const modelwrite::Bytes& bytes) {
  if (modelwrite::WriteFile(path, bytes)) return true;
  std::fprintf(stderr, "ModelGen: cannot write %s\n", path.c_str());
  return false;
}

bool WriteText(const std::string& path, const std::string& text) {
  return Write(path, modelwrite::Bytes(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ModelGen <dist folder> <text folder>\n");
    return 2;
  }
  const std::string dist = argv[1];
  const std::string text = argv[2];
  using modelgen::Style;
  const Style pc{"/Rc/Ch/pc.bmp", 1.0f, 0xFF3050C0, 0xFF403020, 0xFFE0B090};
  const Style npc{"/Rc/Ch/npc.bmp", 1.25f, 0xFF308030, 0xFF505050, 0xFF90A070};
  const Style plain{"/Rc/Mdl/default.jpg", 1.0f, 0, 0, 0};
  // Grey fur, a darker tail, pale muzzle and paws.
  const Style wolf{"/Rc/Ch/wolf.bmp", 1.0f, 0xFF8C8884, 0xFF54504C, 0xFFC4BCB0};

  bool ok = true;
  for (const modelgen::Motion& motion : modelgen::Motions()) {
    ok = Write(dist + "/Rc/Ch/" + motion.name + ".bon", modelwrite::SkeletonBytes(modelgen::FigureSkeleton(motion))) && ok;
  }
  for (const modelgen::Motion& motion : modelgen::AnimalMotions()) {
    ok = Write(dist + "/Rc/Ch/Wolf" + motion.name + ".bon",
               modelwrite::SkeletonBytes(modelgen::FigureSkeleton(motion, modelgen::AnimalBody()))) && ok;
  }
  const struct {
    const char* name;
    Style style;
    const modelgen::Body& body;
  } figures[] = {{"pc", pc, modelgen::UprightBody()}, {"npc", npc, modelgen::UprightBody()},
                 {"wolf", wolf, modelgen::AnimalBody()}};
  for (const auto& f : figures) {
    const std::string base = dist + "/Rc/Ch/" + f.name;
    ok = Write(base + "_soft.skn", modelwrite::SkinBytes(modelgen::SoftFigure(f.style, f.body))) && ok;
    ok = Write(base + "_rigid.skn", modelwrite::SkinBytes(modelgen::RigidFigure(f.style, f.body))) && ok;
    ok = Write(base + ".bmp", imagewrite::Bmp(modelgen::FigureTexture(f.style))) && ok;
  }
  const auto model = [&](const Style& style, const char* motion) {
    return modelwrite::ModelBytes(modelgen::RigidFigure(style), modelgen::FigureSkeleton(*modelgen::FindMotion(motion)));
  };
  ok = Write(dist + "/Rc/Mdl/default.mdl", model(plain, "Stand")) && ok;
  ok = Write(dist + "/Rc/Mdl/pc.mdl", model(pc, "Walk")) && ok;
  ok = Write(dist + "/Rc/Mdl/npc.mdl", model(npc, "BattleStand")) && ok;

  const auto cdFigure = [](const std::string& prefix, const std::string& skin, const std::string& motions) {
    return modelgen::CdFigure{prefix, "/Rc/Ch/" + skin + "_soft.skn", "/Rc/Ch/" + skin + "_rigid.skn",
                              "/Rc/Ch/" + skin + ".bmp", "/Rc/Ch/", motions};
  };
  const modelgen::CdFigure wolfSet = cdFigure("NPCWolf", "wolf", "Wolf");
  modelgen::CdFigure pcFigure = cdFigure("PC", "pc", "");
  pcFigure.channelByGender = true;
  ok = WriteText(text + "/PC.cd.txt", modelgen::CdText(pcFigure)) && ok;
  ok = WriteText(text + "/NPC.cd.txt", modelgen::CdText(cdFigure("NPC", "npc", ""), &wolfSet)) && ok;
  return ok ? 0 : 1;
}
