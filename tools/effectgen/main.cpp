// EffectGen: writes the demo data set's particle effects.
//   EffectGen demo <Rc/Sfx directory>
//   EffectGen ase <file>      a small exporter text (a spinning ring)
#include <cstdio>
#include <cstring>
#include <string>

#include "EffectWriters.h"
#include "platform/sys/file.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "demo") == 0) {
    std::string error;
    if (effectgen::WriteDemo(argv[2], &error)) return 0;
    std::fprintf(stderr, "EffectGen: %s\n", error.c_str());
    return 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "ase") == 0) {
    effectgen::AseModel model;
    model.objects.push_back(effectgen::Ring(4.0f, 6.0f, 16));
    const std::string text = effectgen::AseText(model);
    if (plat::sys::WriteWholeFile(argv[2], text.data(), text.size())) return 0;
    std::fprintf(stderr, "EffectGen: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fprintf(stderr, "usage: EffectGen demo <dir> | EffectGen ase <file>\n");
  return 2;
}
