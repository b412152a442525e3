#pragma once
// The play logic's script interpreter. Compiling turns the parsed statements
// into 52-byte instructions, each queued as a group of its own; every due
// tick of the host's script timer runs the front group through the host's
// IScrDecode. Other code may queue instructions directly.
#include <map>
#include <string>

#include "SvrBase.h"
#include "script/ScrInst.h"

class IScrDecode;
class ScrParser;

class TScript : public SvrBase {
 public:
  static constexpr u32 kOpcodeCount = 20;
  static constexpr u16 kExecSpeed = 1;
  static constexpr u16 kCamMoveToPos = 7;
  // The line OnScrError names for an instruction that did not come from a file.
  static constexpr u32 kQueuedLine = 1000000;

  TScript();
  ~TScript() override;

  // param: the IScrDecode that runs the instructions (not owned).
  bool Create(void* param) override;
  // The queue empties when the interpreter goes.
  void Destroy() override {}
  // When the host's timer is due: runs the front group, then drops it.
  bool Update(float elapsed, void* param) override;

  // Queues the parser's statements in file order. An unknown opcode is
  // skipped with a warning, and so is a text argument too long for an
  // instruction; a signature that is none of the ten ("f", "s", "i", "ii",
  // "is", "fi", "fff", "ifff", "fffi", "ifffi") stops the compile with false,
  // the statements before it staying queued. One record is filled statement
  // after statement, so a field a signature does not name keeps the value
  // the statement before gave it.
  bool Compile(const ScrParser& parser);
  void AddInstruction(const ScrInst& inst);

  static void MakeExecSpeed(ScrInst& inst, float value);
  static void MakeCamMoveToPos(ScrInst& inst, float x, float y, float z, u32 time);

  // False for a name that is no opcode.
  bool FindOpcode(const std::string& name, u16* number) const;
  size_t GetQueued() const { return m_Queue.GetSize(); }
  ScrQueue& GetQueue() { return m_Queue; }

 private:
  IScrDecode* m_pDecoder = nullptr;  // not owned
  ScrQueue m_Queue;
  std::map<std::string, u16> m_mapOpcode;
};
