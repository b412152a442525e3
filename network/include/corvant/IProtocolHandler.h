/*
 * Declares the callback interface the network library drives. The game installs one derived object
 * through ChangePointer, and the library then calls it for connection changes, for the two local
 * relays and for each incoming message. Defining CORVANT_OLD_REVISION changes many signatures, for
 * example 32-bit integer positions instead of floats and fields dropped or added. It also changes
 * which operations exist and where they sit in the declaration, so the game and the library must
 * be built with the same setting. Every operation is pure virtual and the class has no data.
 */
#pragma once
// Made from ProtocolTable.def by network/gen/ProtocolHeaders.cpp: change the
// table and rebuild the target corvant_headers, never this file by hand.
//
// The game's callback interface of the network library: 103 operations in a
// fixed slot order (74 in the legacy build of the older revision). Slots 0 to
// 4 are the connection and the local relays; slot 5 + k belongs to the k-th
// incoming message of the build's revision, in ascending id order.
//
// Texts and arrays handed to an operation are valid only during the call; the
// arrays of a counted list hold its count of entries (null for none). The
// library never creates, copies or deletes a handler; the game derives its
// handlers from a base of its own with an empty body for every operation.
#include <cstdint>

// The destructor is non-virtual, so it takes no place among the virtual functions and slot 0 is
// OnConnect. Worked example: OnProtocolAdminNotification (k = 0) is slot 5 and
// OnProtocolCharactorList (k = 4) is slot 9 in both builds. After OnProtocolCharacterRocData at
// slot 17, OnProtocolMainInterfaceEnter is slot 19 in the default build but 18 under
// CORVANT_OLD_REVISION, because OnProtocolCharacterNotice exists only in the former. Inserting or
// reordering a declaration shifts every later slot.
class IProtocolHandler {
 public:
  // Socket events reach the library through the message loop of the window given to Connect, so
  // these three calls come from that loop.
  virtual void OnConnect() = 0;                    // the connection stands
  // A failed connect and a broken link both end here, so the call alone does not tell them apart.
  virtual void OnSocketError(int error_code) = 0;  // the connection failed or broke
  virtual void OnClose() = 0;                      // the server closed the connection
  // Runs inside SendEvent before it returns. A handler that calls SendEvent again from here
  // recurses, so such a chain needs its own stopping condition.
  virtual void OnProtocolEvent(std::uint32_t type, std::uint32_t command, std::uint32_t parameter) = 0;  // SendEvent
  // Likewise runs inside SendMoveMap; the map number goes no further than this handler.
  virtual void OnProtocolMoveMap(std::uint16_t map) = 0;  // SendMoveMap

