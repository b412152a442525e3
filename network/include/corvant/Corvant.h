#pragma once
// Made from ProtocolTable.def by network/gen/ProtocolHeaders.cpp: change the
// table and rebuild the target corvant_headers, never this file by hand.
//
// The network library's exports: plain functions with undecorated names.
// Everything runs on the UI thread; none of them throws, and the requests
// answer nothing (a request that cannot be sent is written to the daily error
// log and lost).
#include <cstdint>

#include "corvant/IProtocolHandler.h"
#include "platform/win/window.h"

#define CORVANT_API __attribute__((visibility("default")))

extern "C" {

// Starts the socket layer: 1 on success; otherwise shows a message box and
// answers the start-up error number.
CORVANT_API int InitDll();
// Connects to a dotted IPv4 address: 1 when the connection stands, 2 when it
// failed. Socket events then arrive through the message loop.
CORVANT_API std::uint16_t Connect(plat::win::WindowHandle parent, const char* address, std::uint16_t port);
// Installs the handler of every later callback (not owned).
CORVANT_API void ChangePointer(IProtocolHandler* handler);
// Records whether the game plays without a server.
CORVANT_API void SetLocal(int local);
// Closes the connection.
CORVANT_API void SendClose();
// Local relays: call the handler's OnProtocolEvent / OnProtocolMoveMap at
// once; nothing goes on the wire.
CORVANT_API void SendEvent(std::uint32_t type, std::uint32_t command, std::uint32_t parameter);
CORVANT_API void SendMoveMap(std::uint16_t map);

// Requests: the fields in wire order (the message id after each).
CORVANT_API void SendAdminNotification(const char* szNotice);  // 0x0001
CORVANT_API void SendAdminForceLogout(const char* szName);  // 0x0002
CORVANT_API void SendAdminShutUp(std::uint8_t byShutUp);  // 0x0003
CORVANT_API void SendAdminSpawnNPC(std::uint32_t nNPCType, std::uint8_t byCount, std::uint16_t wMap, std::uint16_t wXPos, std::uint16_t wZPos, std::uint16_t wRange);  // 0x0004
CORVANT_API void SendCharacterList(std::uint32_t nBillingID);  // 0x0101
CORVANT_API void SendCharacterSelect(std::uint32_t nCharID);  // 0x0102
CORVANT_API void SendCharacterCreate(std::uint16_t wLook1, std::uint8_t byMagicCount, const std::uint8_t* pbyMagicID, std::uint8_t byValue1, std::uint8_t byValue2, std::uint8_t byValue3, std::uint8_t byValue4, std::uint8_t byGender, std::uint8_t byClass, std::uint8_t byLook2, std::uint8_t byLook3, std::uint8_t byLook4, std::uint8_t byLook5, const char* szName, const char* szProfile);  // 0x0103
CORVANT_API void SendCharacterDelete(std::uint32_t nCharID);  // 0x0104
CORVANT_API void SendCharacterShapeData();  // 0x0105
CORVANT_API void SendCharacterStatusData();  // 0x0106
CORVANT_API void SendCharacterInventoryData();  // 0x0107
CORVANT_API void SendCharacterMagicData();  // 0x0108
CORVANT_API void SendCharacterRocData();  // 0x0109
CORVANT_API void SendCharacterLogout();  // 0x010A
CORVANT_API void SendMainInterfaceEnter(std::uint16_t wMap, float fXPos, float fYPos, float fZPos);  // 0x0201
CORVANT_API void SendMainInterfaceExit();  // 0x0202
CORVANT_API void SendMainInterfaceUserShape(std::uint32_t nCharID);  // 0x0203
CORVANT_API void SendMainInterfaceInventoryDetail(std::uint8_t byBag, std::uint8_t bySlot);  // 0x0204
CORVANT_API void SendMainInterfaceSetLastVillage(std::uint16_t wVillageNum);  // 0x0205
CORVANT_API void SendMainInterfaceAddRoc(std::uint16_t wRoc);  // 0x0206
CORVANT_API void SendMainInterfaceUseRoc(std::uint16_t wRoc, std::uint16_t wMap);  // 0x0207
CORVANT_API void SendMainInterfaceUseItem(std::uint8_t byBag, std::uint8_t bySlot);  // 0x0208
#ifndef CORVANT_OLD_REVISION
CORVANT_API void SendMainInterfaceDropDownItemMap(std::uint8_t byBag, std::uint8_t bySlot, float fXPos, float fZPos);  // 0x020B
#else
CORVANT_API void SendMainInterfacePickUpItem(std::uint8_t byBag, std::uint8_t bySlot);  // 0x020B
CORVANT_API void SendMainInterfaceDropDownItemBag(std::uint8_t byBag, std::uint8_t bySlot);  // 0x020C
CORVANT_API void SendMainInterfaceDropDownItemMap(std::uint32_t dwXPos, std::uint32_t dwZPos);  // 0x020D
#endif
#ifndef CORVANT_OLD_REVISION
CORVANT_API void SendMainInterfaceStatusUp(std::uint8_t byStatus);  // 0x020F
#else
CORVANT_API void SendMainInterfaceStatusUp(std::uint8_t byStatus);  // 0x0211
#endif
#ifndef CORVANT_OLD_REVISION
CORVANT_API void SendMainInterfaceDropDownMoney(std::uint16_t wMoney, float fXPos, float fZPos);  // 0x0212
CORVANT_API void SendMainInterfaceUseItemToItem(std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byTargetBag, std::uint8_t byTargetSlot);  // 0x0213
CORVANT_API void SendMainInterfaceMoveItemBag(std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byTargetBag, std::uint8_t byTargetSlot);  // 0x0214
#endif
CORVANT_API void SendChatNormal(const char* szMessage);  // 0x0301
CORVANT_API void SendChatWhisper(const char* szName, const char* szMessage);  // 0x0302
CORVANT_API void SendChatShout(const char* szMessage);  // 0x0303
#ifndef CORVANT_OLD_REVISION
CORVANT_API void SendChatParty(const char* szMessage);  // 0x0305
#endif
CORVANT_API void SendPCMove(float fXPos, float fYPos, float fZPos, std::uint8_t byRun);  // 0x0501
CORVANT_API void SendPCAttackPC(std::uint32_t nTargetID);  // 0x0502
CORVANT_API void SendPCAttackNPC(std::uint32_t nNPCID);  // 0x0503
CORVANT_API void SendPCMagicPC(std::uint8_t byMagicIndex, std::uint32_t nTargetID);  // 0x0504
CORVANT_API void SendPCMagicNPC(std::uint8_t byMagicIndex, std::uint32_t nNPCID);  // 0x0505
CORVANT_API void SendPCMagicGround(std::uint8_t byMagicIndex, float fXPos, float fZPos);  // 0x0506
CORVANT_API void SendPCMotion(std::uint8_t byMotion);  // 0x0508
CORVANT_API void SendPCGetItem(std::uint32_t nMapItemID, float fXPos, float fZPos);  // 0x0509
CORVANT_API void SendPCDrinkFountain();  // 0x050C
CORVANT_API void SendNPCLootItemList(std::uint32_t nNPCID);  // 0x060A
CORVANT_API void SendNPCGetLootItem(std::uint32_t nNPCID, std::uint8_t byLootSlot);  // 0x060B
CORVANT_API void SendNPCLootItemDetail(std::uint32_t nNPCID, std::uint8_t byLootSlot);  // 0x060D
CORVANT_API void SendTradeShopMagicList(std::uint16_t wShop);  // 0x0701
CORVANT_API void SendTradeBuyShopMagic(std::uint16_t wShop, std::uint8_t byIndex);  // 0x0702
CORVANT_API void SendTradeShopItemList(std::uint16_t wShop);  // 0x0703
CORVANT_API void SendTradeBuyShopItem(std::uint16_t wShop, std::uint8_t byIndex);  // 0x0704
#ifndef CORVANT_OLD_REVISION
CORVANT_API void SendTradeSellShopItem(std::uint8_t byBag, std::uint8_t bySlot);  // 0x0705
#else
CORVANT_API void SendTradeSellShopItem(std::uint8_t bySlot);  // 0x0705
#endif
#ifndef CORVANT_OLD_REVISION
CORVANT_API void SendTradeShopItemDetail(std::uint16_t wShop, std::uint8_t byIndex);  // 0x0706
CORVANT_API void SendPartyInvite(const char* szName);  // 0x0801
CORVANT_API void SendPartyEnter(std::uint8_t byAnswer, std::uint32_t nID);  // 0x0802
CORVANT_API void SendPartyExit();  // 0x0803
CORVANT_API void SendExchangeRequest(std::uint32_t nCharID);  // 0x0901
CORVANT_API void SendExchangePutUpItem(std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byIndex);  // 0x0902
CORVANT_API void SendExchangeComeDownItem(std::uint8_t byIndex);  // 0x0903
CORVANT_API void SendExchangePutUpMoney(std::uint32_t nMoney);  // 0x0904
CORVANT_API void SendExchangeSuccess(std::uint8_t byAgree);  // 0x0905
CORVANT_API void SendExchangeItemDetail(std::uint8_t byIndex);  // 0x0907
CORVANT_API void SendBankList();  // 0x0A01
CORVANT_API void SendBankItemDetail(std::uint8_t byPlace);  // 0x0A02
CORVANT_API void SendBankMoveBagToBank(std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byPlace);  // 0x0A03
CORVANT_API void SendBankMoveBankToBag(std::uint8_t byPlace, std::uint8_t byBag, std::uint8_t bySlot);  // 0x0A04
CORVANT_API void SendBankMoveBankToBank(std::uint8_t bySourcePlace, std::uint8_t byTargetPlace);  // 0x0A05
CORVANT_API void SendBankReceiptMoney(std::uint32_t nMoney);  // 0x0A06
CORVANT_API void SendBankPaymentMoney(std::uint32_t nMoney);  // 0x0A07
#endif

}  // extern "C"
