// The demo server's side of a creation: the request read into a character,
// the answers for a new, a taken, an unreadable name and a full account, and
// the new character's status and magic list once it is chosen.
#include <gtest/gtest.h>

#include "DemoCreate.h"
#include "DemoGameServer.h"
#include "Wire.h"

namespace {

using peers::Bytes;

struct Request {
  std::string name = "Nia";
  std::uint8_t klass = 3;
  std::vector<std::uint8_t> magics = {3, 7};
};

// Points spent 2, 0, 1, 1 on strength, dexterity, intelligence and vitality;
// a woman (2); look parts 4 and 6, 8, 1, 2.
Bytes CreateFields(const Request& request) {
  peers::Wire wire;
  wire.u16(4).u8(static_cast<std::uint32_t>(request.magics.size()));
  for (std::uint8_t magic : request.magics) wire.u8(magic);
  for (int b : {2, 0, 1, 1, 2}) wire.u8(static_cast<std::uint32_t>(b));
  wire.u8(request.klass);
  for (int b : {6, 8, 1, 2}) wire.u8(static_cast<std::uint32_t>(b));
  wire.text(request.name).text("a|b");
  return wire.bytes();
}
Bytes CreateFields(const std::string& name) { return CreateFields(Request{name}); }

TEST(DemoCreate, TheRequestBecomesACharacterWithItsLooksWhereTheListCarriesThem) {
  peers::DemoCharacter made;
  std::string profile;
  ASSERT_TRUE(peers::ReadCreateRequest(CreateFields("Nia"), &made, &profile));
  EXPECT_EQ(made.name, "Nia");
  EXPECT_EQ(profile, "a|b");
  const std::uint8_t shape[7] = {1, 3, 2, 6, 8, 1, 2};
  EXPECT_TRUE(std::equal(std::begin(shape), std::end(shape), made.shape));
  EXPECT_EQ(made.look[0], 4);
  EXPECT_EQ(made.magics, (std::vector<std::uint8_t>{3, 7}));
}

TEST(DemoCreate, EachClassStartsFromItsOwnValuesRaisedByThePointsSpent) {
  struct Case {
    std::uint8_t klass;
    std::array<std::uint16_t, 4> attributes;  // the class's start + 2, 0, 1, 1
  } const cases[] = {
      {1, {14, 9, 7, 7}},
      {3, {5, 6, 16, 10}},
      {5, {8, 9, 13, 7}},
      {8, {17, 12, 4, 4}},
  };
  for (const Case& c : cases) {
    peers::DemoCharacter made;
    std::string profile;
    ASSERT_TRUE(peers::ReadCreateRequest(CreateFields(Request{"Nia", c.klass, {1}}), &made, &profile)) << +c.klass;
    EXPECT_EQ(made.attributes, c.attributes) << "class " << +c.klass;
  }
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
  // A class that has no starting values, a magic numbered 0.
  EXPECT_FALSE(peers::ReadCreateRequest(CreateFields(Request{"Nia", 2}), &made, &profile));
  EXPECT_FALSE(peers::ReadCreateRequest(CreateFields(Request{"Nia", 3, {3, 0}}), &made, &profile));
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

// Chosen, the new character's status carries its attributes and its magic
// list its picks (counted from 0 on the wire); a character of the table has
// the demo's own.
TEST(DemoCreate, TheChosenCharactersStatusAndMagicListAreItsOwn) {
  peers::DemoGameServer server;
  server.AddCharacter({1001, "Aldren", {12, 1, 1, 0, 0, 0, 1}, {}, {}});
  server.AddRule({0x0108, 0x0108, "@magic"});
  ASSERT_EQ(server.Answer(0x0103, CreateFields("Nia")),
            std::vector<Bytes>{peers::MessageFrame(0x0103, {0, 0xEA, 0x03, 0, 0})});
  struct Case {
    std::uint32_t id;
    std::vector<std::uint32_t> attributes;
    Bytes magicList;
  } const cases[] = {
      {1002, {5, 6, 16, 10}, {2, 2, 1, 6, 1}},
      {1001, {30, 12, 14, 13}, {3, 0, 1, 1, 1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_EQ(server.Answer(0x0102, peers::Wire().u32(c.id).bytes()),
              std::vector<Bytes>{peers::MessageFrame(0x0102, {0})});
    const std::vector<Bytes> status = server.Answer(0x0106, {});
    ASSERT_EQ(status.size(), 1u);
    const Bytes fields(status[0].begin() + 5, status[0].end() - 1);
    peers::WireReader read(fields);
    EXPECT_EQ(read.u8(), c.id == 1002 ? 1u : 12u) << "level";
    for (std::uint32_t attribute : c.attributes) EXPECT_EQ(read.u16(), attribute);
    EXPECT_EQ(server.Answer(0x0108, {}), std::vector<Bytes>{peers::MessageFrame(0x0108, c.magicList)});
  }
}

}  // namespace
