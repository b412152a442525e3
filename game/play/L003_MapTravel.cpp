// Moves of the own character to another place: portals, revival and the
// town portal, object events and Rocs.
#include <cmath>

#include "Camera.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "Msg.h"
#include "StrHelpers.h"
#include "SvrLand.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "script/ScrInst.h"

namespace {

// These are the event types OnProtocolEvent compares against; the kCmd values are commands within
// an object event.
constexpr u32 kPortalEvent = 10000;
constexpr u32 kRevivalEvent = 2000;
constexpr u32 kTownPortalEvent = 3000;
constexpr u32 kObjectEvent = 2;
constexpr u32 kCmdShop = 1;
constexpr u32 kCmdCloseTrade = 6;
constexpr u32 kCmdRoc = 7;
constexpr u32 kCmdFountain = 9;

constexpr u32 kMovingMsg = 41;
// Interface ids are looked up through m_Interface. Each lookup may give null and is checked before
// use.
constexpr u32 kMessageButton = 116;
constexpr u32 kBagWindow = 2000;
constexpr u32 kTradeWindow = 3000;
constexpr u32 kBagButton = 21;
constexpr u32 kTradeButton = 31;
constexpr u32 kRocWindow = 11000;
constexpr u32 kFlightButton = 41;
constexpr u32 kFlightHiddenWindow = 4000;
// A village above this has no revival section of its own and uses Revival_0.
constexpr u16 kHighestVillage = 1000;

// A coordinate in whole units, as the land description's keys give them; a
// position the server left non-finite or beyond an int counts as 0.
int WholeUnits(float value) {
  // This is just below the int range, so the cast is always defined. For example, 3.0e9 or NaN
  // gives 0, and -12.7 gives -12.
  constexpr float kIntReach = 2.0e9f;
  return std::isfinite(value) && std::fabs(value) < kIntReach ? static_cast<int>(value) : 0;
}

// The camera looks down on the Roc from this offset while it flies there.
const Vec3D kFlightCameraOffset(0.0f, 61.0f, -50.0f);
// The camera flies at this height over the target before coming down to the ground.
constexpr float kFlightHeight = 60.0f;
// Flight time grows with distance: 100 units take 250 ms.
constexpr float kFlightMsPerUnit = 2.5f;
// Length of the last camera move, from flight height down to the ground.
constexpr u32 kLandingMs = 2000;
// Far below the land: where the character waits while another level loads.
constexpr float kOutOfSightY = -1000.0f;

void TravelLog(const std::string& line) { Kernel::Log(line.c_str(), true); }

}  // namespace

std::string L003_Map::PortalSection(u16 level, u16 portal) {
  // Level and portal share one number: level 3 with portal 12 gives "Portal_3012".
  const u16 key = static_cast<u16>(level * 1000u + portal);
  return Tolm::MakeFS("Portal_%d", key);
}

std::string L003_Map::RevivalSection(u16 village) {
  // For example, village 1200 reads the Revival_0 section.
  return Tolm::MakeFS("Revival_%d", village > kHighestVillage ? 0 : village);
}

// Returns true only when Map and all three coordinates are read. Values that were read are written
// even when the result is false, and Revive relies on this.
bool L003_Map::ReadPlace(const std::string& section, LandPlace* place) {
  PsrIni& land = m_Level.GetLandIni();
  bool complete = true;
  int map = 0;
  // A missing Map key leaves place->level as it was.
  if (!land.GetValueInt(map, section, "Map")) {
    complete = false;
  } else if (map < 1 || map > 0xFFFF) {
    TravelLog("travel: " + section + " names no level (" + std::to_string(map) + ")");
    complete = false;
  } else {
    place->level = static_cast<u16>(map);
  }
  // The three coordinate keys share one loop through pointers into place->pos.
  const struct {
    const char* key;
    float* value;
  } coordinates[] = {{"X", &place->pos.x}, {"Y", &place->pos.y}, {"Z", &place->pos.z}};
  for (const auto& c : coordinates) {
    // A text that is no number keeps the place's value (in whole units).
    int value = WholeUnits(*c.value);
    if (land.GetValueInt(value, section, c.key)) {
      *c.value = static_cast<float>(value);
    } else {
      complete = false;
    }
  }
  if (!complete) TravelLog("travel: the land description has no complete place " + section);
  return complete;
}

void L003_Map::AnnounceLeaving() {
  // The flag marks a map change under way; LeaveFor clears it only when no place is found.
  m_bMapChange = 1;
  SendMainInterfaceExit();
  ShowSysMsg(kMovingMsg);
  if (Dwarf_T* button = m_Interface.Get_Deco(kMessageButton)) button->Set_Event(3);
  // The open message window is what OnProtocolMoveMap and the fountain check look at to refuse new
  // moves.
  SetWindowActive(kMessageWindow, true);
}

