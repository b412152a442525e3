/*
 * Parses a tokenised character definition into lookup tables. SHAPE_TYPE and MOTION_TYPE name the
 * columns. SHAPE_ORG rows list skin-part names per column, and MOTION_ORG rows hold a list of
 * motion names per column. SHAPE_DEF and MOTION_DEF build the named ChSkin and ChBone objects
 * those names refer to, fetching resources from the shared pool. After a full parse, BuildCommands
 * maps user-configured command strings to motion types, and queries go from a row plus a column
 * number or type name to a part.
 */
#include "PsrCd.h"

#include "MgrRc.h"
#include "RcBone.h"
#include "RcSkin.h"
#include "RcTex.h"
#include "StrHelpers.h"
#include "SvrPath.h"
#include "platform/sys/profile.h"

namespace {

constexpr const char* kNone = "None";
constexpr const char* kUserOption = "./UserOption.ini";
constexpr const char* kExpMotion = "ExpMotion";
constexpr size_t kProfileValueLimit = 255;

// "NB" and "XM" are the only exceptions; any other word counts as blocked.
u16 BlockedOf(const std::string& word) {
  if (word == "NB") return PsrCd::kNotBlocked;
  if (word == "XM") return PsrCd::kExempt;
  return PsrCd::kBlocked;
}

RcBone* SkeletonOf(const std::string& file) {
  // "None" means no skeleton, and a resource of another type also yields null through the cast.
  if (file == kNone) return nullptr;
  return dynamic_cast<RcBone*>(MgrRc::GetInst()->GetRc(RcGroupName::kSbPool, file, RcType::kBone));
}

}  // namespace

PsrCd::PsrCd() = default;

PsrCd::~PsrCd() = default;

void PsrCd::Destroy() {
  m_ShapeRows.clear();
  m_MotionRows.clear();
}

void PsrCd::Reset() {}

bool PsrCd::Reload() { return false; }

bool PsrCd::Analize() {
  Position position = m_TokenList.begin();
  Token token;
  while (NextValidToken(position, &token)) {
    bool read = true;
    if (token == "SHAPE_TYPE") {
      read = ReadColumnNames(position, m_ShapeTypes);
    } else if (token == "MOTION_TYPE") {
      read = ReadColumnNames(position, m_MotionTypes);
    } else if (token == "SHAPE_ORG") {
      read = ReadShapeRow(position);
    } else if (token == "MOTION_ORG") {
      read = ReadMotionRow(position);
    } else if (token == "SHAPE_DEF") {
      read = ReadShapeDef(position);
    } else if (token == "MOTION_DEF") {
      read = ReadMotionDef(position);
    }  // any other word between statements is skipped
    // Any malformed statement stops the parse, and commands are built only after the whole list
    // was read.
    if (!read) return false;
  }
  BuildCommands();
  return true;
}

bool PsrCd::ReadShapeRow(Position& position) {
  if (!Expect(position, "{")) return false;
  ShapeRow row;
  Token token;
  for (;;) {
    if (!Next(position, &token)) return false;
    if (token == "}") break;
    // Commas only separate entries and are dropped, so "{ a , , b }" gives the row [a, b].
    if (token != ",") row.push_back(token.GetText());
  }
  m_ShapeRows.push_back(std::move(row));
  return true;
}

bool PsrCd::ReadMotionRow(Position& position) {
  if (!Expect(position, "{")) return false;
  MotionRow row;
  StrVec cell;
  Token token;
  for (;;) {
    if (!Next(position, &token)) return false;
    // The closing brace always ends a cell, so "{ }" is one empty cell and "{ a b , c }" is [[a,
    // b], [c]].
    if (token == "}") {
      row.push_back(std::move(cell));
      m_MotionRows.push_back(std::move(row));
      return true;
    }
    if (token == ",") {
      row.push_back(std::move(cell));
      cell = StrVec();
    } else if (token == "{") {
      // A nested group adds its words to the current cell rather than starting a new one.
      if (!ReadGroup(position, cell)) return false;
    } else {
      cell.Add(token.GetText());
    }
  }
}

bool PsrCd::ReadShapeDef(Position& position) {
  std::string name;
  Token skin, channel, texture;
  if (!ReadDefHead(position, &name) || !Next(position, &skin) || !Expect(position, ",") ||
      !Next(position, &channel) || !Expect(position, ",") || !Next(position, &texture)) {
    return false;
  }
  _ChSkinDesc desc;
  desc.strName = name;
  desc.pSkin = dynamic_cast<RcSkin*>(MgrRc::GetInst()->GetRc(RcGroupName::kSbPool, skin.GetText(), RcType::kSkin));
  desc.nTexChnl = Tolm::StrTo_s32(channel.GetText());
  desc.pTex = dynamic_cast<RcTex*>(MgrRc::GetInst()->GetRc(RcGroupName::kSbPool, texture.GetText(), RcType::kTex));
  // A skin or texture resource of another type leaves a null pointer in the part; only the token
  // layout can fail the statement.
  if (!Expect(position, "}")) return false;
  auto part = std::make_unique<ChSkin>();
  part->Create(&desc);
  m_SkinMap.Add(name, std::move(part));
  return true;
}

