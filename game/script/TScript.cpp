/*
 * Compiles parsed statements into fixed instructions and runs them later. The opcode table gives
 * each opcode number a name, which the constructor maps back to its number for Compile. It also
 * gives each number a function that unpacks an instruction's fields into the matching IScrDecode
 * call for Update. Compile checks each statement's opcode, signature and text length, fills one
 * shared record and queues it. Update pops one group each time the decoder's timer is due, and
 * does nothing until Create has supplied a decoder.
 */
#include "script/TScript.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Kernel.h"
#include "StrHelpers.h"
#include "script/IScrDecode.h"
#include "script/ScrParser.h"

namespace {

// The text of an instruction, which may have been queued without an end mark.
std::string Text(const ScrInst& inst) {
  // The search stops at the first zero byte or after all 40 bytes, so a record without an end mark
  // yields at most 40 characters.
  const char* end = std::find(inst.szText, inst.szText + ScrInst::kTextBytes, '\0');
  return std::string(inst.szText, end);
}

// Each opcode by number: its name and how its fields reach the decoder,
// whatever signature the statement was written with.
struct Opcode {
  const char* name;
  void (*run)(IScrDecode& d, const ScrInst& i);
};

// The index is the opcode number, so the order must keep ExecSpeed at kExecSpeed (1) and
// CamMoveToPos at kCamMoveToPos (7). The static_assert below checks only the count.
constexpr Opcode kOpcodes[] = {
    {"None", [](IScrDecode& d, const ScrInst&) { d.OnScrDecode_None(); }},
    {"ExecSpeed", [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_ExecSpeed(i.fArgs[0]); }},
    {"AddPos",
     [](IScrDecode& d, const ScrInst& i) {
       d.OnScrDecode_AddPos(i.dwFirst, i.fArgs[0], i.fArgs[1], i.fArgs[2], i.dwLast);
     }},
    {"SetPos",
     [](IScrDecode& d, const ScrInst& i) {
       d.OnScrDecode_SetPos(i.dwFirst, i.fArgs[0], i.fArgs[1], i.fArgs[2], i.dwLast);
     }},
    {"Emotion", [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_Emotion(i.dwFirst, Text(i)); }},
    {"CamZoom", [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_CamZoom(i.fArgs[0], i.dwLast); }},
    {"CamMoveToChar", [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_CamMoveToChar(i.dwFirst, i.dwLast); }},
    {"CamMoveToPos",
     [](IScrDecode& d, const ScrInst& i) {
       d.OnScrDecode_CamMoveToPos(i.fArgs[0], i.fArgs[1], i.fArgs[2], i.dwLast);
     }},
    {"CamRot",
     [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_CamRot(i.fArgs[0], i.fArgs[1], i.fArgs[2], i.dwLast); }},
    {"ChatMsg", [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_ChatMsg(i.dwFirst, Text(i)); }},
    {"PlaySnd", [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_PlaySnd(Text(i)); }},
    {"CreateDummy",
     [](IScrDecode& d, const ScrInst& i) {
       d.OnScrDecode_CreateDummy(i.dwFirst, i.fArgs[0], i.fArgs[1], i.fArgs[2], i.dwLast);
     }},
    {"DestroyDummy", [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_DestroyDummy(i.dwFirst); }},
    {"StareAt",
     [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_StareAt(i.dwFirst, i.fArgs[0], i.fArgs[1], i.fArgs[2]); }},
    {"CamPos",
     [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_CamPos(i.fArgs[0], i.fArgs[1], i.fArgs[2], i.dwLast); }},
    {"SetSkin", [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_SetSkin(i.dwFirst, i.dwLast); }},
    {"ShowItf", [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_ShowItf(i.dwFirst); }},
    {"PlayBGM", [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_PlayBGM(Text(i)); }},
    {"CreateSFX",
     [](IScrDecode& d, const ScrInst& i) {
       d.OnScrDecode_CreateSFX(i.dwFirst, i.fArgs[0], i.fArgs[1], i.fArgs[2]);
     }},
    {"SetWeather", [](IScrDecode& d, const ScrInst& i) { d.OnScrDecode_SetWeather(i.dwFirst); }},
};
static_assert(std::size(kOpcodes) == TScript::kOpcodeCount, "one entry per opcode");

// Signatures are compared whole, so letter order matters: "if" is refused though "fi" is accepted.
constexpr const char* kSignatures[] = {"f", "s", "i", "ii", "is", "fi", "fff", "ifff", "fffi", "ifffi"};

bool IsSignature(const std::string& signature) {
  return std::any_of(std::begin(kSignatures), std::end(kSignatures),
                     [&](const char* known) { return signature == known; });
}

// The text argument of the statement that is too long for an instruction, or null.
const std::string* LongText(const ScrLine& line) {
  // The first 's' argument of 40 or more bytes is returned; one of 39 bytes still fits with its
  // end mark.
  for (size_t i = 0; i < line.strSignature.size(); ++i) {
    if (line.strSignature[i] == 's' && line.astrArgs[i].size() >= ScrInst::kTextBytes) return &line.astrArgs[i];
  }
  return nullptr;
}

// An integer that starts the signature is the first, any other the last;
// the floats go in order.
void Fill(const ScrLine& line, ScrInst& inst) {
  // For "ifffi", the id goes to dwFirst, the three floats to fArgs[0] to fArgs[2] and the trailing
  // integer to dwLast.
  size_t floats = 0;
  for (size_t i = 0; i < line.strSignature.size(); ++i) {
    const std::string& arg = line.astrArgs[i];
    switch (line.strSignature[i]) {
      // The position decides the field: in "fi" the integer lands in dwLast, and in "is" it lands
      // in dwFirst.
      case 'i': (i == 0 ? inst.dwFirst : inst.dwLast) = Tolm::StrTo_u32(arg); break;
      // Every accepted signature has at most three 'f's, so floats stays within fArgs.
      case 'f': inst.fArgs[floats++] = Tolm::StrTo_r32(arg); break;
      case 's':
        // Clearing all 40 bytes also clears the floats that share them, so nothing from an earlier
        // statement trails the text.
        std::memset(inst.szText, 0, ScrInst::kTextBytes);
        // LongText has already kept arg.size() below 40, so at least one zero byte from the memset
        // remains as the end mark.
        std::memcpy(inst.szText, arg.data(), arg.size());
        break;
      default: break;
    }
  }
}

}  // namespace

