#include "SlotCharacter.h"

#include "Kernel.h"
#include "StrHelpers.h"
#include "character/EntChar.h"

struct SlotCharacter::Model {
  EntChar character;
};

namespace {

constexpr u8 kFromList = 2;  // the move flag of a character shown, not moving

// The list's pairs in the order of the shape's look values: 1, 2, 3, 5, 6, 4, 8, 9, 7.
constexpr size_t kPairOrder[ListedCharacter::kParts] = {0, 1, 2, 4, 5, 3, 7, 8, 6};

CharLookValues LookOf(const ListedCharacter& entry) {
  CharLookValues values;
  values.look[0] = entry.byShape[3];  // b4
  values.look[1] = 0;
  values.look[2] = entry.wPart[0];    // w1
  values.look[3] = entry.byShape[4];  // b5
  values.look[4] = entry.byShape[5];  // b6
  for (size_t i = 1; i < ListedCharacter::kParts; ++i) values.look[4 + i] = entry.wPart[kPairOrder[i]];
  for (size_t i = 0; i < ListedCharacter::kParts; ++i) values.rare[i] = entry.dwPart[kPairOrder[i]];
  return values;
}

}  // namespace

SlotCharacter::SlotCharacter(const ListedCharacter& entry, float x, IGameData* data, PsrIni* chDesc)
    : m_Entry(entry), m_pModel(std::make_unique<Model>()) {
  EntCharDesc desc = EntCharDesc::Player(1, chDesc, data);
  EntChar& character = m_pModel->character;
  if (!character.Create(&desc)) {
    Kernel::Log(Tolm::MakeFS("[L001_Login] character %u cannot be shown", entry.dwId).c_str(), false);
    m_pModel.reset();
    return;
  }
  // The class travels one higher than the game counts it.
  const u8 klass = static_cast<u8>(entry.Class() - 1);
  character.OnProtocolShape(entry.dwId, kFromList, entry.strName, x, 0.0f, 0.0f, 0, entry.byShape[2], LookOf(entry),
                            0, klass, entry.byShape[6]);
}

SlotCharacter::~SlotCharacter() = default;

// The skin's and the worn items' colours are set past the character's own
// colour, whose cache keeps the ground colour its drawing sets each frame:
// so the dimming lasts.
void SlotCharacter::SetSelected(bool selected) {
  m_bSelected = selected;
  if (m_pModel == nullptr) return;
  const u32 colour = selected ? kSelectedColour : kWaitingColour;
  m_pModel->character.GetAni().SetColour(colour);
  m_pModel->character.GetEquip().SetColour(colour);
}

void SlotCharacter::DimSkin() {
  if (m_pModel != nullptr) m_pModel->character.GetAni().SetColour(kWaitingColour);
}

void SlotCharacter::PlayExpression(const char* motion) {
  if (m_pModel != nullptr) m_pModel->character.OnProtocolExpMotion(motion);
}

void SlotCharacter::Turn(float radians) {
  if (m_pModel != nullptr) m_pModel->character.AddRot(0.0f, radians, 0.0f);
}

void SlotCharacter::Update(float elapsed) {
  if (m_pModel == nullptr) return;
  m_pModel->character.SetShowHeld(true);
  m_pModel->character.Update(elapsed, nullptr);
}

void SlotCharacter::Render(float elapsed) {
  if (m_pModel == nullptr) return;
  EntChar& character = m_pModel->character;
  character.GetEquip().SetEffUpdate(false);
  character.Render(elapsed);
  character.GetEquip().RenderEffects(elapsed);
}

bool SlotCharacter::HasModel() const { return m_pModel != nullptr; }

EntChar* SlotCharacter::GetCharacter() const { return m_pModel != nullptr ? &m_pModel->character : nullptr; }
