#pragma once
// Magic elements of the panels: a magic is shown only when the "MagicDesc"
// table describes it, so an element never keeps the picture of a magic
// that does not exist.
#include "TolmTypes.h"

class Dwarf_T;
class PsrIni;

namespace magic_element {

// Whether the table has a section with a "Name" for the magic.
bool IsKnown(PsrIni* table, u32 id);
// Set_Magic with the id and level; an unknown magic empties the element
// instead. False when the element shows no magic afterwards (or is null).
bool Show(Dwarf_T* element, u32 id, u8 level, PsrIni* table);
void Clear(Dwarf_T* element);

}  // namespace magic_element