  // Incoming messages (the message id after each).
  virtual void OnProtocolAdminNotification(std::uint8_t bySuccess) = 0;  // 0x0001
  // Like AdminNotification, these replies carry only a success byte. The name or NPC type that was
  // asked for is not repeated, so the game must keep it if it needs it.
  virtual void OnProtocolAdminForceLogout(std::uint8_t bySuccess) = 0;  // 0x0002
  virtual void OnProtocolAdminShutUp(std::uint8_t bySuccess) = 0;  // 0x0003
  virtual void OnProtocolAdminSpawnNPC(std::uint8_t bySuccess) = 0;  // 0x0004
#ifndef CORVANT_OLD_REVISION
  // Replies to SendCharacterList, which shares id 0x0101. Each pointer holds byTotal entries and
  // is read as parallel arrays indexed 0 to byTotal - 1. Each part comes as a pair wPartN[i],
  // dwPartN[i]. Example: byTotal 2 gives pnCharID[0..1] and pszName[0..1]; byTotal 0 gives null
  // pointers.
  virtual void OnProtocolCharactorList(std::uint8_t bySuccess, std::uint8_t byTotal, const std::uint32_t* pnCharID, const std::uint8_t* pbyShape1, const std::uint8_t* pbyShape2, const std::uint8_t* pbyShape3, const std::uint8_t* pbyShape4, const std::uint8_t* pbyShape5, const std::uint8_t* pbyShape6, const std::uint8_t* pbyShape7, const std::uint16_t* pwPart1, const std::uint32_t* pdwPart1, const std::uint16_t* pwPart2, const std::uint32_t* pdwPart2, const std::uint16_t* pwPart3, const std::uint32_t* pdwPart3, const std::uint16_t* pwPart4, const std::uint32_t* pdwPart4, const std::uint16_t* pwPart5, const std::uint32_t* pdwPart5, const std::uint16_t* pwPart6, const std::uint32_t* pdwPart6, const std::uint16_t* pwPart7, const std::uint32_t* pdwPart7, const std::uint16_t* pwPart8, const std::uint32_t* pdwPart8, const std::uint16_t* pwPart9, const std::uint32_t* pdwPart9, const char* const* pszName) = 0;  // 0x0101
#else
  // The CORVANT_OLD_REVISION form has no dwPartN arrays: nine 16-bit part arrays follow the seven
  // shape arrays.
  virtual void OnProtocolCharactorList(std::uint8_t bySuccess, std::uint8_t byTotal, const std::uint32_t* pnCharID, const std::uint8_t* pbyShape1, const std::uint8_t* pbyShape2, const std::uint8_t* pbyShape3, const std::uint8_t* pbyShape4, const std::uint8_t* pbyShape5, const std::uint8_t* pbyShape6, const std::uint8_t* pbyShape7, const std::uint16_t* pwPart1, const std::uint16_t* pwPart2, const std::uint16_t* pwPart3, const std::uint16_t* pwPart4, const std::uint16_t* pwPart5, const std::uint16_t* pwPart6, const std::uint16_t* pwPart7, const std::uint16_t* pwPart8, const std::uint16_t* pwPart9, const char* const* pszName) = 0;  // 0x0101
#endif
  virtual void OnProtocolCharactorSelect(std::uint8_t bySuccess) = 0;  // 0x0102
  // nCharID has the type of the id that SendCharacterSelect and SendCharacterDelete take.
  virtual void OnProtocolCharactorCreate(std::uint8_t bySuccess, std::uint32_t nCharID) = 0;  // 0x0103
  virtual void OnProtocolCharactorDelete(std::uint8_t bySuccess) = 0;  // 0x0104
#ifndef CORVANT_OLD_REVISION
  // Six shape bytes here, against seven in CharactorList and UserShape. The map number wMap comes
  // before a float X, Y, Z position.
  virtual void OnProtocolCharacterShapeData(std::uint32_t nCharID, std::uint8_t byShape1, std::uint8_t byShape2, std::uint8_t byShape3, std::uint8_t byShape4, std::uint8_t byShape5, std::uint8_t byShape6, std::uint16_t wPart1, std::uint32_t dwPart1, std::uint16_t wPart2, std::uint32_t dwPart2, std::uint16_t wPart3, std::uint32_t dwPart3, std::uint16_t wPart4, std::uint32_t dwPart4, std::uint16_t wPart5, std::uint32_t dwPart5, std::uint16_t wPart6, std::uint32_t dwPart6, std::uint16_t wPart7, std::uint32_t dwPart7, std::uint16_t wPart8, std::uint32_t dwPart8, std::uint16_t wPart9, std::uint32_t dwPart9, std::uint16_t wMap, float fXPos, float fYPos, float fZPos, const char* szName) = 0;  // 0x0105
#else
  // Under CORVANT_OLD_REVISION there are ten plain 16-bit parts (wPart10 included) and no map
  // number. The position is three 32-bit integers rather than floats.
  virtual void OnProtocolCharacterShapeData(std::uint32_t nCharID, std::uint8_t byShape1, std::uint8_t byShape2, std::uint8_t byShape3, std::uint8_t byShape4, std::uint8_t byShape5, std::uint8_t byShape6, std::uint16_t wPart1, std::uint16_t wPart2, std::uint16_t wPart3, std::uint16_t wPart4, std::uint16_t wPart5, std::uint16_t wPart6, std::uint16_t wPart7, std::uint16_t wPart8, std::uint16_t wPart9, std::uint16_t wPart10, std::uint32_t dwXPos, std::uint32_t dwYPos, std::uint32_t dwZPos, const char* szName) = 0;  // 0x0105
#endif
  // Fixed record, the same in both builds: the level, twelve 16-bit, three 32-bit and four 8-bit
  // stat values, then wLastVillage and the money.
  virtual void OnProtocolCharacterStatusData(std::uint8_t byLevel, std::uint16_t wStat1, std::uint16_t wStat2, std::uint16_t wStat3, std::uint16_t wStat4, std::uint16_t wStat5, std::uint16_t wStat6, std::uint16_t wStat7, std::uint16_t wStat8, std::uint16_t wStat9, std::uint16_t wStat10, std::uint16_t wStat11, std::uint16_t wStat12, std::uint32_t dwStat1, std::uint32_t dwStat2, std::uint32_t dwStat3, std::uint8_t byStat1, std::uint8_t byStat2, std::uint8_t byStat3, std::uint8_t byStat4, std::uint16_t wLastVillage, std::uint32_t nMoney) = 0;  // 0x0106
#ifndef CORVANT_OLD_REVISION
  // Answers SendCharacterInventoryData (0x0107). There are seven arrays of byTotal entries each.
  // byTotal is 8-bit, so one message lists at most 255 entries.
  virtual void OnProtocolMainInterfaceInventoryData(std::uint8_t byTotal, const std::uint16_t* pwItemType, const std::uint16_t* pwItemID, const std::uint32_t* pdwValue, const std::uint8_t* pbyState, const std::uint8_t* pbySlot, const std::uint8_t* pbyCount, const std::uint8_t* pbyBag) = 0;  // 0x0107
#else
  // This form lacks pdwValue and pbyState, leaving five arrays.
  virtual void OnProtocolMainInterfaceInventoryData(std::uint8_t byTotal, const std::uint16_t* pwItemType, const std::uint16_t* pwItemID, const std::uint8_t* pbySlot, const std::uint8_t* pbyCount, const std::uint8_t* pbyBag) = 0;  // 0x0107
#endif
  // Both arrays hold byTotal entries; byTotal 0 passes null for both.
  virtual void OnProtocolCharacterMagicList(std::uint8_t byTotal, const std::uint8_t* pbyMagicID, const std::uint8_t* pbyLevel) = 0;  // 0x0108
  // The only list here counted by a 16-bit total, so wTotal can reach 65535 where every byTotal
  // list stops at 255.
  virtual void OnProtocolCharacterRocData(std::uint16_t wTotal, const std::uint16_t* pwRoc) = 0;  // 0x0109
#ifndef CORVANT_OLD_REVISION
  // Has no fields and exists only without CORVANT_OLD_REVISION. Its presence shifts every later
  // slot by one between the two builds.
  virtual void OnProtocolCharacterNotice() = 0;  // 0x010B
#endif
  // The position is three floats in both builds, matching the float position that
  // SendMainInterfaceEnter sends.
  virtual void OnProtocolMainInterfaceEnter(std::uint32_t nCharID, float fXPos, float fYPos, float fZPos) = 0;  // 0x0201
  virtual void OnProtocolMainInterfaceExit(std::uint32_t nCharID) = 0;  // 0x0202
#ifndef CORVANT_OLD_REVISION
  // Carries nCharID, so replies to several SendMainInterfaceUserShape requests can be matched by
  // that id. It has seven shape bytes, nine part pairs, a float position, byState and the name.
  virtual void OnProtocolMainInterfaceUserShape(std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t byShape1, std::uint8_t byShape2, std::uint8_t byShape3, std::uint8_t byShape4, std::uint8_t byShape5, std::uint8_t byShape6, std::uint8_t byShape7, std::uint16_t wPart1, std::uint32_t dwPart1, std::uint16_t wPart2, std::uint32_t dwPart2, std::uint16_t wPart3, std::uint32_t dwPart3, std::uint16_t wPart4, std::uint32_t dwPart4, std::uint16_t wPart5, std::uint32_t dwPart5, std::uint16_t wPart6, std::uint32_t dwPart6, std::uint16_t wPart7, std::uint32_t dwPart7, std::uint16_t wPart8, std::uint32_t dwPart8, std::uint16_t wPart9, std::uint32_t dwPart9, float fXPos, float fYPos, float fZPos, std::uint8_t byState, const char* szName) = 0;  // 0x0203
#else
  // Under CORVANT_OLD_REVISION there are no dwPartN values, and the position is three 32-bit
  // integers.
  virtual void OnProtocolMainInterfaceUserShape(std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t byShape1, std::uint8_t byShape2, std::uint8_t byShape3, std::uint8_t byShape4, std::uint8_t byShape5, std::uint8_t byShape6, std::uint8_t byShape7, std::uint16_t wPart1, std::uint16_t wPart2, std::uint16_t wPart3, std::uint16_t wPart4, std::uint16_t wPart5, std::uint16_t wPart6, std::uint16_t wPart7, std::uint16_t wPart8, std::uint16_t wPart9, std::uint32_t dwXPos, std::uint32_t dwYPos, std::uint32_t dwZPos, std::uint8_t byState, const char* szName) = 0;  // 0x0203
#endif
  // The layout from byState to dwValue is shared by NPCLootItemDetail, TradeShopItemDetail,
  // ExchangeItemDetail and BankItemDetail. Only the leading key differs: bag and slot here, a loot
  // slot, shop and index, an exchange index, or a bank place.
  virtual void OnProtocolMainInterfaceInventoryDetail(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byState, std::uint16_t wDefense, std::uint8_t byCountDice, std::uint8_t byTypeDice, std::uint8_t byAddDice, std::uint8_t byValue4, std::uint8_t bySpeed, std::uint16_t wValue1, std::uint16_t wValue2, std::uint32_t dwValue) = 0;  // 0x0204
  virtual void OnProtocolMainInterfaceSetLastVillage(std::uint8_t bySuccess, std::uint16_t wVillageNum) = 0;  // 0x0205
  virtual void OnProtocolMainInterfaceAddRoc(std::uint8_t bySuccess, std::uint16_t wRoc) = 0;  // 0x0206
  // nMoney comes only in the reply; SendMainInterfaceUseRoc sends no amount.
  virtual void OnProtocolMainInterfaceUseRoc(std::uint8_t bySuccess, std::uint16_t wRoc, std::uint32_t nMoney) = 0;  // 0x0207
  virtual void OnProtocolMainInterfaceUseItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot) = 0;  // 0x0208
  // Ids 0x0209 and 0x020A have no request among the library's exports; they are only received.
  virtual void OnProtocolActionUseMagicBook(std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byMagicID, std::uint8_t byLevel) = 0;  // 0x0209
  virtual void OnProtocolMainInterfaceUsePotion(std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t byBag, std::uint8_t bySlot) = 0;  // 0x020A
