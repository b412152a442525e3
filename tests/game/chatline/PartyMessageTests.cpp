// The party as the server reports it: invitations, members joining and
// leaving, whole member lists, and members beyond the six the panel shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatLineTestSupport.h"
#include "DemoLevels.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "character/EntChar.h"

namespace {

class PartyMessageTest : public ChatLineTest {
 protected:
  void SetUp() override {
    ChatLineTest::SetUp();
    if (HasFatalFailure()) return;
    EnterVillage();
  }
  // The party panel of the play map that the fixture entered.
  PartyPanel& Party() { return play_->GetPartyPanel(); }
  // Sends a party-enter message with fixed stats: level 12, job 2, position 300/200, 80 of 90 HP,
  // 30 of 40 MP, not leader. The result defaults to 0 (joined) and the map defaults to the
  // village.
  void Join(std::uint32_t id, const char* name, std::uint8_t result = 0,
            std::uint16_t map = demo_levels::kVillageMap) {
    play_->OnProtocolPartyEnter(result, id, 12, 2, map, 300.0f, 200.0f, 90, 80, 40, 30, 0, name);
  }
  // Lists the ids of the panel's rows up to kMaxMembers and skips rows with id 0. It shows what
  // the rows hold, which can be fewer members than GetMemberCount reports.
  std::vector<std::uint32_t> Members() {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < PartyPanel::kMaxMembers; ++i) {
      if (Party().GetMemberId(i) != 0) ids.push_back(Party().GetMemberId(i));
    }
    return ids;
  }
  // The village map's level name, which a member on that map is expected to show as its text.
  std::string VillageName() {
    std::string name;
    play_->GetLevel()->GetLevelName(demo_levels::kVillageMap, name);
    return name;
  }
};

TEST_F(PartyMessageTest, AnInvitationOpensTheQuestionAndRefusalsAreTold) {
  // Result 0 opens the question window 5903, puts the inviter's name in deco 5316 and stores the
  // inviter id.
  play_->OnProtocolPartyInvite(0, kTobin, "Tobin");
  const Dwarf_W* question = play_->GetInterface().Get_Wnd(5903);
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->IsActive());
  EXPECT_EQ(std::string(play_->GetInterface().Get_Deco(5316)->GetText()), "Tobin");
  EXPECT_EQ(Party().GetInviterId(), kTobin);

  struct Case {
    std::uint8_t result;
    std::string notice;
  };
  // Result 3 tells that the invitee is already in a party; results 1 and 7 both tell a refusal.
  // These calls carry id 55, yet the stored inviter stays kTobin.
  for (const Case& c : {Case{3, "Tobin is already in a party."}, Case{1, "Tobin did not join the party."},
                        Case{7, "Tobin did not join the party."}}) {
    CloseNotice();
    play_->OnProtocolPartyInvite(c.result, 55, "Tobin");
    EXPECT_EQ(Notice(), c.notice) << int(c.result);
  }
  EXPECT_EQ(Party().GetInviterId(), kTobin) << "a refusal keeps the open invitation";
}

TEST_F(PartyMessageTest, MembersJoinWithTheirMapsNameAndLeave) {
  ASSERT_FALSE(VillageName().empty());
  // Rows are filled in the order members join: 1002, then kTobin, then 3003.
  Join(1002, "Mirelle");
  EXPECT_EQ(Notice(), "Mirelle has joined the party.");
  Join(kTobin, "Tobin");
  Join(3003, "Quill");
  ASSERT_EQ(Members(), (std::vector<std::uint32_t>{1002, kTobin, 3003}));
  const PartyMember* tobin = Party().FindMember(kTobin);
  ASSERT_NE(tobin, nullptr);
  EXPECT_EQ(tobin->strName, "Tobin");
  EXPECT_EQ(tobin->strText, VillageName());
  EXPECT_EQ(tobin->byLevel, 12);
  EXPECT_EQ(tobin->wHP, 80);
  EXPECT_EQ(tobin->wMaxHP, 90);

  CloseNotice();
  // Result 1 tells the refusal by name and adds no row.
  Join(4004, "Wren", 1);
  EXPECT_EQ(Notice(), "Wren did not join the party.");
  EXPECT_EQ(Members().size(), 3u);

  CloseNotice();
  // An exit with result 1, or an exit for an id that is not a member, changes no row and opens no
  // notice.
  play_->OnProtocolPartyExit(1, kTobin);
  play_->OnProtocolPartyExit(0, 9999);
  EXPECT_EQ(Notice(), "") << "failed or unknown exits tell nothing";
  EXPECT_EQ(Members().size(), 3u);

  play_->OnProtocolPartyExit(0, kTobin);
  EXPECT_EQ(Notice(), "Tobin has left the party.");
  // Removing the middle member closes the gap, so Quill moves up behind Mirelle.
  EXPECT_EQ(Members(), (std::vector<std::uint32_t>{1002, 3003}));

  // The own character leaving ends the party on this side.
  play_->OnProtocolPartyExit(0, 1002);
  // Id 1002 is the fixture's own character, so its exit clears every row rather than only its own.
  EXPECT_TRUE(Members().empty());
}

