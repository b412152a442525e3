#pragma once
// The demo world's travels. Leaving a place answers with the own exit;
// entering after that places the own character where the client asked,
// on the snowfield (map 1) alone under snow, back in the village (map 5)
// with its NPCs and walkers shown again under rain. Rocs the client
// registers are kept and listed at entry; a flight is charged from the
// purse (the character's own once ChargeFrom names it, so the purse the
// client shows and the server's agree); the last village is recorded; a
// fountain refills the pools.
#include <cstdint>
#include <vector>

#include "DemoItems.h"
#include "DemoWorld.h"

namespace peers {

struct DemoTravelSettings {
  std::uint32_t money = 1000;      // the purse the character enters with
  std::uint32_t roc_price = 100;   // one flight
  std::uint16_t max_hp = 120;      // the pools a fountain or a revival refills
  std::uint16_t max_mp = 40;
  std::uint8_t village_weather = 0;  // rain
  std::uint8_t field_weather = 1;    // snow
};

class DemoTravel {
 public:
  static constexpr std::uint16_t kStatus = 0x0106;
  static constexpr std::uint16_t kRocData = 0x0109;
  static constexpr std::uint16_t kEnter = 0x0201;
  static constexpr std::uint16_t kExit = 0x0202;
  static constexpr std::uint16_t kLastVillage = 0x0205;
  static constexpr std::uint16_t kAddRoc = 0x0206;
  static constexpr std::uint16_t kUseRoc = 0x0207;
  static constexpr std::uint16_t kWeather = 0x0403;
  static constexpr std::uint16_t kOwnHpMp = 0x050A;
  static constexpr std::uint16_t kFountain = 0x050C;
  static constexpr std::uint16_t kNpcAppear = 0x0601;

  explicit DemoTravel(DemoTravelSettings settings = DemoTravelSettings()) : settings_(settings) {}

  // Hooks the travels into the world; the world keeps a pointer to this
  // object, which must outlive it.
  void AttachTo(DemoWorld& world);
  // Flights are paid from the character's belongings, which must outlive
  // this object, instead of a purse of their own.
  void ChargeFrom(DemoItems& belongings) { belongings_ = &belongings; }

  const std::vector<std::uint16_t>& rocs() const { return rocs_; }
  std::uint32_t money() const { return belongings_ != nullptr ? belongings_->money() : money_; }
  std::uint16_t last_village() const { return last_village_; }

  void OnExit(DemoWorld& world, DemoWorld::Frames* out);
  void OnEnter(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out);
  void OnStatus(DemoWorld& world, DemoWorld::Frames* out);
  void OnRocData(DemoWorld& world, DemoWorld::Frames* out);
  void OnAddRoc(const Bytes& fields, DemoWorld::Frames* out);
  void OnUseRoc(const Bytes& fields, DemoWorld::Frames* out);
  void OnLastVillage(const Bytes& fields, DemoWorld::Frames* out);
  void OnFountain(DemoWorld& world, DemoWorld::Frames* out);

 private:
  Bytes FullPools(const DemoWorld& world) const;

  // Pays the fare; false, and nothing changes, when the purse cannot.
  bool PayFare();

  DemoTravelSettings settings_;
  DemoItems* belongings_ = nullptr;
  std::uint32_t money_ = settings_.money;
  std::uint16_t last_village_ = 0;
  std::vector<std::uint16_t> rocs_;
  bool left_ = false;      // an exit was asked and no entry followed yet
  bool arrived_ = false;   // an entry after an exit; its status request revives
};

}  // namespace peers
