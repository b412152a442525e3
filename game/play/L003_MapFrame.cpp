#include "L003_Map.h"

bool L003_Map::Update(float, void*) {
  // Until the own character enters, play waits for the server.
  return true;
}

void L003_Map::Render(float) {}