bool PsrCd::ReadMotionDef(Position& position) {
  constexpr size_t kFields = 9;
  std::string name;
  if (!ReadDefHead(position, &name)) return false;
  std::string fields[kFields];
  for (size_t i = 0; i < kFields; ++i) {
    Token token;
    if (i > 0 && !Expect(position, ",")) return false;
    if (!Next(position, &token)) return false;
    fields[i] = token.GetText();
  }
  _ChBoneDesc desc;
  // Field order is state, side ("L" for left), first and second skeleton, play mode, frame speed,
  // blocking word, then the two follow-up motion names.
  desc.strState = fields[0];
  desc.bLeft = fields[1] == "L";
  desc.pFirst = SkeletonOf(fields[2]);
  desc.pSecond = SkeletonOf(fields[3]);
  desc.wAniMode = ChBone::GetTypeIndex(fields[4]);
  desc.fFrameSpeed = Tolm::StrTo_r32(fields[5]);
  desc.wBlocked = BlockedOf(fields[6]);
  desc.strNext1 = fields[7];
  desc.strNext2 = fields[8];
  if (!Expect(position, "}")) return false;
  auto part = std::make_unique<ChBone>();
  part->Create(&desc);
  m_BoneMap.Add(name, std::move(part));
  return true;
}

void PsrCd::BuildCommands() {
  SvrPath* path = SvrPath::GetInst();
  path->Push();
  // The profile path is relative, so it is resolved from the base path, and Push and Pop restore
  // the caller's path.
  path->SetPathToBase();
  for (const auto& type : m_MotionTypes) {
    // Each motion type name is a key in the ExpMotion section. An empty or absent value maps no
    // command, and longer values are cut to 255 characters before becoming the command.
    std::string command = plat::sys::GetProfileString(kUserOption, kExpMotion, type.first, "");
    if (command.size() > kProfileValueLimit) command.resize(kProfileValueLimit);
    if (!command.empty()) m_Commands.Add(command, type.first);
  }
  path->Pop();
}

bool PsrCd::ColumnOf(const std::map<std::string, u16>& types, const std::string& type, u16* column) {
  auto it = types.find(type);
  if (it == types.end()) return false;
  *column = it->second;
  return true;
}

ChSkin* PsrCd::GetChSkin(u16 row, u16 column) const {
  // Out-of-range rows or columns give null rather than touching the vectors.
  if (row >= m_ShapeRows.size() || column >= m_ShapeRows[row].size()) return nullptr;
  return m_SkinMap.Find(m_ShapeRows[row][column]);
}

ChSkin* PsrCd::GetChSkin(u16 row, const std::string& type) const {
  u16 column = 0;
  return ColumnOf(m_ShapeTypes, type, &column) ? GetChSkin(row, column) : nullptr;
}

const StrVec* PsrCd::FindCell(u16 row, u16 column) const {
  if (row >= m_MotionRows.size() || column >= m_MotionRows[row].size()) return nullptr;
  return &m_MotionRows[row][column];
}

ChBone* PsrCd::GetChBone(u16 row, u16 column, u16 variant) const {
  const StrVec* cell = FindCell(row, column);
  std::string name;
  // variant picks one name within the cell's list, and a missing name gives null.
  if (cell == nullptr || !cell->Get(variant, name)) return nullptr;
  return m_BoneMap.Find(name);
}

ChBone* PsrCd::GetChBone(u16 row, const std::string& type, u16 variant) const {
  u16 column = 0;
  return ColumnOf(m_MotionTypes, type, &column) ? GetChBone(row, column, variant) : nullptr;
}

u32 PsrCd::GetMotionNum(u16 row, const std::string& type) const {
  u16 column = 0;
  if (!ColumnOf(m_MotionTypes, type, &column)) return 0;
  const StrVec* cell = FindCell(row, column);
  return cell != nullptr ? cell->Size() : 0;
}

bool PsrCd::IsValidMotion(u16 row, const std::string& state, const std::string& type, u16 variant) const {
  const ChBone* bone = GetChBone(row, type, variant);
  // The motion must also belong to the named state, compared by the bone's state name.
  return bone != nullptr && bone->GetStateName() == state;
}

bool PsrCd::IsValidMotion(const std::string& state, const std::string& type, u16 variant) const {
  // Uses row 0.
  return IsValidMotion(0, state, type, variant);
}

const char* PsrCd::GetMotionName(const std::string& command) const { return m_Commands.Find(command); }
