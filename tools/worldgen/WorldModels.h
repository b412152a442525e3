#pragma once
// Simple world models for buildings, map objects and grass: one unmoving
// bone, a two-sided rigid skin, the volumes "Main" and "View" (spheres).
#include <string>

#include "ModelWriters.h"
#include "platform/gfxutil/image.h"

namespace worldwrite {

// A hut: box walls w x d, h high, under a pyramid roof r high.
modelwrite::Bytes HutModel(const std::string& texture, float w, float d, float h, float r);
// A well: a low box with a post and a crossbeam.
modelwrite::Bytes WellModel(const std::string& texture);
// A grass tuft: crossed vertical quads s wide and s high.
modelwrite::Bytes GrassModel(const std::string& texture, float s);

// Textures: a wall above a darker roof band; bark; a leaf sheet with
// transparent gaps; grass blades on transparency.
plat::gfxutil::Bitmap HutTexture();
plat::gfxutil::Bitmap BarkTexture();
plat::gfxutil::Bitmap LeafTexture();
plat::gfxutil::Bitmap GrassTexture();

// The village's models, their textures and the pine's tree file under
// `root` (the installation folder, or a test's or fuzzer's working folder);
// false when one cannot be written.
bool WriteVillageModels(const std::string& root);

}  // namespace worldwrite
