// What players say to each other and what the server announces, the
// replies to operator commands, and the party as the server reports it.
#include <cstring>
#include <string>
#include <vector>

#include "ChatColours.h"
#include "Dwarf_T.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "StrHelpers.h"
#include "SvrPlaySound.h"
#include "character/EntChar.h"
#include "play/PlayText.h"

namespace {

// Colour for lines said by the own character, used in every chat kind and in whispers.
constexpr u32 kOwnLineColour = 0xFFF1E855;
constexpr u32 kFailedWhisperColour = 0xFFFF0000;
constexpr u32 kWhisperColour = 0xFFF3B7B3;
// Longer chat texts are not shown at all.
constexpr size_t kMostChatBytes = 100;
// A whisper answer whose text is exactly this counts as failed, even when bySuccess is zero.
constexpr const char* kOffline = "offline now.";
// These are system message numbers filled in through play_text::SysMsg, or read through SvrEnv for
// the character notice.
constexpr u32 kMsgNoWhisperTarget = 32;
constexpr u32 kMsgPartyJoined = 59;
constexpr u32 kMsgPartyLeft = 60;
constexpr u32 kMsgPartyBusy = 61;
constexpr u32 kMsgPartyFailed = 63;
constexpr u32 kMsgCharacterNotice = 73;
// This is the only nonzero invite result shown as busy instead of failed.
constexpr u8 kPartyBusyResult = 3;
// Decoration that shows the inviter's name, and the window opened together with it.
constexpr u32 kInviterName = 5316;
constexpr u32 kInvitationWindow = 5903;

// A null pointer from the wire becomes an empty string, so the later concatenation and comparisons
// need no null check.
std::string TextOf(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

void WriteLog(const std::string& line) { Kernel::Log(line.c_str(), true); }

// How a chat kind is printed: the line's prefix and the colour of others' lines.
struct ChatKind {
  // Placed before the sender's name. For example, "!" gives "!Name: text" for a shout.
  const char* prefix;
  // Used only when the sender is not the own character.
  u32 othersColour;
};
constexpr ChatKind kNormalChat = {"", 0xFFFFFFFF};
constexpr ChatKind kShoutChat = {"!", 0xFFE5BBF1};
constexpr ChatKind kPartyChat = {"+", 0xFFF26522};

// One party member as the wire reports it.
struct PartyRecord {
  u32 id;
  u8 level, job;
  u16 map;
  float x, y;
  u16 maxHp, hp, maxMp, mp;
  // Held as a std::string, so the record keeps its own copy of the name.
  std::string name;
};

// head and first are printed together as "head(first)", so the list handler writes byTotal into
// every member's line.
void LogPartyMember(const char* head, u32 first, const PartyRecord& m) {
  WriteLog(Tolm::MakeFS("OnProtocolPartyEnter : %s(%d) nID(%d) byLevel(%d) byJob(%d) wMap(%d) fXPos(%f) \t\t"
                   "fYPos(%f) wMaxHP(%d) wHP(%d) wMaxMP(%d) wMP(%d) szName(%s)",
                   head, static_cast<int>(first), static_cast<int>(m.id), m.level, m.job, m.map,
                   static_cast<double>(m.x), static_cast<double>(m.y), m.maxHp, m.hp, m.maxMp, m.mp,
                   m.name.c_str()));
}

}  // namespace

void L003_Map::PrintChatLine(const std::string& text, u32 colour) {
  m_ChatBox.GetConsole().AddMsg(text.c_str(), colour);
}

void L003_Map::ShowChat(const char* prefix, u32 othersColour, const char* name, const char* text) {
  const std::string sender = TextOf(name);
  const std::string said = TextOf(text);
  // Texts longer than kMostChatBytes are dropped whole. A 101-byte line prints nothing at all, not
  // a shortened line.
  if (said.size() > kMostChatBytes) return;
  // The sender is looked up by name, not by id.
  EntBase* found = GetPlayers().Find(sender);
  // A live entity also says the text. An entity that is only created and not yet live is marked
  // live instead, and says nothing this time.
  if (PlayerList::IsLive(found)) {
    static_cast<EntChar*>(found)->OnProtocolSay(said);
  } else if (found != nullptr && found->GetFlag(EntChar::kFlagCreated) != 0) {
    found->SetFlag(PlayerList::kFlagLive);
  }
  // found is checked against null first, so an unknown sender never matches a null m_pMyChar.
  const bool own = found != nullptr && found == m_pMyChar;
  // Example: Ann shouting "hi" prints "!Ann: hi" in the shout colour, or in kOwnLineColour when
  // Ann is the own character.
  PrintChatLine(prefix + sender + ": " + said, own ? kOwnLineColour : othersColour);
}

void L003_Map::OnProtocolChatNormal(std::uint8_t bySuccess, const char* szName, const char* szMessage) {
  if (bySuccess != 0 || m_pMyChar == nullptr) return;
  ShowChat(kNormalChat.prefix, kNormalChat.othersColour, szName, szMessage);
}

void L003_Map::OnProtocolChatShout(std::uint8_t bySuccess, const char* szName, const char* szMessage) {
  // Shouts are shown only while the sound panel reports sound on. Unlike the other kinds, a shout
  // needs a message but not the own character.
  if (bySuccess != 0 || szMessage == nullptr || !m_SoundPanel.IsSoundOn()) return;
  ShowChat(kShoutChat.prefix, kShoutChat.othersColour, szName, szMessage);
}

void L003_Map::OnProtocolChatParty(std::uint8_t bySuccess, const char* szName, const char* szMessage) {
  if (bySuccess != 0 || m_pMyChar == nullptr) return;
  ShowChat(kPartyChat.prefix, kPartyChat.othersColour, szName, szMessage);
}

void L003_Map::OnProtocolChatWhisper(std::uint8_t bySuccess, const char* szName, const char* szMessage) {
  const std::string said = TextOf(szMessage);
  // Only a success whose text is not kOffline prints the whisper. A success with no own character,
  // or with an overlong text, prints nothing. Every other case reports a failure.
  if (bySuccess == 0) {
    if (m_pMyChar == nullptr) return;
    if (said != kOffline) {
      if (said.size() > kMostChatBytes) return;
      const std::string sender = TextOf(szName);
      // The whisper is coloured as the player's own when the own character's name matches the
      // sender.
      PrintChatLine("@" + sender + ": " + said, m_pMyChar->CheckName(sender) ? kOwnLineColour : kWhisperColour);
      return;
    }
  }
  PrintWhisperFailed();
}

void L003_Map::PrintWhisperFailed() {
  // Told with the name the player whispered to, not the one who answered.
  PrintChatLine(play_text::SysMsg(kMsgNoWhisperTarget, {m_ChatPanel.GetWhisperTarget()}), kFailedWhisperColour);
}

void L003_Map::OnProtocolChatNotice(const char* szMessage) {
  // The sound plays only when the sound instance exists; the notice is printed either way.
  if (SvrPlaySound* sound = SvrPlaySound::GetInst()) sound->PlaySound("SE_INFORM", 1, 0);
  PrintChatLine("[MSG] " + TextOf(szMessage), chat_colour::kNotice);
}

void L003_Map::OnProtocolCharacterNotice() {
  PrintChatLine(SvrEnv::GetInst()->GetSysMsg(kMsgCharacterNotice), chat_colour::kNotice);
}

// The three operator replies differ only in their fixed text; a zero result means success.
void L003_Map::OnProtocolAdminForceLogout(std::uint8_t bySuccess) {
  PrintChatLine(bySuccess == 0 ? "ForceLogout Success" : "ForceLogout Failed", chat_colour::kNotice);
}

void L003_Map::OnProtocolAdminShutUp(std::uint8_t bySuccess) {
  PrintChatLine(bySuccess == 0 ? "ShoutOnOff Success" : "ShoutOnOff Failed", chat_colour::kNotice);
}

void L003_Map::OnProtocolAdminSpawnNPC(std::uint8_t bySuccess) {
  PrintChatLine(bySuccess == 0 ? "SpawnNPC Success" : "SpawnNPC Failed", chat_colour::kNotice);
}

// Fills the message's one placeholder with value and shows it through ShowMessage, not the chat
// console.
void L003_Map::ShowNoticeWith(u32 number, const std::string& value) {
  ShowMessage(play_text::SysMsg(number, {value}).c_str());
}

void L003_Map::OnProtocolPartyInvite(std::uint8_t bySuccess, std::uint32_t nID, const char* szName) {
  const std::string name = TextOf(szName);
  WriteLog(Tolm::MakeFS("OnProtocolPartyInvite : bySuccess(%d) nID(%d) szName(%s)", bySuccess, static_cast<int>(nID),
                   name.c_str()));
  // On success, the inviter's name goes into the invitation window and the inviter's id is kept on
  // the party panel.
  if (bySuccess == 0) {
    if (Dwarf_T* inviter = m_Interface.Get_Deco(kInviterName)) inviter->Set_Text(name.c_str());
    SetWindowActive(kInvitationWindow, true);
    m_PartyPanel.SetInviterId(nID);
  } else {
    // Result 3 shows the busy message and any other nonzero result shows the failure message, both
    // with the given name.
    ShowNoticeWith(bySuccess == kPartyBusyResult ? kMsgPartyBusy : kMsgPartyFailed, name);
  }
}

void L003_Map::OnProtocolPartyEnter(std::uint8_t bySuccess, std::uint32_t nID, std::uint8_t byLevel,
                                    std::uint8_t byJob, std::uint16_t wMap, float fXPos, float fYPos,
                                    std::uint16_t wMaxHP, std::uint16_t wHP, std::uint16_t wMaxMP, std::uint16_t wMP,
                                    std::uint8_t, const char* szName) {
  const PartyRecord member{nID, byLevel, byJob, wMap, fXPos, fYPos, wMaxHP, wHP, wMaxMP, wMP, TextOf(szName)};
  LogPartyMember("bySuccess", bySuccess, member);
  // A failure shows only the notice; nothing is added to the panel.
  if (bySuccess != 0) return ShowNoticeWith(kMsgPartyFailed, member.name);
  std::string mapName;
  // The member's map number is turned into a level name for the panel to show.
  m_Level.GetLevelName(wMap, mapName);
  // A member beyond what a party list can count is not taken in, nor told as joined.
  if (!m_PartyPanel.AddMember(0, nID, byLevel, byJob, wMap, fXPos, fYPos, wMaxHP, wHP, wMaxMP, wMP, member.name,
                              mapName)) {
    WriteLog("OnProtocolPartyEnter : the party is full");
    return;
  }
  ShowNoticeWith(kMsgPartyJoined, member.name);
}

void L003_Map::OnProtocolPartyExit(std::uint8_t bySuccess, std::uint32_t nID) {
  WriteLog(Tolm::MakeFS("OnProtocolPartyExit : bySuccess(%d) nID(%d)", bySuccess, static_cast<int>(nID)));
  if (bySuccess != 0) return;
  const PartyMember* member = m_PartyPanel.FindMember(nID);
  if (member == nullptr) return;
  const std::string name = member->strName;  // the record goes with RemoveMember
  // The notice is shown before the member is removed, using the copied name.
  ShowNoticeWith(kMsgPartyLeft, name);
  m_PartyPanel.RemoveMember(0, nID);
  // When the one leaving is the own character, the whole panel is reset, not just that member.
  if (m_pMyChar != nullptr && nID == m_pMyChar->GetID()) m_PartyPanel.Reset();
}

void L003_Map::OnProtocolPartyList(std::uint8_t byTotal, const std::uint32_t* pnID, const std::uint8_t* pbyLevel,
                                   const std::uint8_t* pbyJob, const std::uint16_t* pwMap, const float* pfXPos,
                                   const float* pfYPos, const std::uint16_t* pwMaxHP, const std::uint16_t* pwHP,
                                   const std::uint16_t* pwMaxMP, const std::uint16_t* pwMP,
                                   const std::uint8_t* pbyLeader, const char* const* pszName) {
  const bool complete = pnID != nullptr && pbyLevel != nullptr && pbyJob != nullptr && pwMap != nullptr &&
                        pfXPos != nullptr && pfYPos != nullptr && pwMaxHP != nullptr && pwHP != nullptr &&
                        pwMaxMP != nullptr && pwMP != nullptr && pbyLeader != nullptr && pszName != nullptr;
  // If any array is missing, the whole list is dropped without being logged.
  if (!complete) return;
  // Every member is logged before the count is checked, so a list of zero or too many members is
  // logged but not applied.
  for (u32 i = 0; i < byTotal; ++i) {
    LogPartyMember("byTotal", byTotal,
                   {pnID[i], pbyLevel[i], pbyJob[i], pwMap[i], pfXPos[i], pfYPos[i], pwMaxHP[i], pwHP[i],
                    pwMaxMP[i], pwMP[i], TextOf(pszName[i])});
  }
  // A byTotal of 0, or one above PartyPanel::kMaxMembers, leaves the panel as it was.
  if (byTotal < 1 || byTotal > PartyPanel::kMaxMembers) return;
  // One level name per member, in the same order as pwMap, passed on as a parallel array.
  std::vector<std::string> mapNames(byTotal);
  for (u32 i = 0; i < byTotal; ++i) m_Level.GetLevelName(pwMap[i], mapNames[i]);
  m_PartyPanel.SetMembers(byTotal, pnID, pbyLevel, pbyJob, pwMap, pfXPos, pfYPos, pwMaxHP, pwHP, pwMaxMP, pwMP,
                          pbyLeader, pszName, mapNames.data(), m_pMyChar);
}
