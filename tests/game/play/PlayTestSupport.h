#pragma once
// What the play tests share: a recorder of the panels' requests and a
// layout loaded from text into an interface.
#include <initializer_list>
#include <string>
#include <vector>

#include "Interface.h"
#include "PsrCd.h"
#include "PsrIni.h"
#include "catalogue/EffectDic.h"
#include "catalogue/ItemDic.h"
#include "catalogue/MagicDic.h"
#include "panel/PanelRequests.h"

class L003_Map;
namespace plat::app {
class FrameWindow;
}

class RecordedRequests : public PanelRequests {
 public:
  void ChatNormal(const char* line) override { sent.push_back(std::string("normal:") + line); }
  void ChatWhisper(const char* name, const char* line) override {
    sent.push_back(std::string("whisper:") + name + "|" + line);
  }
  void ChatShout(const char* line) override { sent.push_back(std::string("shout:") + line); }
  void ChatParty(const char* line) override { sent.push_back(std::string("party:") + line); }
  void StatusUp(u8 kind) override { sent.push_back("statusup:" + std::to_string(kind)); }

  std::vector<std::string> sent;
};

// Writes the layout source as "/Rc/Interface/<name>" and loads it.
bool LoadLayoutText(Interface& ui, const std::string& name, const std::string& source);

// Copies the parts of the built demo data set the tests name (folders or
// files relative to the data set's root) into the working directory.
void CopyDemoData(std::initializer_list<const char*> paths);

// What the login hands to play: the character descriptions, the catalogues
// and the locale tables, read from the demo data set's copies in the working
// directory (Rc/PC.cd, Rc/NPC.cd, Rc/Locale, Rc/DynamicEffect.ini, Rc/Item,
// Rc/EffectDesc.ini).
struct PlaySharedData {
  PsrCd pcDesc, npcDesc;
  PsrIni chDesc, dynEff, magicDesc;
  ItemDic items;
  EffectDic effects;
  MagicDic magics;

  bool Load();
  void HandTo(L003_Map& play);
  // The catalogues' resources go before the kernel that holds them.
  void Release();
};

// Creates the play logic as module 3 on the frame, over the 800x600 back buffer.
bool CreatePlay(L003_Map& play, plat::app::FrameWindow& frame);
