// Any text as a character description: a parse or a reported failure, and
// every query over what was read (in range or not) answers without a crash.
// Skin and skeleton files it names are looked for like any resource; none
// exist here, so definitions end with the manager's report.
#include <cstdint>
#include <vector>

#include "PsrCd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  PsrCd cd;
  cd.Parse(text.data(), static_cast<u32>(text.size()));
  const u32 shapeRows = cd.GetShapeRowCount() < 8 ? cd.GetShapeRowCount() + 1 : 8;
  for (u16 row = 0; row < shapeRows; ++row) {
    for (u16 column = 0; column < 8; ++column) cd.GetChSkin(row, column);
  }
  const u32 motionRows = cd.GetMotionRowCount() < 8 ? cd.GetMotionRowCount() + 1 : 8;
  for (u16 row = 0; row < motionRows; ++row) {
    for (u16 column = 0; column < 8; ++column) {
      for (u16 variant = 0; variant < 4; ++variant) {
        if (ChBone* bone = cd.GetChBone(row, column, variant)) bone->GetTotalFrameNum();
      }
    }
    cd.GetMotionNum(row, "Stand");
    cd.IsValidMotion(row, "Stand", "Stand", 0);
  }
  cd.GetChSkin(0, "Body");
  cd.GetMotionName("wave");
  return 0;
}
