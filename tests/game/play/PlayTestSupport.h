#pragma once
// What the play tests share: a recorder of the panels' requests and a
// layout loaded from text into an interface.
#include <initializer_list>
#include <string>
#include <vector>

#include "Interface.h"
#include "panel/PanelRequests.h"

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