TScript::TScript() {
  m_strName = "TScript";
  // The opcode number is the table index, so FindOpcode gives 7 for "CamMoveToPos".
  for (u16 number = 0; number < kOpcodeCount; ++number) m_mapOpcode.emplace(kOpcodes[number].name, number);
}

TScript::~TScript() = default;

bool TScript::Create(void* param) {
  // A null param is accepted here and leaves Update doing nothing.
  m_pDecoder = static_cast<IScrDecode*>(param);
  return true;
}

bool TScript::FindOpcode(const std::string& name, u16* number) const {
  auto it = m_mapOpcode.find(name);
  if (it == m_mapOpcode.end()) return false;
  *number = it->second;
  return true;
}

bool TScript::Compile(const ScrParser& parser) {
  const std::string file = parser.GetName();
  ScrInst inst;
  for (const ScrLine& line : parser.GetLines()) {
    u16 opcode = 0;
    if (!FindOpcode(line.strOpcode, &opcode)) {
      Kernel::WarningError(
          Tolm::MakeFS("TScript(%s) : invalid opcode(%s)", file.c_str(), line.strOpcode.c_str()).c_str());
      continue;
    }
    if (!IsSignature(line.strSignature)) return false;
    if (const std::string* text = LongText(line)) {
      Kernel::WarningError(Tolm::MakeFS("TScript(%s) : text longer than %u characters, statement skipped "
                                        "(Line : %u / Str : %s)",
                                        file.c_str(), static_cast<unsigned>(ScrInst::kTextBytes - 1), line.nLine,
                                        text->c_str())
                               .c_str());
      continue;
    }
    inst.dwOpcode = opcode;
    Fill(line, inst);
    AddInstruction(inst);
  }
  return true;
}

// Wrapping the instruction as a one-element group makes each Update run it alone.
void TScript::AddInstruction(const ScrInst& inst) { m_Queue.Push(ScrInstList{inst}); }

bool TScript::Update(float, void*) {
  // Without a decoder, or before the timer is due, nothing is popped and the queue waits.
  if (m_pDecoder == nullptr || !m_pDecoder->IsScrTimeOver()) return true;
  // Out of the queue before it runs: an action may queue more.
  ScrInstList group;
  if (!m_Queue.Pop(&group)) return true;
  for (const ScrInst& inst : group) {
    // A directly queued record with an opcode of 20 or more is reported with kQueuedLine instead
    // of indexing past the table.
    if (inst.dwOpcode < kOpcodeCount) {
      kOpcodes[inst.dwOpcode].run(*m_pDecoder, inst);
    } else {
      m_pDecoder->OnScrError(kQueuedLine, inst.dwOpcode);
    }
  }
  return true;
}

// The other fields stay as the caller left them; ExecSpeed reads only fArgs[0].
void TScript::MakeExecSpeed(ScrInst& inst, float value) {
  inst.dwOpcode = kExecSpeed;
  inst.fArgs[0] = value;
}

void TScript::MakeCamMoveToPos(ScrInst& inst, float x, float y, float z, u32 time) {
  inst.dwOpcode = kCamMoveToPos;
  inst.fArgs[0] = x;
  inst.fArgs[1] = y;
  inst.fArgs[2] = z;
  inst.dwLast = time;
}
