#include "SlotCharacter.h"

// The model comes with the character entity; until then the slot holds the
// list entry only.
struct SlotCharacter::Model {};

SlotCharacter::SlotCharacter(const ListedCharacter& entry, float, IGameData*, PsrIni*) : m_Entry(entry) {}

SlotCharacter::~SlotCharacter() = default;

void SlotCharacter::SetSelected(bool selected) { m_bSelected = selected; }
void SlotCharacter::PlayExpression(const char*) {}
void SlotCharacter::Turn(float) {}
void SlotCharacter::Update(float) {}
void SlotCharacter::Render(float) {}
bool SlotCharacter::HasModel() const { return m_pModel != nullptr; }
