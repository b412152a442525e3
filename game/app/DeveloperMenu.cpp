/*
 * Builds the developer menu bar from two popups, giving every item after Quit a command id that
 * counts up from kCmdFirstLogic, so that OnCommand can subtract that base to get a logic number.
 */
#include "DeveloperMenu.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "MainFrame.h"

namespace {

const char* const kToolNames[] = {"Vosk", "Dramin", "Peskar", "Yorrel", "Glimver",
                                  "Hobrin", "Kestrow", "Lunnet", "Ombric", "Zarrow"};

// Numbers without a label get only the code, e.g. 2 gives "L002" and 3 gives "L003 : Map".
std::string LogicItemText(int logic) {
  char text[16];
  std::snprintf(text, sizeof text, "L%03d", logic);
  std::string item = text;
  if (logic == 0) item += " : Default";
  if (logic == 1) item += " : Login";
  if (logic == 3) item += " : Map";
  if (logic == 4) item += " : Misc";
  return item;
}

}  // namespace

std::unique_ptr<plat::app::MenuBar> MakeDeveloperMenu() {
  plat::app::MenuPopup system{"System", {{MainFrame::kCmdQuit, "Quit"}}};
  plat::app::MenuPopup logics{"Logics", {}};
  u16 id = MainFrame::kCmdFirstLogic;
  for (int logic = 0; logic <= 15; ++logic) logics.items.push_back({id++, LogicItemText(logic)});
  // The id-0 entry with empty text takes no id, because id is not incremented here.
  logics.items.push_back({0, ""});
  // Logics 0 to 15 take ids 40002 to 40017, so the ten tools take 40018 to 40027, which is
  // kCmdLastLogic; Vosk (40018) becomes logic 16.
  for (const char* tool : kToolNames) logics.items.push_back({id++, tool});
  std::vector<plat::app::MenuPopup> popups;
  popups.push_back(std::move(system));
  popups.push_back(std::move(logics));
  return std::make_unique<plat::app::MenuBar>(std::move(popups));
}
