// An item's rarity (the grade's values, models, links and pictures) and its
// tooltip, built from the description's format texts through the checked
// data formatter.
#include "DataFormat.h"
#include "EntItem.h"
#include "item/ItemResources.h"
#include "PsrIni.h"
#include "RcTex.h"
#include "StrHelpers.h"

namespace {

// Cap on Shape for type 7 items, which use MDL_R1 to MDL_R3. Shape 0 or any value above the cap
// becomes 1.
constexpr u8 kRareShapeMaxModel = 3;
// Cap on Shape for picture-only types 9 and 11. Above it Shape becomes 1, but 0 stays 0.
constexpr u8 kRareShapeMaxPicture = 12;
// When all eight job bits are set, JobLine uses Job/Name8 instead of joining eight names.
constexpr u8 kAllJobs = 0xFF;

struct RareColour {
  u8 value;
  u32 argb;
};
// GetRareColor searches this table by m_byRareValue; a value not listed gives 0xFFFFFFFF.
constexpr RareColour kRareColours[] = {
    {1, 0xFFF4DC53}, {2, 0xFFFB5C5C}, {3, 0xFF8AD067}, {4, 0xFF7EA1FB},
    {5, 0xFFD28BFE}, {6, 0xFFFB9F32}, {7, 0xFFBABABA},
};

enum class DetailKind { kDefense, kDice, kValue, kFormatOnly };

// Picks the tooltip layout for an item type. SetRare's switch groups types differently: type 2 has
// a defense tooltip but no rare model change.
DetailKind KindOf(u16 type) {
  switch (type) {
    case 0: case 2: case 5: case 8: return DetailKind::kDefense;
    case 1: return DetailKind::kDice;
    case 7: case 9: case 11: return DetailKind::kValue;
    default: return DetailKind::kFormatOnly;
  }
}

}  // namespace

u32 EntItem::GetRareColor() {
  for (const RareColour& c : kRareColours) {
    if (c.value == m_byRareValue) return c.argb;
  }
  return 0xFFFFFFFF;
}

// identified is stored even when index is 0, but index 0 or a missing description leaves all other
// rare fields unchanged. Value, Level and Shape come from [Rare_<index>], and each read starts
// from 0.
void EntItem::SetRare(unsigned int index, unsigned char identified) {
  m_byRareIden = identified;
  if (index == 0 || m_pDesc == nullptr) return;
  m_dwRareIndex = index;
  const std::string rare = Tolm::MakeFS("Rare_%u", index);
  int value = 0;
  m_pDesc->GetValueInt(value, rare, "Value");
  m_byRareValue = static_cast<u8>(value);
  value = 0;
  m_pDesc->GetValueInt(value, rare, "Level");
  m_byLevelLimit = static_cast<u8>(value);
  value = 0;
  m_pDesc->GetValueInt(value, rare, "Shape");
  m_byRareShape = static_cast<u8>(value);

  const std::string section = Section();
  // The effect name is keyed by grade value, e.g. EffLink3; Render_Eff draws it.
  m_pDesc->GetValueString(m_strEffName, section, Tolm::MakeFS("EffLink%u", m_byRareValue));
  const unsigned v = m_byRareValue;
  switch (m_wItemType) {
    case 0:
    case 5:
    case 8: {
      std::string first;
      // Types 0, 5 and 8 swap models only when R<v>_MDL0 exists; otherwise they keep their Create
      // models. Types 5 and 8 also replace their links with R-prefixed keys such as RLINK_1_2,
      // while type 0 keeps its base links.
      if (!m_pDesc->GetValueString(first, section, Tolm::MakeFS("R%u_MDL0", v))) break;
      ClearModels();
      const bool relink = m_wItemType != 0;
      if (relink) {
        m_Links.clear();
        m_LinkTypes.clear();
        m_pCurLink = nullptr;
      }
      for (unsigned i = 0;; ++i) {
        std::string name;
        if (!m_pDesc->GetValueString(name, section, Tolm::MakeFS("R%u_MDL%u", v, i))) break;
        AppendModel(name, Tolm::MakeFS("R%u_MDL%u_ALPHA", v, i));
      }
      if (relink) ReadLinks("R");
      SelectFirstModel();
      break;
    }
    case 7: {
      if (m_byRareShape == 0 || m_byRareShape > kRareShapeMaxModel) m_byRareShape = 1;
      std::string probe;
      // MDL_R1 marks an item with rare models. The base models are cleared, and only the chosen
      // shape's model is appended.
      if (m_pDesc->GetValueString(probe, section, "MDL_R1")) ClearModels();
      std::string name;
      if (m_pDesc->GetValueString(name, section, Tolm::MakeFS("MDL_R%u", m_byRareShape))) {
        AppendModel(name, Tolm::MakeFS("MDL_R%u_ALPHA", m_byRareShape));
        ReadRarePictures();
      }
      SelectFirstModel();
      break;
    }
    case 9:
    case 11:
      // Unlike type 7, shape 0 is kept here, so the picture keys read end in R0.
      if (m_byRareShape > kRareShapeMaxPicture) m_byRareShape = 1;
      ReadRarePictures();
      break;
    default:
      break;
  }
}