TEST_F(PartyMessageTest, ASeventhMemberJoinsAndIsToldBehindTheSixShown) {
  const char* names[] = {"Mirelle", "Tobin", "Quill", "Wren", "Ash", "Bryn"};
  for (std::uint32_t i = 0; i < 6; ++i) Join(100 + i, names[i]);
  ASSERT_EQ(Members().size(), 6u);
  CloseNotice();
  // The seventh member is found and counted, but the rows still show only the first six, and the
  // join notice is given as for any other member.
  Join(200, "Seventh");
  EXPECT_NE(Party().FindMember(200), nullptr);
  EXPECT_EQ(Party().GetMemberCount(), 7u);
  EXPECT_EQ(Members(), (std::vector<std::uint32_t>{100, 101, 102, 103, 104, 105})) << "the rows show the first six";
  EXPECT_EQ(Notice(), "Seventh has joined the party.");
}

TEST_F(PartyMessageTest, AListReplacesTheMembersUpToSix) {
  struct Member {
    std::uint32_t id;
    std::uint8_t level, job;
    std::uint16_t map;
    float x, y;
    std::uint16_t maxHp, hp, maxMp, mp;
    std::uint8_t leader;
    const char* name;
  };
  // Splits the members into the parallel arrays the handler takes, and passes their count as one
  // byte.
  const auto list = [this](const std::vector<Member>& members) {
    std::vector<std::uint32_t> ids;
    std::vector<std::uint8_t> levels, jobs, leaders;
    std::vector<std::uint16_t> maps, maxHps, hps, maxMps, mps;
    std::vector<float> xs, ys;
    std::vector<const char*> names;
    for (const Member& m : members) {
      ids.push_back(m.id);
      levels.push_back(m.level);
      jobs.push_back(m.job);
      maps.push_back(m.map);
      xs.push_back(m.x);
      ys.push_back(m.y);
      maxHps.push_back(m.maxHp);
      hps.push_back(m.hp);
      maxMps.push_back(m.maxMp);
      mps.push_back(m.mp);
      leaders.push_back(m.leader);
      names.push_back(m.name);
    }
    play_->OnProtocolPartyList(static_cast<std::uint8_t>(members.size()), ids.data(), levels.data(), jobs.data(),
                               maps.data(), xs.data(), ys.data(), maxHps.data(), hps.data(), maxMps.data(),
                               mps.data(), leaders.data(), names.data());
  };
  const std::uint16_t home = demo_levels::kVillageMap;
  // The member who joined before the first list is dropped, because a list replaces the rows
  // entirely.
  Join(500, "Old");
  list({{1002, 10, 1, home, 1.0f, 2.0f, 50, 40, 20, 10, 1, "Mirelle"},
        {kTobin, 11, 2, home, 3.0f, 4.0f, 60, 55, 30, 5, 0, "Tobin"}});
  ASSERT_EQ(Members(), (std::vector<std::uint32_t>{1002, kTobin}));
  EXPECT_EQ(Party().FindMember(kTobin)->wHP, 55);
  EXPECT_EQ(Party().FindMember(kTobin)->strText, VillageName());

  // The HP of a member as the next list reports it.
  list({{1002, 10, 1, home, 1.0f, 2.0f, 50, 40, 20, 10, 1, "Mirelle"},
        {kTobin, 11, 2, home, 3.0f, 4.0f, 60, 20, 30, 5, 0, "Tobin"}});
  EXPECT_EQ(Party().FindMember(kTobin)->wHP, 20);

  std::vector<Member> seven;
  // A list of seven, an empty list, and a count of 2 with null arrays each leave the two rows as
  // they were.
  for (std::uint32_t i = 0; i < 7; ++i) seven.push_back({600 + i, 1, 1, 0, 0.0f, 0.0f, 10, 10, 10, 10, 0, "Many"});
  list(seven);
  EXPECT_EQ(Members(), (std::vector<std::uint32_t>{1002, kTobin})) << "seven members change nothing";
  list({});
  EXPECT_EQ(Members(), (std::vector<std::uint32_t>{1002, kTobin})) << "an empty list changes nothing";
  play_->OnProtocolPartyList(2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr);
  EXPECT_EQ(Members().size(), 2u);
}

}  // namespace