#ifndef CORVANT_OLD_REVISION
  // In the default build, 0x020B answers SendMainInterfaceDropDownItemMap with a success byte
  // only.
  virtual void OnProtocolMainInterfaceDropDownItemMap(std::uint8_t bySuccess) = 0;  // 0x020B
#else
  // Under CORVANT_OLD_REVISION, 0x020B answers SendMainInterfacePickUpItem instead, and the two
  // drop replies move to 0x020C and 0x020D.
  virtual void OnProtocolMainInterfacePickUpItem(std::uint8_t bySuccess, std::uint32_t nMapItemID, std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byCount, std::uint16_t wItemType, std::uint16_t wItemID, std::uint8_t byState) = 0;  // 0x020B
#endif
#ifndef CORVANT_OLD_REVISION
  // From here to 0x0213 an id means different operations in the two builds. ExpireMagic,
  // ExpireCondition, SetCondition, StatusUp, GetExp and SetMagic take 0x020C to 0x0211 by default
  // but 0x020E to 0x0213 under CORVANT_OLD_REVISION. For example, StatusUp is 0x020F against
  // 0x0211, like its request.
  virtual void OnProtocolMainInterfaceExpireMagic(std::uint8_t byMagicID) = 0;  // 0x020C
#else
  // Exists only under CORVANT_OLD_REVISION, sharing id 0x020C with
  // SendMainInterfaceDropDownItemBag.
  virtual void OnProtocolMainInterfaceDropDownItemBag(std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byCount, std::uint16_t wItemType, std::uint16_t wItemID) = 0;  // 0x020C
