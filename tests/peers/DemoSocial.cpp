/*
 * Answers the client's chat, whisper, motion, entry and party requests through hooks on the world,
 * and drives the other player's party hit points from the world's tick. Until a character is
 * chosen (own id 0), most handlers send nothing. OnInvite starts the party, fills the other
 * player's hit points and clears the timer; OnTick then lowers and restores them on a fixed
 * period, and OnLeave ends the party. The entry notice is sent once in the object's whole life.
 */
#include "DemoSocial.h"

#include <algorithm>
#include <cctype>

namespace peers {
namespace {

// The NUL-terminated texts of a request's fields, in order; a text without
// its NUL ends the list.
std::vector<std::string> Texts(const Bytes& fields) {
  // Example: fields "a\0b\0c" give {"a", "b"}; the trailing c has no NUL and is dropped.
  std::vector<std::string> texts;
  auto at = fields.begin();
  while (at != fields.end()) {
    const auto end = std::find(at, fields.end(), std::uint8_t{0});
    if (end == fields.end()) break;
    texts.emplace_back(at, end);
    at = end + 1;
  }
  return texts;
}

// True when the lowered text starts with one of the words and no letter follows that word: "Hello
// there" and "Hi!" count, "hiya" and "himself" do not.
bool IsGreeting(const std::string& text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const std::string word : {"hello", "hi", "morning", "greetings", "well met"}) {
    const bool wordEnds = lower.size() == word.size() || !std::isalpha(static_cast<unsigned char>(lower[word.size()]));
    if (lower.compare(0, word.size(), word) == 0 && wordEnds) return true;
  }
  return false;
}

Bytes ChatFrame(std::uint16_t kind, const std::string& name, const std::string& text) {
  return Wire().u8(0).text(name).text(text).Frame(kind);
}

}  // namespace

void DemoSocial::AttachTo(DemoWorld& world, NameOf name_of) {
  name_of_ = std::move(name_of);
  for (std::uint16_t kind : {kChatNormal, kChatShout, kChatParty}) {
    // Each chat kind is captured by value, so one OnChat serves all three and echoes the kind it
    // was asked with.
    world.AddRequestHook(kind, [this, kind](DemoWorld& w, const Bytes& f, DemoWorld::Frames* out) {
      OnChat(kind, w, f, out);
    });
  }
  world.AddRequestHook(kChatWhisper, [this](DemoWorld& w, const Bytes& f, DemoWorld::Frames* out) { OnWhisper(w, f, out); });
  world.AddRequestHook(kMotion, [this](DemoWorld& w, const Bytes& f, DemoWorld::Frames* out) { OnMotion(w, f, out); });
  world.AddRequestHook(DemoWorld::kEnter, [this](DemoWorld& w, const Bytes&, DemoWorld::Frames* out) { OnEnter(w, out); });
  world.AddRequestHook(kPartyInvite, [this](DemoWorld& w, const Bytes& f, DemoWorld::Frames* out) { OnInvite(w, f, out); });
  world.AddRequestHook(kPartyExit, [this](DemoWorld& w, const Bytes&, DemoWorld::Frames* out) { OnLeave(w, out); });
  world.AddTickHook([this](DemoWorld& w, std::uint64_t now, DemoWorld::Frames* out) { OnTick(w, now, out); });
}

std::string DemoSocial::OwnName(const DemoWorld& world) const {
  return name_of_ ? name_of_(world.own_id()) : std::string();
}

void DemoSocial::OnChat(std::uint16_t kind, DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out) {
  const std::vector<std::string> texts = Texts(fields);
  if (texts.empty() || world.own_id() == 0) return;
  const std::string own = OwnName(world);
  // The echo goes out first, so the client shows its own line before the other player's answer;
  // shouts and party chat get no answer.
  out->push_back(ChatFrame(kind, own, texts[0]));
  if (kind == kChatNormal && IsGreeting(texts[0])) {
    out->push_back(ChatFrame(kChatNormal, settings_.other_name, "Well met, " + own + "!"));
  }
}

