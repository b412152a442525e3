// ItemGen <dist folder> <text folder>
//
// Writes the demo catalogue: item models, their texture, the icon and
// ground pictures and the link files under <dist folder>; the item, magic,
// effect list and dynamic effect descriptions as plain texts under <text
// folder> (EtxPack scrambles them afterwards, as every description the
// engine reads).
#include <cstdio>

#include "DemoCatalogue.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ItemGen <dist folder> <text folder>\n");
    return 2;
  }
  return itemgen::WriteDemoCatalogue(argv[1], argv[2]) ? 0 : 1;
}