#endif
#ifndef CORVANT_OLD_REVISION
  virtual void OnProtocolMainInterfaceExpireCondition(std::uint8_t byCondition) = 0;  // 0x020D
#else
  // Same signature as the default build's 0x020B reply, but at id 0x020D and so in a later slot.
  virtual void OnProtocolMainInterfaceDropDownItemMap(std::uint8_t bySuccess) = 0;  // 0x020D
#endif
#ifndef CORVANT_OLD_REVISION
  virtual void OnProtocolActionSetCondition(std::uint8_t byCondition) = 0;  // 0x020E
#else
  virtual void OnProtocolMainInterfaceExpireMagic(std::uint8_t byMagicID) = 0;  // 0x020E
#endif
#ifndef CORVANT_OLD_REVISION
  // Carries no data: the byStatus chosen in SendMainInterfaceStatusUp is not returned.
  virtual void OnProtocolMainInterfaceStatusUp() = 0;  // 0x020F
#else
  virtual void OnProtocolMainInterfaceExpireCondition(std::uint8_t byCondition) = 0;  // 0x020F
#endif
#ifndef CORVANT_OLD_REVISION
  // A single 32-bit value, the same in both builds apart from its id.
  virtual void OnProtocolMainInterfaceGetExp(std::uint32_t EXP) = 0;  // 0x0210
#else
  virtual void OnProtocolActionSetCondition(std::uint8_t byCondition) = 0;  // 0x0210
#endif
#ifndef CORVANT_OLD_REVISION
  virtual void OnProtocolMainInterfaceSetMagic(std::uint8_t byMagicID) = 0;  // 0x0211
#else
  virtual void OnProtocolMainInterfaceStatusUp() = 0;  // 0x0211
#endif
#ifndef CORVANT_OLD_REVISION
  // Default build only, like SendMainInterfaceDropDownMoney. That request sends a 16-bit wMoney,
  // while this reply reports a 32-bit nMoney.
  virtual void OnProtocolMainInterfaceDropDownMoney(std::uint8_t bySuccess, std::uint32_t nMoney) = 0;  // 0x0212
#else
  // Under CORVANT_OLD_REVISION id 0x0212 is GetExp, so a message with this id is decoded
  // differently in each build.
  virtual void OnProtocolMainInterfaceGetExp(std::uint32_t EXP) = 0;  // 0x0212
#endif
#ifndef CORVANT_OLD_REVISION
  // Reports one bag and slot, although SendMainInterfaceUseItemToItem sends two pairs.
  virtual void OnProtocolMainInterfaceUseItemToItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot) = 0;  // 0x0213
#else
  virtual void OnProtocolMainInterfaceSetMagic(std::uint8_t byMagicID) = 0;  // 0x0213
#endif
#ifndef CORVANT_OLD_REVISION
  // Reports both the source and the target position, the four values SendMainInterfaceMoveItemBag
  // sends.
  virtual void OnProtocolMainInterfaceMoveItemBag(std::uint8_t bySuccess, std::uint8_t bySourceBag, std::uint8_t bySourceSlot, std::uint8_t byBag, std::uint8_t bySlot) = 0;  // 0x0214
  // 0x0215 has no request among the exports.
  virtual void OnProtocolMainInterfaceSetRareItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot) = 0;  // 0x0215
