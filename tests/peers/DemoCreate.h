#pragma once
// The demo server's side of a character creation: the request's fields read
// into the character the account gains.
#include <string>

#include "DemoGameServer.h"

namespace peers {

// The fields of a creation request: u16 first look part, u8 count and the
// magic ids, ten u8 (the points spent on strength, dexterity, intelligence
// and vitality, gender + 1, class, look parts 2 to 5), the name and the
// profile (NUL-terminated). The character stands at level 1 with its looks
// where the list carries them, knows the magics it picked, and its
// attributes are its class's starting values raised by the points spent.
// False on fields that do not read whole, a class without starting values
// or a magic id 0.
bool ReadCreateRequest(const Bytes& fields, DemoCharacter* character, std::string* profile);

}  // namespace peers
