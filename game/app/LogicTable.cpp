/*
 * Maps a logic number to a way of building its module, using a fixed table searched in order:
 * numbers 0 to 8 build a class of this program and 16 to 25 name a tool plug-in library. Any
 * number missing from the table gets null.
 */
#include "LogicTable.h"

#include <new>

#include "logic/L000_Default.h"
#include "logic/L004_Misc.h"
#include "logic/L005_ForTarvex.h"
#include "logic/L008_Texture.h"
#include "login/L001_Login.h"
#include "play/L003_Map.h"

namespace {

template <class Module>
Logic* Make() {
  // Nothrow new means a failed allocation yields null, which ChangeLogic reports as a module
  // loading failure.
  return new (std::nothrow) Module();
}

// Numbers 2, 6, 7 and 9 to 15 have no entry, so their menu items lead ChangeLogic to return false
// and leave the running module alone.
const LogicEntry kLogics[] = {
    {0, "L000_Default", &Make<L000_Default>, nullptr},
    {1, "L001_Login", &Make<L001_Login>, nullptr},
    {3, "L003_Map", &Make<L003_Map>, nullptr},
    {4, "L004_Misc", &Make<L004_Misc>, nullptr},
    {5, "L005_ForTarvex", &Make<L005_ForTarvex>, nullptr},
    {8, "L008_Texture", &Make<L008_Texture>, nullptr},
    {16, "T000_Vosk", nullptr, "T000_Vosk.dll"},
    {17, "T001_Dramin", nullptr, "T001_Dramin.dll"},
    {18, "T002_Peskar", nullptr, "T002_Peskar.dll"},
    {19, "T003_Yorrel", nullptr, "T003_Yorrel.dll"},
    {20, "T004_Glimver", nullptr, "T004_Glimver.dll"},
    {21, "T005_Hobrin", nullptr, "T005_Hobrin.dll"},
    {22, "T006_Kestrow", nullptr, "T006_Kestrow.dll"},
    {23, "T007_Lunnet", nullptr, "T007_Lunnet.dll"},
    {24, "T008_Ombric", nullptr, "T008_Ombric.dll"},
    {25, "T009_Zarrow", nullptr, "T009_Zarrow.dll"},
};

}  // namespace

const LogicEntry* FindLogicEntry(int logic) {
  for (const LogicEntry& entry : kLogics) {
    // The first entry with a matching number wins.
    if (entry.nLogic == logic) return &entry;
  }
  return nullptr;
}