#endif
  // Normal, whisper and shout replies share one shape: a success byte, a name text and a message
  // text.
  virtual void OnProtocolChatNormal(std::uint8_t bySuccess, const char* szName, const char* szMessage) = 0;  // 0x0301
  virtual void OnProtocolChatWhisper(std::uint8_t bySuccess, const char* szName, const char* szMessage) = 0;  // 0x0302
  virtual void OnProtocolChatShout(std::uint8_t bySuccess, const char* szName, const char* szMessage) = 0;  // 0x0303
  // Carries neither a name nor a success byte.
  virtual void OnProtocolChatNotice(const char* szMessage) = 0;  // 0x0304
#ifndef CORVANT_OLD_REVISION
  // Party chat and every party operation exist only in the default build.
  virtual void OnProtocolChatParty(std::uint8_t bySuccess, const char* szName, const char* szMessage) = 0;  // 0x0305
  // nMapItemID has the name and type of the id that OnProtocolMapItemDisappear reports and
  // SendPCGetItem sends. The position is X and Z only.
  virtual void OnProtocolMapItemAppear(std::uint32_t nMapItemID, std::uint16_t wItemType, std::uint16_t wItemID, std::uint32_t dwValue, std::uint8_t byState, std::uint8_t byCount, float fXPos, float fZPos) = 0;  // 0x0401
#else
  // This form has no value or state, and X and Z are 32-bit integers.
  virtual void OnProtocolMapItemAppear(std::uint32_t nMapItemID, std::uint16_t wItemType, std::uint16_t wItemID, std::uint8_t byCount, std::uint32_t dwXPos, std::uint32_t dwZPos) = 0;  // 0x0401
#endif
  virtual void OnProtocolMapItemDisappear(std::uint32_t nMapItemID) = 0;  // 0x0402
  virtual void OnProtocolMapWeather(std::uint8_t byWeather) = 0;  // 0x0403
#ifndef CORVANT_OLD_REVISION
  // The default form carries the map number and a float position. The CORVANT_OLD_REVISION form
  // drops wMap and uses 32-bit integers.
  virtual void OnProtocolPCMove(std::uint8_t byType, std::uint32_t nID, std::uint16_t wMap, float fXPos, float fYPos, float fZPos, std::uint8_t byRun) = 0;  // 0x0501
#else
  virtual void OnProtocolPCMove(std::uint8_t byType, std::uint32_t nID, std::uint32_t dwXPos, std::uint32_t dwYPos, std::uint32_t dwZPos, std::uint8_t byRun) = 0;  // 0x0501
#endif
  virtual void OnProtocolPCAttackPC(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nTargetID, std::uint16_t wDamage, std::uint8_t byMotion) = 0;  // 0x0502
  // Unlike AttackPC, this reply carries a wValue before wDamage.
  virtual void OnProtocolPCAttackNPC(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nNPCID, std::uint16_t wValue, std::uint16_t wDamage, std::uint8_t byMotion) = 0;  // 0x0503
  virtual void OnProtocolPCMagicPC(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nTargetID, std::uint16_t wValue, std::uint8_t byKind, std::uint8_t byStage, std::uint8_t byMagicID) = 0;  // 0x0504
  virtual void OnProtocolPCMagicNPC(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nNPCID, std::uint16_t wValue, std::uint8_t byKind, std::uint8_t byStage, std::uint8_t byMagicID) = 0;  // 0x0505
  // X and Z match what SendPCMagicGround sends. wValue comes last here, whereas in the PC and NPC
  // target forms it follows the target id.
  virtual void OnProtocolPCMagicGround(std::uint8_t bySuccess, std::uint32_t nID, std::uint8_t byStage, std::uint8_t byMagicID, float fXPos, float fZPos, std::uint16_t wValue) = 0;  // 0x0506
  virtual void OnProtocolPCDeath(std::uint32_t nID, std::uint8_t byKillerKind, std::uint32_t nKillerID) = 0;  // 0x0507
  virtual void OnProtocolPCMotion(std::uint32_t nID, std::uint8_t byMotion) = 0;  // 0x0508
#ifndef CORVANT_OLD_REVISION
  // The default form adds byCount. nMapItemID is the last field in both forms.
  virtual void OnProtocolActionGetItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byCount, std::uint32_t nMapItemID) = 0;  // 0x0509
#else
  virtual void OnProtocolActionGetItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot, std::uint32_t nMapItemID) = 0;  // 0x0509
#endif
#ifndef CORVANT_OLD_REVISION
  // The default form names the character by nID and carries the maxima.
  virtual void OnProtocolPCHPMP(std::uint32_t nID, std::uint16_t wMaxHP, std::uint16_t wHP, std::uint16_t wMaxMP, std::uint16_t wMP) = 0;  // 0x050A
