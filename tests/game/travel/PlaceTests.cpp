// Where the land description is read for a portal or a revival.
#include <gtest/gtest.h>

#include <string>

#include "play/L003_Map.h"

namespace {

TEST(TravelPlaceSections, PortalNumbersAreLevelTimesThousandPlusPortalIn16Bits) {
  const struct {
    u16 level, portal;
    const char* section;
  } kCases[] = {
      {1, 1, "Portal_1001"},
      {3, 2, "Portal_3002"},
      {65, 535, "Portal_65535"},
      // Seventy thousand and five does not fit: the data is keyed modulo 65536.
      {70, 5, "Portal_4469"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(L003_Map::PortalSection(c.level, c.portal), c.section) << c.level << "/" << c.portal;
  }
}

TEST(TravelPlaceSections, VillagesAbove1000ReviveAtVillageZero) {
  const struct {
    u16 village;
    const char* section;
  } kCases[] = {{0, "Revival_0"}, {1, "Revival_1"}, {1000, "Revival_1000"}, {1001, "Revival_0"}, {65535, "Revival_0"}};
  for (const auto& c : kCases) EXPECT_EQ(L003_Map::RevivalSection(c.village), c.section) << c.village;
}

}  // namespace
