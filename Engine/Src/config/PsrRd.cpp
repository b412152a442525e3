/*
 * Reads resource description files made of blocks in the form RCGROUP "group" { type "file" ... }.
 * Each file becomes an RcInfo of its type in the RcGpInfo list of its group, and the lists are
 * kept in a map by group name. Words outside a block are skipped. Reload rereads the recorded file
 * into a fresh map and restores the previous map if any step fails.
 */
#include "PsrRd.h"

#include <new>

#include "Kernel.h"
#include "RcEtx.h"
#include "RcFactory.h"
#include "StrHelpers.h"

namespace {

const RcRegistrar kRegisterRd(RcType::kRd, &MakeRc<PsrRd>);

constexpr char kBlockOpen = '{';
constexpr char kBlockClose = '}';
// A word ends at a blank, CR or the end mark.
constexpr char kRdWordEnds[] = {' ', '\r', '\0'};

}  // namespace

RcGpInfo::~RcGpInfo() = default;

PsrRd::PsrRd() {
  AddReservedSymbol(kBlockOpen);
  AddReservedSymbol(kBlockClose);
  AddPair(TknPair(kBlockOpen, kBlockClose));
}

PsrRd::~PsrRd() { Destroy(); }

void PsrRd::Destroy() { m_RcGpMap.clear(); }

void PsrRd::Reset() { Destroy(); }

bool PsrRd::OnDerivedTokenDispatcher(char c, TknRange* range) {
  // Only braces are handled here. The quotation mark is left to the base parser.
  if (c != kBlockOpen && c != kBlockClose) return false;
  return TakeRange(range, true);
}

bool PsrRd::OnStrDispatcher(TknRange* range) {
  if (!NextUntil(kRdWordEnds, sizeof kRdWordEnds, range)) return false;
  range->m_nEnd -= 1;  // the ending character is cut on its own
  return TakeRange(range, true);
}

// The answer is null when no block named that group.
RcGpInfo* PsrRd::GetRcGpInfo(const std::string& group) {
  auto it = m_RcGpMap.find(group);
  return it == m_RcGpMap.end() ? nullptr : it->second.get();
}

bool PsrRd::Reload() {
  if (m_strName.empty()) return false;
  // Read once into a fresh table: reading over the held lists would list
  // every item twice.
  RcGpMap held = std::move(m_RcGpMap);
  m_RcGpMap.clear();
  RestartCutting();
  m_ErrorToken.Reset();
  // On failure, the tokens are dropped and the previous table is put back. The failure is reported
  // as a warning.
  auto fail = [&](const std::string& report) {
    Kernel::WarningError(report.c_str());
    m_TokenList.clear();
    m_RcGpMap = std::move(held);
    return false;
  };

  RcEtx text;
  if (!ReadText(m_strName, text)) {
    return fail(Tolm::MakeFS("loading failure : %s", m_strName.c_str()));
  }
  // The range reaches one past the text, to the end mark, just as in Load.
  TknRange range(text.GetStr(), text.GetSize() + 1);
  if (!Tokenize(&range)) {
    return fail(Tolm::MakeFS("tokenize failure (%s / Line : %d)", m_strName.c_str(), m_nLine));
  }
  if (!Analize()) {
    return fail(Tolm::MakeFS("invalid *.ini context(%s / Line : %d)", m_strName.c_str(),
                             m_ErrorToken.GetLine()));
  }
  m_TokenList.clear();
  return true;
}

bool PsrRd::Analize() {
  auto position = m_TokenList.begin();
  Token token;
  while (NextValidToken(position, &token)) {
    if (token != "RCGROUP") continue;  // anything outside a block is skipped
    if (!ReadBlock(position)) return false;
  }
  return true;
}

// The expected form is '"' group '"' '{' followed by one or more entries and then '}'. After each
// entry, the next token is only peeked at through a copy of the position. If it is not '}', it is
// left for ReadEntry to read as the next type word.
bool PsrRd::ReadBlock(std::list<Token>::iterator& position) {
  Token token;
  if (!NextValidToken(position, &token)) return false;
  if (token != "\"") {
    m_ErrorToken = token;
    return false;
  }
  std::string group;
  if (!ReadQuotedFile(position, &group)) return false;
  if (!NextValidToken(position, &token)) return false;
  if (token != "{") {
    m_ErrorToken = token;
    return false;
  }
  for (;;) {
    if (!ReadEntry(position, group)) return false;
    auto next = position;
    if (!NextValidToken(next, &token)) return false;
    if (token == "}") {
      position = next;
      return true;
    }
    // Anything else is the next entry's type word.
  }
}

// An entry is a type word followed by either one quoted file or a braced list of quoted files. For
// example, a type followed by { "a" "b" } adds two items of that type.
bool PsrRd::ReadEntry(std::list<Token>::iterator& position, const std::string& group) {
  Token token;
  if (!NextValidToken(position, &token)) return false;
  // A word that StrToRcType cannot map gives a negative type and is recorded as the error token.
  int type = StrToRcType(token.GetText());
  if (type < 0) {
    m_ErrorToken = token;
    return false;
  }
  if (!NextValidToken(position, &token)) return false;
  std::string file;
  if (token == "\"") {
    return ReadQuotedFile(position, &file) && AddItem(group, file, type);
  }
  if (token != "{") return false;
  for (;;) {
    if (!NextValidToken(position, &token)) return false;
    if (token != "\"") {
      m_ErrorToken = token;
      return false;
    }
    if (!ReadQuotedFile(position, &file) || !AddItem(group, file, type)) return false;
    auto next = position;
    if (!NextValidToken(next, &token)) return false;
    if (token == "}") {
      position = next;
      return true;
    }
    // Inside the list, each further file must start with an opening quotation mark.
    if (token != "\"") return false;
    // The opening mark of the next file: read again by the loop.
  }
}

// This is called after the opening mark has been read. It takes the text and then requires the
// closing mark.
bool PsrRd::ReadQuotedFile(std::list<Token>::iterator& position, std::string* file) {
  Token token;
  if (!NextValidToken(position, &token)) return false;
  *file = token.GetText();
  if (!NextValidToken(position, &token)) return false;
  if (token != "\"") {
    m_ErrorToken = token;
    return false;
  }
  return true;
}

bool PsrRd::AddItem(const std::string& group, const std::string& file, s32 type) {
  // operator[] inserts an empty slot for a new group. If allocation fails, that slot is erased
  // again, so the map never holds null.
  std::unique_ptr<RcGpInfo>& list = m_RcGpMap[group];
  if (list == nullptr) list.reset(new (std::nothrow) RcGpInfo);
  if (list == nullptr) {
    m_RcGpMap.erase(group);
    Kernel::CriticalError(Tolm::MakeFS("rc group allocation failure : %s", group.c_str()).c_str());
    return false;
  }
  list->Add(RcInfo(file, type));
  return true;
}