#else
  // The CORVANT_OLD_REVISION form has only the current HP and MP and no id.
  virtual void OnProtocolPCHPMP(std::uint16_t wHP, std::uint16_t wMP) = 0;  // 0x050A
#endif
  virtual void OnProtocolPCCondition(std::uint32_t nCharID, std::uint8_t byCondition) = 0;  // 0x050B
  // Carries no data; its id 0x050C matches SendPCDrinkFountain.
  virtual void OnProtocolPCDrinkFountain() = 0;  // 0x050C
#ifndef CORVANT_OLD_REVISION
  // byLevel exists only in the default build.
  virtual void OnProtocolMainInterfaceRequestLevel(std::uint32_t nCharID, std::uint8_t byLevel) = 0;  // 0x050D
#else
  virtual void OnProtocolMainInterfaceRequestLevel(std::uint32_t nCharID) = 0;  // 0x050D
#endif
#ifndef CORVANT_OLD_REVISION
  // byFlag exists only in the default build.
  virtual void OnProtocolPCStartCasting(std::uint32_t nCharID, std::uint8_t byStage, std::uint8_t byMagicID, std::uint8_t byFlag) = 0;  // 0x050E
#else
  virtual void OnProtocolPCStartCasting(std::uint32_t nCharID, std::uint8_t byStage, std::uint8_t byMagicID) = 0;  // 0x050E
#endif
#ifndef CORVANT_OLD_REVISION
  virtual void OnProtocolMainInterfaceAppearItemBag(std::uint32_t nCharID, std::uint8_t bySlot, std::uint8_t byBag, std::uint16_t wItemType, std::uint16_t wItemID, std::uint32_t dwValue, std::uint8_t byState) = 0;  // 0x050F
  virtual void OnProtocolPCChangeEquip(std::uint32_t nCharID, std::uint8_t byPosition) = 0;  // 0x0510
#endif
  // NPC positions are floats in both builds, unlike PC positions under CORVANT_OLD_REVISION.
  virtual void OnProtocolNPCAppear(std::uint32_t nNPCID, std::uint32_t nNPCType, float fXPos, float fZPos, std::uint16_t wHP, std::uint8_t byCondition) = 0;  // 0x0601
  virtual void OnProtocolNPCDisappear(std::uint32_t nNPCID) = 0;  // 0x0602
  virtual void OnProtocolNPCMove(std::uint32_t nNPCID, std::uint32_t nNPCType, float fXPos, float fZPos, std::uint8_t byRun) = 0;  // 0x0603
  virtual void OnProtocolNPCRemove(std::uint32_t nNPCID) = 0;  // 0x0604
  virtual void OnProtocolNPCAttackPC(std::uint8_t bySuccess, std::uint32_t nNPCID, std::uint32_t nTargetID, std::uint16_t wDamage, std::uint8_t byMotion) = 0;  // 0x0605
#ifndef CORVANT_OLD_REVISION
  virtual void OnProtocolNPCMagicPC(std::uint8_t bySuccess, std::uint32_t nNPCID, std::uint32_t nTargetID, std::uint16_t wValue, std::uint8_t byKind, std::uint8_t byStage, std::uint8_t byMagicID) = 0;  // 0x0606
  virtual void OnProtocolNPCMagicGround(std::uint8_t bySuccess, std::uint32_t nNPCID, std::uint8_t byStage, std::uint8_t byMagicID, float fXPos, float fZPos) = 0;  // 0x0607
#endif
  virtual void OnProtocolNPCDeath(std::uint32_t nNPCID, std::uint8_t byKillerKind, std::uint32_t nKillerID) = 0;  // 0x0608
  // Unlike the CORVANT_OLD_REVISION form of PCHPMP, this NPC form carries an id and the maxima in
  // both builds.
  virtual void OnProtocolNPCHPMP(std::uint32_t nNPCID, std::uint16_t wMaxHP, std::uint16_t wHP, std::uint16_t wMaxMP, std::uint16_t wMP) = 0;  // 0x0609
#ifndef CORVANT_OLD_REVISION
  // The default form adds pdwValue and pbyCount; every array holds byTotal entries.
  virtual void OnProtocolNPCLootItemList(std::uint8_t bySuccess, std::uint8_t byTotal, const std::uint8_t* pbyState, const std::uint16_t* pwItemType, const std::uint16_t* pwItemID, const std::uint32_t* pdwValue, const std::uint8_t* pbyCount) = 0;  // 0x060A
#else
  virtual void OnProtocolNPCLootItemList(std::uint8_t bySuccess, std::uint8_t byTotal, const std::uint8_t* pbyState, const std::uint16_t* pwItemType, const std::uint16_t* pwItemID) = 0;  // 0x060A
