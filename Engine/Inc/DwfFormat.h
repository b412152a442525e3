#pragma once
// The layout file (".dwf"): every window of one interface with its elements,
// as plain records. The engine's window layer builds its windows from these
// records and turns them back into records to save; the layout builder tool
// reads and writes the same records. All fields little-endian, packed.
//
// Reading is strict where a value would index or size something (window
// count, draw order) and stops cleanly where the file ends: whatever was read
// whole before the end is kept, and the answer says where it stopped.
#include <string>
#include <vector>

#include "TolmTypes.h"

namespace Tolm {
class ByteCursor;
}

// One action entry of an element: what a click on it does to other windows
// or elements.
struct DecoAction {
  u32 dwID = 0;      // first target id; 0 disables the entry
  u8 byTarget = 0;   // 0 windows, 1 elements
  u8 byCount = 0;    // consecutive ids from dwID; 0 disables the entry
  u8 byCond = 0;     // 0 press when off, 1 press when on, 2 release, other press always
  u8 byAction = 0;
  bool operator==(const DecoAction& o) const {
    return dwID == o.dwID && byTarget == o.byTarget && byCount == o.byCount && byCond == o.byCond &&
           byAction == o.byAction;
  }
};

namespace Dwf {

constexpr u16 kMark = 0x5858;
constexpr u16 kVersion = 1;
constexpr u32 kMaxWindows = 100;
constexpr size_t kNameBytes = 80;          // texture names, titles and element texts
constexpr size_t kHeaderBytes = 8;
constexpr size_t kWindowBytes = 190;
constexpr size_t kElementBytes = 470;
constexpr u32 kElementFollows = 0xFFFFFFFF;
constexpr u32 kListEnd = 0x00FF00FF;
constexpr unsigned kStates = 5;
constexpr unsigned kActions = 5;           // entries in use
constexpr unsigned kStoredActions = 30;    // entries in the record, the rest zero
constexpr u8 kMagicKind = 17;              // stored as a plain button
constexpr u8 kButtonKind = 2;

// A texture origin in pixels as the fraction the records hold (pixel / 255).
inline float PixelToUV(s32 pixel) { return static_cast<float>(pixel) / 255.0f; }

struct ElementRecord {
  u8 kind = 0;
  u8 state = 0;
  s32 width = 0, height = 0, x = 0, y = 0;
  u32 id = 0;
  std::string texture;  // empty: none
  u32 colour = 0xFF000000;
  u8 flags[4] = {};
  float u[kStates] = {};
  float v[kStates] = {};
  DecoAction actions[kActions];
  std::string text;     // at most kNameBytes bytes, no NUL
};

struct WindowRecord {
  u32 id = 0;
  u16 flags = 0;
  u8 active = 1;
  u16 tx = 0, ty = 0;
  std::string texture;  // empty: none
  u16 titleHeight = 0;
  u16 width = 0, height = 0;
  u32 colour = 0xFFFFFFFF;
  std::string title;
  float left = 0.0f, top = 0.0f;
  std::vector<ElementRecord> elements;
};

struct Layout {
  std::vector<u32> order;  // window indexes, first drawn first
  std::vector<WindowRecord> windows;
};

// How far a read got.
enum class ReadStatus {
  kComplete,      // every window and element list read to its end
  kBadHeader,     // not a layout file (mark or version): nothing read
  kBadCount,      // more than kMaxWindows windows, or a draw order that is not
                  // a permutation of the window indexes: nothing read
  kEndedEarly,    // the file ends inside: the windows and elements read whole stay
};

struct ReadResult {
  ReadStatus status = ReadStatus::kComplete;
  std::string message;  // what went wrong, for the log; empty when complete
};

// Reads a whole layout. On kEndedEarly the layout holds every window whose
// record was read whole, each with the elements read whole before the end,
// and the draw order keeps only those windows (in their order).
ReadResult ReadLayout(Tolm::ByteCursor& in, Layout* out);
// One window record and its element list; false when the file ends first (the
// record then holds the elements read whole, `*headerRead` says whether the
// window's own fields were there).
bool ReadWindow(Tolm::ByteCursor& in, WindowRecord* out, bool* headerRead);
// One element record (without the marker before it).
bool ReadElement(Tolm::ByteCursor& in, ElementRecord* out);

// Texts longer than a field are cut to its 80 bytes.
bool WriteLayout(Tolm::ByteCursor& out, const Layout& layout);
bool WriteWindow(Tolm::ByteCursor& out, const WindowRecord& window);
bool WriteElement(Tolm::ByteCursor& out, const ElementRecord& element);

}  // namespace Dwf
