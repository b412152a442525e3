#pragma once
// The guarded delete the game uses for every object it owns: deletes through
// the virtual destructor and nulls the owner's pointer; false for a null one.
// There is no access-violation guard on this platform: a fault in a
// destructor is a fault to see, not one to hide.
template <class T>
bool SafeDelete(T*& object) {
  if (object == nullptr) return false;
  delete object;
  object = nullptr;
  return true;
}
