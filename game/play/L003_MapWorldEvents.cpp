// Events of the world around the character: fountains, weather and the
// items lying on the ground.
#include <memory>

#include "EntItem.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "StrHelpers.h"
#include "SvrLand.h"
#include "catalogue/ItemDic.h"
#include "character/EntChar.h"

void L003_Map::OnProtocolPCDrinkFountain() {
  ShowSysMsg(53);
  if (m_pMyChar != nullptr) m_pMyChar->PlayWorldSound("SE_HEALING");
}

void L003_Map::OnProtocolMapWeather(std::uint8_t byWeather) {
  if (!m_Level.SetWeather(byWeather)) {
    Kernel::Log(Tolm::MakeFS("OnProtocolMapWeather : unknown weather(%d)", byWeather).c_str(), true);
  }
}

void L003_Map::OnProtocolMapItemAppear(std::uint32_t nMapItemID, std::uint16_t wItemType, std::uint16_t wItemID,
                                       std::uint32_t dwValue, std::uint8_t byState, std::uint8_t, float fXPos,
                                       float fZPos) {
  SvrLand* land = SvrLand::GetInst();
  // An item already on the ground moves; otherwise the catalogue makes it.
  std::unique_ptr<EntBase> item(land->RemoveItem(nMapItemID));
  if (item == nullptr && m_pItemDic != nullptr) item.reset(m_pItemDic->NewItem(wItemType, wItemID, dwValue, byState));
  if (item == nullptr) return;
  item->SetPos(fXPos, land->Get_Y(fXPos, fZPos), fZPos);
  item->SetID(nMapItemID);
  // The land takes the item; without an object layer it refuses and the
  // item goes with this handler.
  if (land->AddItem(item.get())) {
    (void)item.release();
  } else {
    m_EnvObjList.Remove(item.get());
  }
}

void L003_Map::OnProtocolMapItemDisappear(std::uint32_t nMapItemID) {
  std::unique_ptr<EntBase> item(SvrLand::GetInst()->RemoveItem(nMapItemID));
  if (item != nullptr) m_EnvObjList.Remove(item.get());
}
