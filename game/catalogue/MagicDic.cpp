/*
 * Reads magic descriptions. Load walks every id, and for each that has a Name it makes a MagicInfo
 * whose Create parses that id's section. Ids without one keep a null entry, so the vector index
 * stays id - 1. Element and action words are mapped to codes through the small word tables.
 */
#include "catalogue/MagicDic.h"

#include "PsrIni.h"
#include "StrHelpers.h"

namespace {

std::string SectionOf(u32 id) { return Tolm::MakeFS("Magic_%u_0", id); }

struct Word {
  const char* text;
  u32 value;
};
constexpr Word kElements[] = {{"MATERIAL", MagicInfo::kElementMaterial},
                              {"LIGHT", MagicInfo::kElementLight},
                              {"SPIRIT", MagicInfo::kElementSpirit},
                              {"DARK", MagicInfo::kElementDark}};
constexpr Word kActions[] = {
    {"TARGET", MagicInfo::kActionTarget}, {"RANGE", MagicInfo::kActionRange}, {"STATUS", MagicInfo::kActionStatus}};

template <size_t N>
u32 Lookup(const Word (&words)[N], const std::string& text, u32 otherwise) {
  for (const Word& w : words) {
    if (text == w.text) return w.value;
  }
  // An unknown word gives the caller's fallback, not an error.
  return otherwise;
}

}  // namespace

MagicInfo::MagicInfo() { m_dwStyle = kStyleMagic; }

MagicInfo::~MagicInfo() = default;

std::string MagicInfo::GetRcCgName(unsigned short, unsigned short) { return SectionOf(m_dwID); }

bool MagicInfo::Create(void* param) {
  const _EntDesc* desc = static_cast<const _EntDesc*>(param);
  // A missing record or table leaves every field at its default and still reports success.
  if (desc == nullptr) return true;
  m_dwID = desc->Type;
  PsrIni* table = desc->pDesc;
  if (table == nullptr) return true;
  const std::string section = SectionOf(m_dwID);
  // Each integer key defaults to the member's current value, so an absent key leaves that member
  // unchanged.
  auto integer = [&](const char* key, int otherwise) {
    int value = otherwise;
    table->GetValueInt(value, section, key);
    return value;
  };
  table->GetValueString(m_strName, section, "Name");
  std::string word;
  // An absent Type leaves the element at 0, the Material code; a word not in the table gives
  // kElementUnknown.
  if (table->GetValueString(word, section, "Type")) m_wElement = static_cast<u16>(Lookup(kElements, word, kElementUnknown));
  m_wCircle = static_cast<u16>(integer("Circle", m_wCircle));
  // Clearing stops the Type word from reaching the RANGE test below when the section has no
  // Action.
  word.clear();
  if (table->GetValueString(word, section, "Action")) m_dwAction = Lookup(kActions, word, kActionNone);
  m_dwEffType = static_cast<u32>(integer("EffType", static_cast<int>(m_dwEffType)));
  m_dwEffIndex = static_cast<u32>(integer("EffIndex", static_cast<int>(m_dwEffIndex)));
  m_dwRestriction = static_cast<u32>(integer("Restriction", static_cast<int>(m_dwRestriction)));
  m_wEndAction = static_cast<u16>(integer("EndAction", m_wEndAction));
  table->GetValueString(m_strActSnd, section, "ActSnd");
  if (word == "RANGE") {
    table->GetValueFloat(m_vRange.x, section, "RangeX");
    table->GetValueFloat(m_vRange.y, section, "RangeY");
    table->GetValueFloat(m_vRange.z, section, "RangeZ");
  }
  // Only exactly 1 counts; 2 or -1 gives 0.
  m_byPcToPc = integer("PCToPC", 0) == 1 ? 1 : 0;
  m_byPcToNpc = integer("PCToNPC", 0) == 1 ? 1 : 0;
  m_byNpcToPc = integer("NPCToPC", 0) == 1 ? 1 : 0;
  m_byNpcToNpc = integer("NPCToNPC", 0) == 1 ? 1 : 0;
  return true;
}

MagicDic::~MagicDic() { Clear(); }

void MagicDic::Clear() { m_Magics.clear(); }

bool MagicDic::Load(PsrIni* desc) {
  Clear();
  m_Magics.reserve(kIdEnd - 1);
  for (u32 id = 1; id < kIdEnd; ++id) {
    std::string name;
    if (desc == nullptr || !desc->GetValueString(name, SectionOf(id), "Name")) {
      // A null entry holds the place of an id without a section, so id 5 still sits at index 4.
      m_Magics.emplace_back();
      continue;
    }
    auto info = std::make_unique<MagicInfo>();
    info->SetID(id);
    _EntDesc record;
    record.Type = id;
    record.pDesc = desc;
    info->Create(&record);
    m_Magics.push_back(std::move(info));
  }
  return true;
}

MagicInfo* MagicDic::Get(u32 id) const {
  // Id 0 and ids above the filled count answer null, and so does an id whose entry is empty.
  if (id == 0 || id > m_Magics.size()) return nullptr;
  return m_Magics[id - 1].get();
}