void L003_Map::RequestArrival(const LandPlace& place) {
  if (m_pMyChar != nullptr) m_pMyChar->ChangeMotion("Stand", "Idle", 0);
  // The 1-based level is remembered here, while the server is sent the 0-based one: level 1 goes
  // out as 0.
  m_wPendingLevel = place.level;
  SendMainInterfaceEnter(static_cast<u16>(place.level - 1), place.pos.x, place.pos.y, place.pos.z);
}

bool L003_Map::LeaveFor(const std::string& section) {
  LandPlace place;
  // A failed read shows no message and sends nothing to the server.
  if (!ReadPlace(section, &place)) {
    m_bMapChange = 0;
    return false;
  }
  AnnounceLeaving();
  RequestArrival(place);
  return true;
}

void L003_Map::OnProtocolMoveMap(std::uint16_t map) {
  // A second portal while the first move is shown does nothing.
  if (IsWindowActive(kMessageWindow)) return;
  // The current level and the portal number from the server together choose the section.
  LeaveFor(PortalSection(m_Level.GetLevelNumber(), map));
}

void L003_Map::Revive() {
  if (m_pMyChar == nullptr) return;
  // What the land does not say of the revival place stays as the character
  // lies: the revival must come whatever the data holds.
  LandPlace place{m_Level.GetLevelNumber(), m_pMyChar->GetPos()};
  AnnounceLeaving();
  CharStatus& status = m_pMyChar->GetStatus();
  // An out-of-range last village is reset to 0 in the status itself, not only for this lookup.
  if (status.wLastVillage > kHighestVillage) status.wLastVillage = 0;
  // The result is ignored. Any missing key keeps the current level or position, so the revival
  // still goes ahead.
  ReadPlace(RevivalSection(status.wLastVillage), &place);
  RequestArrival(place);
  SendCharacterStatusData();
}

void L003_Map::OnProtocolEvent(std::uint32_t type, std::uint32_t command, std::uint32_t parameter) {
  TravelLog(Tolm::MakeFS("OnProtocolEvent : Type(%u) Cmnd(%u) Parm(%u)", type, command, parameter));
  switch (type) {
    case kPortalEvent: {
      // The portal is refused while the message box is open; a box that
      // shows something else must not leave the map change on for good.
      const bool refused = IsWindowActive(kMessageWindow);
      const u8 before = m_bMapChange;
      m_bMapChange = 1;
      SendMoveMap(static_cast<u16>(parameter));
      // The flag returns to its earlier value only when the window was already open.
      if (refused) m_bMapChange = before;
      return;
    }
    case kRevivalEvent:
    case kTownPortalEvent:
      Revive();
      return;
    default:
      break;
  }
  // While the Roc or shop window is open, every other event is ignored, fountains included.
  if (IsWindowActive(kRocWindow) || IsWindowActive(ShopPanel::kWindow)) return;
  if (type == kObjectEvent && command == kCmdFountain) {
    // A drink is asked for only while no move is being shown.
    if (!IsWindowActive(kMessageWindow)) SendPCDrinkFountain();
    return;
  }
  // Type, command and parameter go into words 3 to 5 of a message, which is handed to the help
  // panel by its address.
  Tolm::Msg record;
  record.m_dwWord[3] = type;
  record.m_dwWord[4] = command;
  record.m_dwWord[5] = parameter;
  m_HelpPanel.Open(reinterpret_cast<uintptr_t>(&record));
  if (type == kObjectEvent) ObjectEvent(command, parameter);
}

void L003_Map::ObjectEvent(u32 command, u32 parameter) {
  switch (command) {
    case kCmdShop:
      // Opening a shop closes the bag window and resets its button. The shop id is kept for the
      // item detail requests that the list handler sends later.
      SetWindowActive(kBagWindow, false);
      if (Dwarf_T* button = m_Interface.Get_Deco(kBagButton)) button->Set_Event(0);
      m_ShopPanel.SetShopId(parameter);
      break;
    case kCmdCloseTrade:
      SetWindowActive(kBagWindow, false);
      SetWindowActive(kTradeWindow, false);
      // Both buttons are reset, each only when it is found.
      for (u32 id : {kBagButton, kTradeButton}) {
        if (Dwarf_T* button = m_Interface.Get_Deco(id)) button->Set_Event(0);
      }
      break;
    case kCmdRoc:
      RegisterRoc(parameter);
      break;
    default:
      break;
  }
}

void L003_Map::RegisterRoc(u32 roc) {
  const std::string section = Tolm::MakeFS("Roc_%u", roc);
  PsrIni& land = m_Level.GetLandIni();
  int map = 0;
  std::string desc;
  // A Roc without a Map key is logged and not added. A missing Desc leaves the entry with an empty
  // description.
  if (!land.GetValueInt(map, section, "Map")) {
    TravelLog("travel: the land description has no " + section);
    return;
  }
  land.GetValueString(desc, section, "Desc");
  // The server is told about the Roc only when AddEntry returns nonzero.
  if (m_RocPanel.AddEntry(static_cast<u32>(map), roc, desc.c_str()) != 0) SendMainInterfaceAddRoc(static_cast<u16>(roc));
}