void DemoSocial::OnWhisper(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out) {
  const std::vector<std::string> texts = Texts(fields);
  // The first text is the addressee and the second the message; any further texts are ignored.
  if (texts.size() < 2 || world.own_id() == 0) return;
  const std::string& to = texts[0];
  if (to != settings_.other_name) {
    // Any other name gets the offline text back, with the name it was sent to.
    out->push_back(Wire().u8(0).text(to).text(kOffline).Frame(kChatWhisper));
    return;
  }
  // The sender sees its own whisper, then the answer.
  out->push_back(ChatFrame(kChatWhisper, OwnName(world), texts[1]));
  out->push_back(ChatFrame(kChatWhisper, settings_.other_name, "I am by the well. Come over."));
}

void DemoSocial::OnMotion(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out) {
  if (fields.size() != 1 || world.own_id() == 0) return;
  out->push_back(Wire().u32(world.own_id()).u8(fields[0]).Frame(kMotion));
}

void DemoSocial::OnEnter(DemoWorld&, DemoWorld::Frames* out) {
  // Later entries, such as a return from travel, bring no notice.
  if (greeted_) return;
  greeted_ = true;
  out->push_back(Wire().text(settings_.entry_notice).Frame(kChatNotice));
}

void DemoSocial::OnInvite(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out) {
  const std::vector<std::string> texts = Texts(fields);
  const std::string name = texts.empty() ? std::string() : texts[0];
  // Code 1 with id 0 refuses an invitation to anyone but the other player, or one made before a
  // character is chosen; code 3 refuses a second invitation while the party stands.
  if (name != settings_.other_name || world.own_id() == 0) {
    out->push_back(Wire().u8(1).u32(0).text(name).Frame(kPartyInvite));
    return;
  }
  if (in_party_) {
    out->push_back(Wire().u8(3).u32(settings_.other_id).text(name).Frame(kPartyInvite));
    return;
  }
  in_party_ = true;
  other_hp_ = settings_.other_max_hp;
  // Zero makes the next tick schedule the first update, one period ahead, instead of sending one.
  next_hp_ms_ = 0;
  out->push_back(PartyListFrame(world));
}

void DemoSocial::OnLeave(DemoWorld& world, DemoWorld::Frames* out) {
  if (!in_party_ || world.own_id() == 0) {
    out->push_back(Wire().u8(1).u32(world.own_id()).Frame(kPartyExit));
    return;
  }
  in_party_ = false;
  out->push_back(Wire().u8(0).u32(world.own_id()).Frame(kPartyExit));
}

void DemoSocial::OnTick(DemoWorld& world, std::uint64_t now_ms, DemoWorld::Frames* out) {
  if (!in_party_) return;
  if (next_hp_ms_ == 0) next_hp_ms_ = now_ms + settings_.hp_update_ms;
  if (now_ms < next_hp_ms_) return;
  next_hp_ms_ = now_ms + settings_.hp_update_ms;
  // The other player takes a scratch now and then and heals back up.
  const std::uint16_t max = settings_.other_max_hp;
  // Above half, the hit points drop by 1 to 10; at half or below, they jump back to full. With 90
  // hit points, 90 > 45 gives 90 - 1 - 3 = 86 for a random 3, and 44 becomes 90.
  other_hp_ = other_hp_ > max / 2 ? static_cast<std::uint16_t>(other_hp_ - 1 - world.Random() % 10) : max;
  out->push_back(PartyListFrame(world));
}

Bytes DemoSocial::PartyListFrame(const DemoWorld& world) const {
  Wire list;
  list.u8(2);
  // The own character first; the server keeps its figures elsewhere, so the
  // party shows it whole. The party counts classes from 1: the shape's
  // class 3 (tests/peers/demo/Play.txt) is 4 here.
  list.u32(world.own_id()).u8(1).u8(4).u16(world.map()).f32(360.0f).f32(215.0f).u16(120).u16(120).u16(40).u16(40)
      .u8(1).text(OwnName(world));
  list.u32(settings_.other_id).u8(settings_.other_level).u8(settings_.other_job).u16(world.map())
      .f32(settings_.other_x).f32(settings_.other_z).u16(settings_.other_max_hp).u16(other_hp_).u16(30).u16(30).u8(0)
      .text(settings_.other_name);
  return list.Frame(kPartyList);
}

}  // namespace peers