#endif
#ifndef CORVANT_OLD_REVISION
  // The default form adds nID and nNPCID at the front, and state, value and count around the item.
  virtual void OnProtocolNPCGetLootItem(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nNPCID, std::uint8_t byLootSlot, std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byState, std::uint16_t wItemType, std::uint16_t wItemID, std::uint32_t dwValue, std::uint8_t byCount) = 0;  // 0x060B
#else
  // This form has no ids, state, value or count.
  virtual void OnProtocolNPCGetLootItem(std::uint8_t bySuccess, std::uint8_t byLootSlot, std::uint8_t byBag, std::uint8_t bySlot, std::uint16_t wItemType, std::uint16_t wItemID) = 0;  // 0x060B
#endif
  virtual void OnProtocolNPCCondition(std::uint32_t nID, std::uint8_t byCondition) = 0;  // 0x060C
  // No success byte; byLootSlot leads, with the name used by SendNPCLootItemDetail.
  virtual void OnProtocolNPCLootItemDetail(std::uint8_t byLootSlot, std::uint8_t byState, std::uint16_t wDefense, std::uint8_t byCountDice, std::uint8_t byTypeDice, std::uint8_t byAddDice, std::uint8_t byValue4, std::uint8_t bySpeed, std::uint16_t wValue1, std::uint16_t wValue2, std::uint32_t dwValue) = 0;  // 0x060D
#ifndef CORVANT_OLD_REVISION
  virtual void OnProtocolNPCMagicNPC(std::uint8_t bySuccess, std::uint32_t nNPCID, std::uint32_t nTargetID, std::uint16_t wValue, std::uint8_t byKind, std::uint8_t byStage, std::uint8_t byMagicID) = 0;  // 0x060E
  virtual void OnProtocolNPCHPUp(std::uint32_t nNPCID, std::uint8_t byKind) = 0;  // 0x060F
#endif
  // Both arrays hold byTotal entries, one 32-bit price per magic id.
  virtual void OnProtocolTradeShopMagicList(std::uint8_t bySuccess, std::uint8_t byTotal, const std::uint8_t* pbyMagicID, const std::uint32_t* pnPrice) = 0;  // 0x0701
  // Shares id 0x0702 with SendTradeBuyShopMagic.
  virtual void OnProtocolActionLearnMagic(std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t byMagicID, std::uint32_t nMoney) = 0;  // 0x0702
#ifndef CORVANT_OLD_REVISION
  // The default form adds pdwValue and pbyCount between the item ids and the prices.
  virtual void OnProtocolTradeShopItemList(std::uint8_t bySuccess, std::uint8_t byTotal, const std::uint16_t* pwItemType, const std::uint16_t* pwItemID, const std::uint32_t* pdwValue, const std::uint8_t* pbyCount, const std::uint32_t* pnPrice) = 0;  // 0x0703
#else
  virtual void OnProtocolTradeShopItemList(std::uint8_t bySuccess, std::uint8_t byTotal, const std::uint16_t* pwItemType, const std::uint16_t* pwItemID, const std::uint32_t* pnPrice) = 0;  // 0x0703
#endif
#ifndef CORVANT_OLD_REVISION
  // The default form opens with bySuccess and adds dwValue and byCount. The CORVANT_OLD_REVISION
  // form starts directly with byBag.
  virtual void OnProtocolTradeBuyShopItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byState, std::uint16_t wItemType, std::uint16_t wItemID, std::uint32_t dwValue, std::uint8_t byCount, std::uint32_t nMoney) = 0;  // 0x0704
#else
  virtual void OnProtocolTradeBuyShopItem(std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byState, std::uint16_t wItemType, std::uint16_t wItemID, std::uint32_t nMoney) = 0;  // 0x0704
#endif
#ifndef CORVANT_OLD_REVISION
  // Again, only the default form has bySuccess.
  virtual void OnProtocolTradeSellShopItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byState, std::uint32_t nMoney) = 0;  // 0x0705
#else
  virtual void OnProtocolTradeSellShopItem(std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byState, std::uint32_t nMoney) = 0;  // 0x0705
