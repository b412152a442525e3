/*
 * Fills the effect catalogue: each numbered description section gives an effect number and a
 * link-file name, and that file is read from the link folder into an EffectLink kept in section
 * order. The server path is pushed before entering the folder and popped on every way out, so the
 * caller's folder is unchanged.
 */
#include "catalogue/EffectDic.h"

#include <string>

#include "ByteCursor.h"
#include "Kernel.h"
#include "PsrIni.h"
#include "StrHelpers.h"
#include "SvrPath.h"
#include "platform/sys/file.h"

namespace {

// A link file name is a plain name inside the link folder.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' && name.front() != '\\';
}

bool ReadLink(const std::vector<uint8_t>& bytes, EffectLink* link) {
  // Only a file of exactly kLinkFileSize bytes is read. The bone comes first, then the rate, then
  // the matrix, which is not the order of the struct's fields.
  if (bytes.size() != EffectDic::kLinkFileSize) return false;
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  link->pOffset = std::make_unique<Mat4x4>();
  return in.ReadU16(&link->wBone) && in.ReadU16(&link->wRate) && link->pOffset->Load(in);
}

}  // namespace

EffectDic::~EffectDic() { Clear(); }

void EffectDic::Clear() { m_Links.clear(); }

bool EffectDic::Load() {
  Clear();
  PsrIni desc;
  if (!desc.Load(kDescFile)) return false;
  SvrPath* path = SvrPath::GetInst();
  path->Push();
  const bool entered = path->SetPath(kLinkDir, SvrPath::kFromBase);
  bool ok = true;
  // Sections are tried as EffectList_0, EffectList_1 and so on, and the first without INDEX ends
  // the list. A gap in the numbering therefore drops every later section.
  for (unsigned n = 0;; ++n) {
    const std::string section = Tolm::MakeFS("EffectList_%u", n);
    int number = 0;
    if (!desc.GetValueInt(number, section, "INDEX")) break;
    std::string file;
    desc.GetValueString(file, section, "LNK");
    std::vector<uint8_t> bytes;
    // When the folder could not be entered, the very first entry fails. The first failure stops
    // loading and keeps the links read so far.
    if (!entered || !PlainName(file) || !plat::sys::ReadWholeFile(file, &bytes)) {
      Kernel::CriticalError(Tolm::MakeFS("Effect Index : Cannot find %s", file.c_str()).c_str());
      ok = false;
      break;
    }
    EffectLink link;
    link.dwNumber = static_cast<u32>(number);
    if (!ReadLink(bytes, &link)) {
      Kernel::CriticalError(
          Tolm::MakeFS("Effect Index : %s is not a link file of %zu bytes", file.c_str(), kLinkFileSize).c_str());
      ok = false;
      break;
    }
    m_Links.push_back(std::move(link));
  }
  path->Pop();
  return ok;
}
