#pragma once
// The demo world talks back. The client's chat and emotes come back to it
// as the server relays them (normal chat, shouts, party chat, motions), the other player
// answers a greeting and a whisper, a whisper to anyone else is answered
// "offline now.", and a notice greets the client as it enters. The other
// player takes a party invitation: the server sends the party's member
// list, then the other player's hit points as they change, until the client
// leaves the party.
#include <cstdint>
#include <functional>
#include <string>

#include "DemoWorld.h"

namespace peers {

struct DemoSocialSettings {
  // The other player of tests/peers/demo/Play.txt.
  std::uint32_t other_id = 2001;
  std::string other_name = "Tobin";
  std::uint8_t other_level = 9;
  // Counted from 1, as the party counts classes: the shape's class 1.
  std::uint8_t other_job = 2;
  float other_x = 382.0f, other_z = 221.0f;
  std::uint16_t other_max_hp = 90;
  std::uint32_t hp_update_ms = 2000;
  std::string entry_notice = "Welcome to the village. The market opens at dawn.";
};

class DemoSocial {
 public:
  static constexpr std::uint16_t kChatNormal = 0x0301;
  static constexpr std::uint16_t kChatWhisper = 0x0302;
  static constexpr std::uint16_t kChatShout = 0x0303;
  static constexpr std::uint16_t kChatNotice = 0x0304;
  static constexpr std::uint16_t kChatParty = 0x0305;
  static constexpr std::uint16_t kMotion = 0x0508;
  static constexpr std::uint16_t kPartyInvite = 0x0801;
  static constexpr std::uint16_t kPartyEnter = 0x0802;
  static constexpr std::uint16_t kPartyExit = 0x0803;
  static constexpr std::uint16_t kPartyList = 0x0804;
  static constexpr const char* kOffline = "offline now.";

  // The name of a character of the account by its id.
  using NameOf = std::function<std::string(std::uint32_t id)>;

  explicit DemoSocial(DemoSocialSettings settings = DemoSocialSettings()) : settings_(settings) {}

  // Hooks the talk into the world; the world keeps a pointer to this
  // object, which must outlive it.
  void AttachTo(DemoWorld& world, NameOf name_of);

  bool in_party() const { return in_party_; }

  // The answers to one request, for the hooks and the tests.
  void OnChat(std::uint16_t kind, DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out);
  void OnWhisper(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out);
  void OnMotion(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out);
  void OnEnter(DemoWorld& world, DemoWorld::Frames* out);
  void OnInvite(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out);
  void OnLeave(DemoWorld& world, DemoWorld::Frames* out);
  void OnTick(DemoWorld& world, std::uint64_t now_ms, DemoWorld::Frames* out);

 private:
  std::string OwnName(const DemoWorld& world) const;
  Bytes PartyListFrame(const DemoWorld& world) const;

  DemoSocialSettings settings_;
  NameOf name_of_;
  bool greeted_ = false;
  bool in_party_ = false;
  std::uint16_t other_hp_ = 0;
  std::uint64_t next_hp_ms_ = 0;
};

}  // namespace peers
