// The demo server's side of a creation: the request read into a character,
// and the answers for a new, a taken, an unreadable name and a full account.
#include <gtest/gtest.h>

#include "DemoCreate.h"
#include "DemoGameServer.h"
#include "Wire.h"

namespace {

using peers::Bytes;

Bytes CreateFields(const std::string& name) {
  peers::Wire wire;
  wire.u16(4).u8(2).u8(3).u8(7);
  for (int b : {2, 0, 1, 1, 2, 3, 6, 8, 1, 2}) wire.u8(static_cast<std::uint32_t>(b));
  wire.text(name).text("a|b");
  return wire.bytes();
}

TEST(DemoCreate, TheRequestBecomesACharacterWithItsLooksWhereTheListCarriesThem) {
  peers::DemoCharacter made;
  std::string profile;
  ASSERT_TRUE(peers::ReadCreateRequest(CreateFields("Nia"), &made, &profile));
  EXPECT_EQ(made.name, "Nia");
  EXPECT_EQ(profile, "a|b");
  const std::uint8_t shape[7] = {1, 3, 2, 6, 8, 1, 2};
  EXPECT_TRUE(std::equal(std::begin(shape), std::end(shape), made.shape));
  EXPECT_EQ(made.look[0], 4);
}

TEST(DemoCreate, FieldsThatDoNotReadWholeAreRefused) {
  const Bytes whole = CreateFields("Nia");
  peers::DemoCharacter made;
  std::string profile;
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    EXPECT_FALSE(peers::ReadCreateRequest(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)), &made,
                                          &profile))
        << cut;
  }
  Bytes longer = whole;
  longer.push_back(1);
  EXPECT_FALSE(peers::ReadCreateRequest(longer, &made, &profile));
  EXPECT_FALSE(peers::ReadCreateRequest(CreateFields(""), &made, &profile));
  EXPECT_FALSE(peers::ReadCreateRequest(CreateFields(std::string(21, 'n')), &made, &profile));
}

TEST(DemoCreate, TheAccountGainsNewNamesUpToFourCharacters) {
  peers::DemoGameServer server;
  server.AddCharacter({1001, "Aldren", {12, 1, 1, 0, 0, 0, 1}, {}, {}});
  struct Step {
    std::string name;
    Bytes answer;
  } const steps[] = {
      {"Nia", {0, 0xEA, 0x03, 0, 0}},     // made: id 1002
      {"Nia", {1, 0, 0, 0, 0}},           // taken
      {"Oro", {0, 0xEB, 0x03, 0, 0}},
      {"Pel", {0, 0xEC, 0x03, 0, 0}},
      {"Qua", {2, 0, 0, 0, 0}},           // four already
  };
  for (const Step& step : steps) {
    EXPECT_EQ(server.Answer(0x0103, CreateFields(step.name)), std::vector<Bytes>{peers::MessageFrame(0x0103, step.answer)})
        << step.name;
  }
  EXPECT_EQ(server.Answer(0x0103, {0x01}), std::vector<Bytes>{peers::MessageFrame(0x0103, {1, 0, 0, 0, 0})});
  ASSERT_EQ(server.characters().size(), 4u);
  EXPECT_EQ(server.characters()[1].name, "Nia");
  EXPECT_EQ(server.profiles(), (std::vector<std::string>{"a|b", "a|b", "a|b"}));
}

}  // namespace
