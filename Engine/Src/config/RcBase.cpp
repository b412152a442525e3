/*
 * Holds a resource's name, directory and file name, and the steps all resource types share. A
 * rename is reported to the owning group. A load records the path, builds the full file path from
 * the base directory and passes either an open stdio file or a memory-mapped byte cursor to the
 * virtual Load overloads. Saving by path writes through the FILE* overload into a staged file. The
 * base overloads all fail, so a type supports only the forms it overrides, and NewRc builds a
 * resource through the factory's registered makers.
 */
#include "RcBase.h"

#include <cstdio>
#include <string>

#include "Kernel.h"
#include "RcFactory.h"
#include "RcGroup.h"
#include "config/RcWarn.h"
#include "kernel/ScopedEngineDir.h"
#include "StrHelpers.h"
#include "SvrPath.h"
#include "platform/sys/file.h"
#include "platform/sys/mapped_file.h"
#include "platform/sys/path.h"
#include "platform/sys/staged_file.h"

namespace {

struct Keyword {
  const char* word;
  u16 type;
};

// StrToRcType searches this list in order. Matching is exact and case-sensitive, so "tex" gives
// -1.
constexpr Keyword kKeywords[] = {
    {"NONE", RcType::kNone}, {"TEX", RcType::kTex},       {"MDL", RcType::kMdl},
    {"SKIN", RcType::kSkin}, {"BONE", RcType::kBone},     {"VB", RcType::kVB},
    {"LINK", RcType::kLink}, {"WAV", RcType::kWav},       {"ETX", RcType::kEtx},
    {"TRE", RcType::kTre},   {"DLL", RcType::kDll},       {"INI", RcType::kIni},
    {"RD", RcType::kRd},     {"ELF", RcType::kElf},       {"SILVER", RcType::kSilver},
    {"EFFECT", RcType::kEffect}, {"ASE", RcType::kAse},
};

// A file of a directory below the base directory ("." names the working
// directory), opened by its whole path rather than by entering the
// directory: a load then costs an open and a map, not two directory changes
// and their lookups. False when there is no base directory.
bool FilePathFromBase(const std::string& directory, const std::string& fileName, std::string* out) {
  if (directory == ".") {
    *out = fileName;
    return true;
  }
  const SvrPath* paths = SvrPath::GetInst();
  if (!paths->HasBasePath()) return false;
  *out = paths->GetBasePath() + directory + '/' + fileName;
  return true;
}

}  // namespace

RcBase::~RcBase() = default;

// The name is set through Rename, so this object's group, if it has one, is told of the change.
RcBase& RcBase::operator=(const RcBase& other) {
  if (this == &other) return *this;
  IEntity::operator=(other);
  m_wType = other.m_wType;
  Rename(other.m_strName);
  m_strPath = other.m_strPath;
  m_strFileName = other.m_strFileName;
  m_bUsed = other.m_bUsed;
  m_pMappedFile = other.m_pMappedFile;
  return *this;
}

// An equal name returns at once, so a group only sees real changes. The old name is passed so the
// group can find the entry to move.
void RcBase::Rename(const std::string& name) {
  if (name == m_strName) return;
  std::string old = std::move(m_strName);
  m_strName = name;
  if (m_Group.group != nullptr) m_Group.group->Renamed(this, old);
}

void RcBase::SetName(const std::string& name) { Rename(name); }
std::string RcBase::GetName() const { return m_strName; }
bool RcBase::CheckName(const std::string& name) const { return name == m_strName; }

bool RcBase::Load(FILE*) { return false; }
bool RcBase::Load(Tolm::ByteCursor&) { return false; }
bool RcBase::Load(const std::string&) { return false; }
bool RcBase::Save(FILE*) { return false; }
bool RcBase::Save(Tolm::ByteCursor&) { return false; }

// An empty path saves to the recorded directory and file. A given path is split into a local
// directory and file name and does not change what is recorded.
bool RcBase::Save(const std::string& path) {
  std::string directory = m_strPath;
  std::string fileName = m_strFileName;
  if (!path.empty()) Tolm::ParseUniqStr(path, directory, fileName);
  if (fileName.empty()) return false;

  ScopedEngineDir dir;
  if (!dir.Enter(directory)) return false;
  // Written beside the target and renamed over it only when complete.
  plat::sys::StagedFile staged;
  if (!staged.Create(fileName)) return false;
  plat::sys::StdioFile out(std::fopen(staged.TempPath().c_str(), "wb"));
  if (!out) return false;
  bool saved = Save(out.get());
  // The close result counts too, because buffered writes can fail at close. Commit runs only when
  // both the write and the close succeeded.
  saved = plat::sys::CloseStdio(out) && saved;
  return saved && staged.Commit();
}

// Reset is the type's own clearing, so the name and path are kept aside and put back before the
// path overload loads by name again.
bool RcBase::Reload() {
  std::string name = m_strName;
  std::string directory = m_strPath;
  std::string fileName = m_strFileName;
  Reset();
  Rename(name);
  m_strPath = directory;
  m_strFileName = fileName;
  return Load(m_strName);
}

void RcBase::ImplicitCacheLoad() {}

// Reading clears the flag, so a second call with no use in between returns false.
bool RcBase::IsUsed() {
  bool used = m_bUsed;
  m_bUsed = false;
  return used;
}

void RcBase::RecordName(const std::string& path) {
  Rename(path);
  Tolm::ParseUniqStr(path, m_strPath, m_strFileName);
}

// The path is recorded even when the open below fails.
bool RcBase::LoadSTDIO(const std::string& path) {
  if (path.empty()) return false;
  RecordName(path);
  std::string file;
  if (!FilePathFromBase(m_strPath, m_strFileName, &file)) return false;
  plat::sys::StdioFile in(plat::sys::OpenStdio(file, "rb"));
  if (!in) return false;
  return Load(in.get());
}

bool RcBase::LoadMEMMF(const std::string& path) {
  if (path.empty()) return false;
  RecordName(path);
  std::string file;
  if (!FilePathFromBase(m_strPath, m_strFileName, &file)) {
    RcWarn("file open failure : %s", path.c_str());
    return false;
  }
  plat::sys::MappedFile view;
  switch (view.Open(file)) {
    case plat::sys::MappedFile::Status::kOk:
      break;
    case plat::sys::MappedFile::Status::kOpenFailed:
    case plat::sys::MappedFile::Status::kEmpty:
      RcWarn("file open failure : %s", path.c_str());
      return false;
    case plat::sys::MappedFile::Status::kTooLarge:
      RcWarn("file mapping failure : %s", path.c_str());
      return false;
    case plat::sys::MappedFile::Status::kMapFailed:
      RcWarn("file addressing failure : %s", path.c_str());
      return false;
  }
  // Points at the stack view only while Load runs, and is cleared before the view closes on
  // return.
  m_pMappedFile = &view;
  Tolm::ByteCursor cursor = Tolm::ByteCursor::Writer(view.Data(), view.Size());
  bool loaded = Load(cursor);
  m_pMappedFile = nullptr;
  return loaded;
}

// Null for a type with no registered maker.
RcBase* RcBase::NewRc(unsigned short type) {
  RcMaker maker = rc_factory::FindMaker(type);
  return maker ? maker() : nullptr;
}

int RcBase::StrToRcType(const std::string& word) {
  for (const Keyword& keyword : kKeywords) {
    if (word == keyword.word) return keyword.type;
  }
  return -1;
}
