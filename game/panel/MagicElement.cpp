#include "MagicElement.h"

#include <string>

#include "Dwarf_T.h"
#include "EntDesc.h"
#include "PsrIni.h"

namespace magic_element {

// Shows or clears a magic picture on an element, but shows it only when the "MagicDesc" table has
// a "Name" in the magic's "Magic_<id>_0" section.
bool IsKnown(PsrIni* table, u32 id) {
  std::string name;
  // Id 0 or a null table counts as unknown without reading the table.
  return table != nullptr && id != 0 && table->GetValueString(name, "Magic_" + std::to_string(id) + "_0", "Name");
}

bool Show(Dwarf_T* element, u32 id, u8 level, PsrIni* table) {
  if (element == nullptr) return false;
  if (!IsKnown(table, id)) {
    element->Clr_Magic();
    return false;
  }
  // The element receives the id as Type and the level as SubType.
  _EntDesc record;
  record.Type = id;
  record.SubType = level;
  record.pDesc = table;
  element->Set_Magic(&record);
  return true;
}

void Clear(Dwarf_T* element) {
  if (element != nullptr) element->Clr_Magic();
}

}  // namespace magic_element
