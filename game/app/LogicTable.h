#pragma once
// Which logic number builds which module: a class of this program, a tool
// plug-in library, or nothing.
#include <string>

class Logic;

struct LogicEntry {
  int nLogic = -1;
  const char* szName = nullptr;       // the module's class name
  Logic* (*make)() = nullptr;         // a class of this program; null: not built here
  const char* szPluginFile = nullptr; // a tool plug-in library in the base folder
};

// The entry of a number, or null for a number that names no module at all.
const LogicEntry* FindLogicEntry(int logic);