#endif
#ifndef CORVANT_OLD_REVISION
  // Every operation from here to the end of the class exists only in the default build, as do the
  // requests from SendTradeShopItemDetail on.
  virtual void OnProtocolTradeShopItemDetail(std::uint16_t wShop, std::uint8_t byIndex, std::uint8_t byState, std::uint16_t wDefense, std::uint8_t byCountDice, std::uint8_t byTypeDice, std::uint8_t byAddDice, std::uint8_t byValue4, std::uint8_t bySpeed, std::uint16_t wValue1, std::uint16_t wValue2, std::uint32_t dwValue) = 0;  // 0x0706
  virtual void OnProtocolPartyInvite(std::uint8_t bySuccess, std::uint32_t nID, const char* szName) = 0;  // 0x0801
  // The position here is fXPos and fYPos, where most other operations use X and Z.
  virtual void OnProtocolPartyEnter(std::uint8_t bySuccess, std::uint32_t nID, std::uint8_t byLevel, std::uint8_t byJob, std::uint16_t wMap, float fXPos, float fYPos, std::uint16_t wMaxHP, std::uint16_t wHP, std::uint16_t wMaxMP, std::uint16_t wMP, std::uint8_t byLeader, const char* szName) = 0;  // 0x0802
  virtual void OnProtocolPartyExit(std::uint8_t bySuccess, std::uint32_t nID) = 0;  // 0x0803
  // The arrays mirror PartyEnter's fields without bySuccess, one entry per member and byTotal
  // entries each. 0x0804 is only received.
  virtual void OnProtocolPartyList(std::uint8_t byTotal, const std::uint32_t* pnID, const std::uint8_t* pbyLevel, const std::uint8_t* pbyJob, const std::uint16_t* pwMap, const float* pfXPos, const float* pfYPos, const std::uint16_t* pwMaxHP, const std::uint16_t* pwHP, const std::uint16_t* pwMaxMP, const std::uint16_t* pwMP, const std::uint8_t* pbyLeader, const char* const* pszName) = 0;  // 0x0804
  virtual void OnProtocolExchangeRequest(std::uint8_t bySuccess, std::uint32_t nID) = 0;  // 0x0901
  // Repeats the bag, slot and index that SendExchangePutUpItem sends, then gives the item's state,
  // type, id, value and count.
  virtual void OnProtocolExchangePutUpItem(std::uint8_t bySuccess, std::uint32_t nID, std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byIndex, std::uint8_t byState, std::uint16_t wItemType, std::uint16_t wItemID, std::uint32_t dwValue, std::uint8_t byCount) = 0;  // 0x0902
  virtual void OnProtocolExchangeComeDownItem(std::uint8_t bySuccess, std::uint32_t nID, std::uint8_t byIndex) = 0;  // 0x0903
  virtual void OnProtocolExchangePutUpMoney(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nMoney) = 0;  // 0x0904
  virtual void OnProtocolExchangeSuccess(std::uint8_t bySuccess, std::uint32_t nID) = 0;  // 0x0905
  // 0x0906 has no request; each array holds byTotal entries.
  virtual void OnProtocolExchangeItemList(std::uint8_t byTotal, const std::uint8_t* pbyBag, const std::uint8_t* pbySlot, const std::uint8_t* pbyState, const std::uint16_t* pwItemType, const std::uint16_t* pwItemID, const std::uint32_t* pdwValue, const std::uint8_t* pbyCount) = 0;  // 0x0906
  virtual void OnProtocolExchangeItemDetail(std::uint8_t bySuccess, std::uint8_t byIndex, std::uint8_t byState, std::uint16_t wDefense, std::uint8_t byCountDice, std::uint8_t byTypeDice, std::uint8_t byAddDice, std::uint8_t byValue4, std::uint8_t bySpeed, std::uint16_t wValue1, std::uint16_t wValue2, std::uint32_t dwValue) = 0;  // 0x0907
  // nMoney comes before byTotal, so it is present even when byTotal is 0 and every array is null.
  virtual void OnProtocolBankList(std::uint8_t bySuccess, std::uint32_t nMoney, std::uint8_t byTotal, const std::uint8_t* pbyPlace, const std::uint8_t* pbyPresent, const std::uint16_t* pwItemType, const std::uint16_t* pwItemID, const std::uint32_t* pdwValue, const std::uint8_t* pbyCount) = 0;  // 0x0A01
  virtual void OnProtocolBankItemDetail(std::uint8_t byPlace, std::uint8_t byState, std::uint16_t wDefense, std::uint8_t byCountDice, std::uint8_t byTypeDice, std::uint8_t byAddDice, std::uint8_t byValue4, std::uint8_t bySpeed, std::uint16_t wValue1, std::uint16_t wValue2, std::uint32_t dwValue) = 0;  // 0x0A02
  virtual void OnProtocolBankMoveBagToBank(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byPlace) = 0;  // 0x0A03
  virtual void OnProtocolBankMoveBankToBag(std::uint8_t bySuccess, std::uint8_t byPlace, std::uint8_t byBag, std::uint8_t bySlot) = 0;  // 0x0A04
  virtual void OnProtocolBankMoveBankToBank(std::uint8_t bySuccess, std::uint8_t bySourcePlace, std::uint8_t byTargetPlace) = 0;  // 0x0A05
  // Receipt and payment have the same shape: the amount nMoney and the bank's nBankMoney.
  virtual void OnProtocolBankReceiptMoney(std::uint8_t bySuccess, std::uint32_t nMoney, std::uint32_t nBankMoney) = 0;  // 0x0A06
  virtual void OnProtocolBankPaymentMoney(std::uint8_t bySuccess, std::uint32_t nMoney, std::uint32_t nBankMoney) = 0;  // 0x0A07
#endif

 protected:
  // Not deleted through this interface.
  ~IProtocolHandler() = default;
};
