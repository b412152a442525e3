/*
 * Handles travel requests through hooks on the world and keeps the roc list, the purse and the
 * last village. Exit, entry and status form a sequence: OnExit sets left_, the next OnEnter acts
 * only while left_ is set and then sets arrived_, and the next OnStatus consumes arrived_ to send
 * full pools. DemoWorld::OnRequest reads an entry's map before it runs the hooks, so AtHome in
 * OnEnter already reflects the map being entered.
 */
#include "DemoTravel.h"

namespace peers {

void DemoTravel::AttachTo(DemoWorld& world) {
  world.AddRequestHook(kExit, [this](DemoWorld& w, const Bytes&, DemoWorld::Frames* out) { OnExit(w, out); });
  world.AddRequestHook(kEnter, [this](DemoWorld& w, const Bytes& f, DemoWorld::Frames* out) { OnEnter(w, f, out); });
  world.AddRequestHook(kStatus, [this](DemoWorld& w, const Bytes&, DemoWorld::Frames* out) { OnStatus(w, out); });
  world.AddRequestHook(kRocData, [this](DemoWorld& w, const Bytes&, DemoWorld::Frames* out) { OnRocData(w, out); });
  world.AddRequestHook(kAddRoc, [this](DemoWorld&, const Bytes& f, DemoWorld::Frames* out) { OnAddRoc(f, out); });
  world.AddRequestHook(kUseRoc, [this](DemoWorld&, const Bytes& f, DemoWorld::Frames* out) { OnUseRoc(f, out); });
  world.AddRequestHook(kLastVillage,
                       [this](DemoWorld&, const Bytes& f, DemoWorld::Frames* out) { OnLastVillage(f, out); });
  world.AddRequestHook(kFountain, [this](DemoWorld& w, const Bytes&, DemoWorld::Frames* out) { OnFountain(w, out); });
}

void DemoTravel::OnExit(DemoWorld& world, DemoWorld::Frames* out) {
  if (world.own_id() == 0) return;
  left_ = true;
  out->push_back(Wire().u32(world.own_id()).Frame(kExit));
}

void DemoTravel::OnEnter(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out) {
  // The first entry of the session is the table's; only a return is ours.
  if (!left_ || world.own_id() == 0) return;
  WireReader read(fields);
  // The world has already taken the map; only the position is read here.
  read.u16();
  const float x = read.f32(), y = read.f32(), z = read.f32();
  if (!read.ok()) return;
  // The table's fixed answers to this entry are suppressed, because this hook sends the whole
  // answer.
  world.AnswerInstead();
  left_ = false;
  arrived_ = true;
  out->push_back(Wire().u32(world.own_id()).f32(x).f32(y).f32(z).Frame(kEnter));
  if (!world.AtHome()) {
    out->push_back(Wire().u8(settings_.field_weather).Frame(kWeather));
    return;
  }
  // Back in the village: who lives there is shown again.
  for (const DemoWalker& walker : world.walkers()) {
    out->push_back(Wire().u32(walker.id).f32(walker.x).f32(walker.y).f32(walker.z).Frame(kEnter));
  }
  for (const DemoNpc& npc : world.npcs()) {
    // Dead NPCs stay in the world's list but are not shown again.
    if (!npc.alive) continue;
    out->push_back(Wire().key(npc.key).u32(npc.type).f32(npc.x).f32(npc.z).u16(npc.hp).u8(0).Frame(kNpcAppear));
  }
  out->push_back(Wire().u8(settings_.village_weather).Frame(kWeather));
}

Bytes DemoTravel::FullPools(const DemoWorld& world) const {
  return Wire()
      .u32(world.own_id())
      .u16(settings_.max_hp)
      .u16(settings_.max_hp)
      .u16(settings_.max_mp)
      .u16(settings_.max_mp)
      .Frame(kOwnHpMp);
}

void DemoTravel::OnStatus(DemoWorld& world, DemoWorld::Frames* out) {
  // The status request that follows a move's entry comes with a revival.
  if (!arrived_ || world.own_id() == 0) return;
  arrived_ = false;
  out->push_back(FullPools(world));
}

void DemoTravel::OnRocData(DemoWorld& world, DemoWorld::Frames* out) {
  world.AnswerInstead();
  Wire list;
  // A count, then each roc in the order it was registered.
  list.u16(static_cast<std::uint32_t>(rocs_.size()));
  for (std::uint16_t roc : rocs_) list.u16(roc);
  out->push_back(list.Frame(kRocData));
}

void DemoTravel::OnAddRoc(const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint16_t roc = static_cast<std::uint16_t>(read.u16());
  if (!read.ok()) return;
  bool known = false;
  for (std::uint16_t r : rocs_) known = known || r == roc;
  if (!known) rocs_.push_back(roc);
  // A roc already known is not stored twice and answers code 1; a new one answers code 0.
  out->push_back(Wire().u8(known ? 1 : 0).u16(roc).Frame(kAddRoc));
}

void DemoTravel::OnUseRoc(const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  // The first field is skipped; the second is the roc to fly to.
  read.u16();
  const std::uint16_t chosen = static_cast<std::uint16_t>(read.u16());
  if (!read.ok()) return;
  bool known = false;
  for (std::uint16_t r : rocs_) known = known || r == chosen;
  // An unknown roc is never charged. Both failures answer code 1, and the reply carries the purse
  // after any payment: 1000 less a fare of 100 answers code 0 and 900.
  const bool paid = known && PayFare();
  out->push_back(Wire().u8(paid ? 0 : 1).u16(chosen).u32(money()).Frame(kUseRoc));
}

bool DemoTravel::PayFare() {
  // Once belongings are named, they do the check and the deduction, and the purse of this object
  // is left unused.
  if (belongings_ != nullptr) return belongings_->ChangeMoney(-static_cast<std::int64_t>(settings_.roc_price));
  // Example: 50 in the purse against a fare of 100 returns false and keeps the 50.
  if (money_ < settings_.roc_price) return false;
  money_ -= settings_.roc_price;
  return true;
}

void DemoTravel::OnLastVillage(const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint16_t village = static_cast<std::uint16_t>(read.u16());
  if (!read.ok()) return;
  last_village_ = village;
  // Any village number is recorded and acknowledged with code 0.
  out->push_back(Wire().u8(0).u16(village).Frame(kLastVillage));
}

void DemoTravel::OnFountain(DemoWorld& world, DemoWorld::Frames* out) {
  if (world.own_id() == 0) return;
  // An empty fountain frame, then the refilled pools.
  out->push_back(Wire().Frame(kFountain));
  out->push_back(FullPools(world));
}

}  // namespace peers
