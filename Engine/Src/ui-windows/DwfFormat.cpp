/*
 * Reads and writes the layout file: a mark and version, a window count, and a draw order naming
 * each window once. Each window follows as a fixed-size header and then its elements, each behind
 * a marker, closed by kListEnd. Every fixed-size record is first cut whole from the input by
 * TakeRecord and then parsed from that slice, so a short file fails at a record boundary.
 * ReadLayout keeps the windows it got before the file ended and reports why it stopped, and the
 * writers lay out the same bytes in the same order.
 */
#include "DwfFormat.h"

#include <cstring>

#include "ByteCursor.h"
#include "MMF.h"

namespace Dwf {
namespace {

using Tolm::ByteCursor;

// A fixed text field: the bytes up to the first NUL or the field's end (a
// field filled to the last byte has no NUL at all).
std::string ReadName(ByteCursor& in) {
  char field[kNameBytes] = {};
  in.Read(field, sizeof field);
  return std::string(field, strnlen(field, sizeof field));
}

// Longer text is cut to the field with no NUL, which ReadName accepts; shorter text is padded with
// zeros.
bool WriteName(ByteCursor& out, const std::string& text) {
  char field[kNameBytes] = {};
  std::memcpy(field, text.data(), text.size() < sizeof field ? text.size() : sizeof field);
  return out.Write(field, sizeof field);
}

// The record's bytes when all of them are there; the caller's cursor moves
// past them only then.
bool TakeRecord(ByteCursor& in, size_t size, ByteCursor* record) {
  if (in.Remaining() < size) return false;
  *record = ByteCursor(in.Current(), size);
  return in.Skip(size);
}

// True when each value below the size appears exactly once: {2, 0, 1} passes, {0, 0, 1} and {0, 3}
// fail, and an empty order passes.
bool IsPermutation(const std::vector<u32>& order) {
  std::vector<bool> seen(order.size(), false);
  for (u32 index : order) {
    if (index >= order.size() || seen[index]) return false;
    seen[index] = true;
  }
  return true;
}

}  // namespace

bool ReadElement(ByteCursor& in, ElementRecord* out) {
  ByteCursor r(nullptr, 0);
  // Once the record is there, the input always advances by exactly kElementBytes. Fields that
  // overrun the slice fail the read, and *out is then left unchanged.
  if (!TakeRecord(in, kElementBytes, &r)) return false;
  ElementRecord e;
  Tolm::MMFLoad_u8(r, &e.kind);
  Tolm::MMFLoad_u8(r, &e.state);
  Tolm::MMFLoad_s32(r, &e.width);
  Tolm::MMFLoad_s32(r, &e.height);
  Tolm::MMFLoad_s32(r, &e.x);
  Tolm::MMFLoad_s32(r, &e.y);
  Tolm::MMFLoad_u32(r, &e.id);
  e.texture = ReadName(r);
  Tolm::MMFLoad_u32(r, &e.colour);
  for (u8& flag : e.flags) Tolm::MMFLoad_u8(r, &flag);
  for (float& u : e.u) Tolm::MMFLoad_r32(r, &u);
  for (float& v : e.v) Tolm::MMFLoad_r32(r, &v);
  // Every stored entry is read, so the slice is walked in full, but only the first kActions
  // entries are kept.
  for (unsigned i = 0; i < kStoredActions; ++i) {
    DecoAction a;
    Tolm::MMFLoad_u32(r, &a.dwID);
    Tolm::MMFLoad_u8(r, &a.byTarget);
    Tolm::MMFLoad_u8(r, &a.byCount);
    Tolm::MMFLoad_u8(r, &a.byCond);
    Tolm::MMFLoad_u8(r, &a.byAction);
    if (i < kActions) e.actions[i] = a;
  }
  e.text = ReadName(r);
  if (r.Failed()) return false;
  *out = std::move(e);
  return true;
}

bool ReadWindow(ByteCursor& in, WindowRecord* out, bool* headerRead) {
  *headerRead = false;
  ByteCursor r(nullptr, 0);
  if (!TakeRecord(in, kWindowBytes, &r)) return false;
  WindowRecord w;
  Tolm::MMFLoad_u32(r, &w.id);
  Tolm::MMFLoad_u16(r, &w.flags);
  // One byte is skipped here on reading; WriteWindow writes a zero in its place.
  r.Skip(1);
  Tolm::MMFLoad_u8(r, &w.active);
  Tolm::MMFLoad_u16(r, &w.tx);
  Tolm::MMFLoad_u16(r, &w.ty);
  w.texture = ReadName(r);
  Tolm::MMFLoad_u16(r, &w.titleHeight);
  Tolm::MMFLoad_u16(r, &w.width);
  Tolm::MMFLoad_u16(r, &w.height);
  Tolm::MMFLoad_u32(r, &w.colour);
  w.title = ReadName(r);
  Tolm::MMFLoad_r32(r, &w.left);
  Tolm::MMFLoad_r32(r, &w.top);
  if (r.Failed()) return false;
  *headerRead = true;
  *out = std::move(w);
  // A marker that cannot be read ends the list: the file is over.
  for (;;) {
    u32 marker = 0;
    if (!Tolm::MMFLoad_u32(in, &marker)) {
      in.ClearFailure();
      return false;
    }
    // Any marker other than kListEnd is taken to mean an element follows.
    if (marker == kListEnd) return true;
    ElementRecord e;
    // Elements read before a failure stay in *out.
    if (!ReadElement(in, &e)) return false;
    out->elements.push_back(std::move(e));
  }
}

ReadResult ReadLayout(ByteCursor& in, Layout* out) {
  *out = Layout();
  ReadResult result;
  u16 mark = 0, version = 0;
  u32 count = 0;
  Tolm::MMFLoad_u16(in, &mark);
  Tolm::MMFLoad_u16(in, &version);
  if (in.Failed() || mark != kMark || version != kVersion) {
    result.status = ReadStatus::kBadHeader;
    result.message = "not a layout file (mark or version)";
    return result;
  }
  if (!Tolm::MMFLoad_u32(in, &count)) {
    result.status = ReadStatus::kEndedEarly;
    result.message = "ends before the window count";
    return result;
  }
  // Checked before the order vector is sized from a count taken from the file.
  if (count > kMaxWindows) {
    result.status = ReadStatus::kBadCount;
    result.message = "holds " + std::to_string(count) + " windows, at most " + std::to_string(kMaxWindows) +
                     " are allowed";
    return result;
  }
  std::vector<u32> order(count);
  for (u32& index : order) Tolm::MMFLoad_u32(in, &index);
  if (in.Failed()) {
    result.status = ReadStatus::kEndedEarly;
    result.message = "ends inside the draw order";
    return result;
  }
  if (!IsPermutation(order)) {
    result.status = ReadStatus::kBadCount;
    result.message = "has a draw order that does not name every window once";
    return result;
  }
  for (u32 i = 0; i < count; ++i) {
    WindowRecord w;
    bool headerRead = false;
    const bool whole = ReadWindow(in, &w, &headerRead);
    // A window cut off after its header is still kept, along with the elements read so far.
    if (headerRead) out->windows.push_back(std::move(w));
    if (!whole) {
      result.status = ReadStatus::kEndedEarly;
      result.message = "ends inside window " + std::to_string(i) + " of " + std::to_string(count);
      break;
    }
  }
  // Indices of windows that never loaded are dropped: with count 3 and the file ending before
  // window 2's header, order {2, 0, 1} becomes {0, 1}.
  for (u32 index : order) {
    if (index < out->windows.size()) out->order.push_back(index);
  }
  return result;
}

bool WriteElement(ByteCursor& out, const ElementRecord& e) {
  // Magic elements are saved as buttons, so they load back as buttons.
  const u8 kind = e.kind == kMagicKind ? kButtonKind : e.kind;
  Tolm::MMFSave_u8(out, &kind);
  Tolm::MMFSave_u8(out, &e.state);
  Tolm::MMFSave_s32(out, &e.width);
  Tolm::MMFSave_s32(out, &e.height);
  Tolm::MMFSave_s32(out, &e.x);
  Tolm::MMFSave_s32(out, &e.y);
  Tolm::MMFSave_u32(out, &e.id);
  WriteName(out, e.texture);
  Tolm::MMFSave_u32(out, &e.colour);
  for (const u8& flag : e.flags) Tolm::MMFSave_u8(out, &flag);
  for (const float& u : e.u) Tolm::MMFSave_r32(out, &u);
  for (const float& v : e.v) Tolm::MMFSave_r32(out, &v);
  // Default entries pad the record out to kStoredActions.
  const DecoAction spare;
  for (unsigned i = 0; i < kStoredActions; ++i) {
    const DecoAction& a = i < kActions ? e.actions[i] : spare;
    Tolm::MMFSave_u32(out, &a.dwID);
    Tolm::MMFSave_u8(out, &a.byTarget);
    Tolm::MMFSave_u8(out, &a.byCount);
    Tolm::MMFSave_u8(out, &a.byCond);
    Tolm::MMFSave_u8(out, &a.byAction);
  }
  WriteName(out, e.text);
  return !out.Failed();
}

bool WriteWindow(ByteCursor& out, const WindowRecord& w) {
  const u8 zero = 0;
  Tolm::MMFSave_u32(out, &w.id);
  Tolm::MMFSave_u16(out, &w.flags);
  Tolm::MMFSave_u8(out, &zero);
  Tolm::MMFSave_u8(out, &w.active);
  Tolm::MMFSave_u16(out, &w.tx);
  Tolm::MMFSave_u16(out, &w.ty);
  WriteName(out, w.texture);
  Tolm::MMFSave_u16(out, &w.titleHeight);
  Tolm::MMFSave_u16(out, &w.width);
  Tolm::MMFSave_u16(out, &w.height);
  Tolm::MMFSave_u32(out, &w.colour);
  WriteName(out, w.title);
  Tolm::MMFSave_r32(out, &w.left);
  Tolm::MMFSave_r32(out, &w.top);
  for (const ElementRecord& e : w.elements) {
    Tolm::MMFSave_u32(out, &kElementFollows);
    WriteElement(out, e);
  }
  Tolm::MMFSave_u32(out, &kListEnd);
  return !out.Failed();
}

bool WriteLayout(ByteCursor& out, const Layout& layout) {
  const u32 count = static_cast<u32>(layout.windows.size());
  Tolm::MMFSave_u16(out, &kMark);
  Tolm::MMFSave_u16(out, &kVersion);
  Tolm::MMFSave_u32(out, &count);
  // The reader needs exactly one index per window, each used once, so order must name every window
  // once for the file to read back.
  for (const u32& index : layout.order) Tolm::MMFSave_u32(out, &index);
  for (const WindowRecord& w : layout.windows) WriteWindow(out, w);
  return !out.Failed();
}

}  // namespace Dwf