// Only keys present for the shape override the current values, and the icon name "None" keeps the
// current icon.
void EntItem::ReadRarePictures() {
  const std::string section = Section();
  const unsigned s = m_byRareShape;
  m_pDesc->GetValueString(m_strDetailTex, section, Tolm::MakeFS("Tex-Detail-R%u", s));
  int value = 0;
  if (m_pDesc->GetValueInt(value, section, Tolm::MakeFS("Tex-Itf-X-R%u", s))) m_fItfX = static_cast<float>(value);
  value = 0;
  if (m_pDesc->GetValueInt(value, section, Tolm::MakeFS("Tex-Itf-Y-R%u", s))) m_fItfY = static_cast<float>(value);
  std::string icon;
  if (m_pDesc->GetValueString(icon, section, Tolm::MakeFS("Tex-Itf-R%u", s)) && icon != "None")
    m_pItfTex = item_rc::Fetch<RcTex>(m_strGroup, icon, RcType::kTex);
}

// Joins job names in bit order: mask 0x05 gives Name0 and Name2 separated by a comma. An empty
// result makes GetDetailName show only the name.
std::string EntItem::JobLine() {
  if (m_byJobMask == 0) return std::string();
  if (m_byJobMask == kAllJobs) return Text("Job", "Name8");
  std::string line;
  for (unsigned i = 0; i < 8; ++i) {
    if ((m_byJobMask & (1u << i)) == 0) continue;
    const std::string job = Text("Job", Tolm::MakeFS("Name%u", i));
    line = line.empty() ? job : line + "," + job;
  }
  return line;
}

// An unidentified item reads [Rare]; an identified one reads [Rare_<index>]. The detail key
// follows the item type, e.g. Detail5.
void EntItem::RareTexts(std::string* name, std::string* detail) {
  const std::string section = m_byRareIden == 0 ? std::string("Rare") : Tolm::MakeFS("Rare_%u", m_dwRareIndex);
  *name = Text(section, "Name");
  *detail = Text(section, Tolm::MakeFS("Detail%u", m_wItemType));
}

// The returned pointer points into m_strDetailText, m_strName or m_strDetailFormat. It stays valid
// only until the next call or until those strings change. Id 0, or no job line yet, skips
// formatting.
const char* EntItem::GetDetailName() {
  if (m_wItemID == 0) return m_strName.c_str();
  const DetailKind kind = KindOf(m_wItemType);
  const std::string jobs = JobLine();
  if (jobs.empty()) return kind == DetailKind::kFormatOnly ? m_strDetailFormat.c_str() : m_strName.c_str();
  std::string grade, gradeDetail;
  RareTexts(&grade, &gradeDetail);
  const char* format = m_strDetailFormat.c_str();
  switch (kind) {
    case DetailKind::kDefense:
      // An item with no defense value gets the plain name.
      if (m_wDefense == 0) return m_strName.c_str();
      m_strDetailText = Tolm::FormatData(format, {grade, m_strName, m_wDefense, m_wDetailValue, jobs, m_wStat1,
                                                  m_wStat2, gradeDetail});
      return m_strDetailText.c_str();
    case DetailKind::kDice: {
      if (m_dwDiceType == 0) return m_strName.c_str();
      // Count 2, type 6 and bonus 3 give "2d6+3"; with bonus 0 the suffix is dropped, giving
      // "2d6".
      std::string dice = std::to_string(m_dwCount) + "d" + std::to_string(m_dwDiceType);
      if (m_dwDiceBonus != 0) dice += "+" + std::to_string(m_dwDiceBonus);
      const std::string cover = Text("Covered", Tolm::MakeFS("Type%u", m_byCoverType));
      m_strDetailText = Tolm::FormatData(format, {grade, m_strName, dice, m_dwSpeed, cover, m_wDetailValue, jobs,
                                                  m_wStat1, m_wStat2, gradeDetail});
      return m_strDetailText.c_str();
    }
    case DetailKind::kValue: {
      // A value item's grade is read again with its tooltip, the normal
      // item's from [Rare_0], whatever the item was identified as.
      int value = 0;
      if (m_pDesc != nullptr) m_pDesc->GetValueInt(value, Tolm::MakeFS("Rare_%u", m_dwRareIndex), "Value");
      m_byRareValue = static_cast<u8>(value);
      m_strDetailText = Tolm::FormatData(format, {grade, m_strName, m_byLevelLimit, gradeDetail});
      return m_strDetailText.c_str();
    }
    case DetailKind::kFormatOnly:
      break;
  }
  return m_strDetailFormat.c_str();
}