void L003_Map::OnProtocolMainInterfaceSetLastVillage(std::uint8_t, std::uint16_t wVillageNum) {
  TravelLog(Tolm::MakeFS("OnProtocolMainInterfaceSetLastVillage : wVillageNum(%d)", wVillageNum));
  if (m_pMyChar == nullptr) return;
  m_pMyChar->PlayWorldSound("SE_LOGIN");
  m_pMyChar->AddLinkedEffect(1);
  m_pMyChar->GetStatus().wLastVillage = wVillageNum;
  ShowSysMsg(37);
}

void L003_Map::OnProtocolMainInterfaceAddRoc(std::uint8_t, std::uint16_t) {
  if (m_pMyChar == nullptr) return;
  ShowSysMsg(39);
  m_pMyChar->AddLinkedEffect(1);
  m_pMyChar->PlayWorldSound("SE_LOGIN");
}

void L003_Map::OnProtocolCharacterRocData(std::uint16_t wTotal, const std::uint16_t* pwRoc) {
  TravelLog(Tolm::MakeFS("OnProtocolCharacterRocData : wTotal(%d)", wTotal));
  if (pwRoc == nullptr) return;
  PsrIni& land = m_Level.GetLandIni();
  // Unlike RegisterRoc, entries are added even when the section is missing: the map stays 0, the
  // description stays empty, and the server is not told.
  for (u16 i = 0; i < wTotal; ++i) {
    const std::string section = Tolm::MakeFS("Roc_%d", pwRoc[i]);
    int map = 0;
    std::string desc;
    land.GetValueInt(map, section, "Map");
    land.GetValueString(desc, section, "Desc");
    m_RocPanel.AddEntry(static_cast<u32>(map), pwRoc[i], desc.c_str());
  }
}

void L003_Map::OnProtocolMainInterfaceUseRoc(std::uint8_t bySuccess, std::uint16_t wRoc, std::uint32_t nMoney) {
  if (bySuccess != 0 || m_pMyChar == nullptr) return;
  // The server has charged the flight whatever the data says of the Roc.
  m_pMyChar->GetStatus().SetMoney(nMoney);
  m_BagPanel.SetMoney(nMoney);
  LandPlace place;
  if (!ReadPlace(Tolm::MakeFS("Roc_%d", wRoc), &place)) return;
  m_bMapChange = 1;
  // Within the same level the flight is shown on screen; a different level goes through the
  // message window, as a portal does.
  if (place.level == m_Level.GetLevelNumber()) {
    FlyToRoc(place.pos);
    SendMainInterfaceExit();
    SendMainInterfaceEnter(static_cast<u16>(place.level - 1), place.pos.x, place.pos.y, place.pos.z);
    return;
  }
  AnnounceLeaving();
  m_pMyChar->ChangeMotion("Stand", "Idle", 0);
  // The character waits below the land, out of sight, until the new level arrives.
  m_pMyChar->OnProtocolMoveTo(0.0f, kOutOfSightY, 0.0f, 2);
  RequestArrival(place);
}

void L003_Map::FlyToRoc(const Vec3D& target) {
  const Vec3D own = m_pMyChar->GetPos();
  // Moving to its own position stops the character where it stands.
  m_pMyChar->OnProtocolMoveTo(own.x, own.y, own.z, 0);
  Camera::GetInst()->MoveAt(own + kFlightCameraOffset, true);
  m_byCameraView = 0;
  const Vec3D way = own - target;
  const float distance = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
  const u32 flightMs = static_cast<u32>(distance * kFlightMsPerUnit);
  // A zero interval lets the script run the first instruction at once.
  m_ttScript.SetInterval(0);
  ScrInst inst;
  // Three instructions follow: fly to the target at kFlightHeight, wait flightMs through
  // ExecSpeed, then come down to the ground height over kLandingMs. For example, a target 400
  // units away gives 1000 ms of flight and then 2000 ms of landing.
  TScript::MakeCamMoveToPos(inst, target.x, kFlightHeight, target.z, flightMs);
  m_Script.AddInstruction(inst);
  inst = ScrInst();
  TScript::MakeExecSpeed(inst, static_cast<float>(flightMs));
  m_Script.AddInstruction(inst);
  inst = ScrInst();
  TScript::MakeCamMoveToPos(inst, target.x, SvrLand::GetInst()->Get_Y(target.x, target.z), target.z, kLandingMs);
  m_Script.AddInstruction(inst);
  Dwarf_T* button = m_Interface.Get_Deco(kFlightButton);
  Dwarf_W* window = m_Interface.Get_Wnd(kFlightHiddenWindow);
  // The button and the window are changed only when both are found.
  if (button != nullptr && window != nullptr) {
    button->Set_Event(0);
    window->Set_Active(0);
  }
}
