/*
 * Converts between the line-based layout source and Dwf::Layout in both directions. Parse passes
 * each line to ParseLine. ParseLine cuts the line into key or key=value words with SplitLine and
 * hands the keys to WindowKey or ElementKey. Those convert values through Integer, Real, Origin,
 * List and Name, any of which throws Failure; Parse catches it once and adds the line number.
 * Element lines attach to the most recent window, so a window line must come before its elements.
 * Print goes the other way: it leaves out keys equal to a default-constructed record and writes
 * texts and floats so that parsing its output gives the same fields and bits.
 */
#include "DwfSource.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <vector>

#include "ByteCursor.h"
#include "Dwarf_W.h"

namespace dwfsource {
namespace {

// Kind names indexed by the stored kind byte. The nullptr slots 13 to 15 have no name, so those
// kinds, and any kind from 18 to 255, are read and printed only as numbers.
constexpr const char* kKindNames[] = {"none",  "image",    "button",     "push",    "check",  "textbutton",
                                      "hgauge", "vgauge",   "text",       "tooltip", "itemslot", "texttoggle",
                                      "number", nullptr,    nullptr,      nullptr,   "minimap", "magic"};
// Eighteen, the slot count above; KindOf and PrintElement bound their lookups by it.
constexpr size_t kNamedKinds = sizeof kKindNames / sizeof kKindNames[0];
// Names and titles use this limit, while element text is allowed the full Dwf::kNameBytes.
constexpr size_t kMaxName = Dwf::kNameBytes - 1;  // a NUL must follow

// --- reading ---------------------------------------------------------------

struct Failure {
  // Thrown by every reading helper. The reason reaches Parse's caller, prefixed with the line
  // number while lines are still being read.
  std::string reason;
};

// A line cut into words at blanks; a quoted text is one word with its escapes
// resolved (the quotes stay off, `quoted` remembers them).
struct Word {
  // Text inside quotes lands here unless an unquoted '=' came first.
  std::string key;    // before "=", or the whole word
  std::string value;  // after "="
  // Set by the first '=' only; a later '=' is kept as a character of the value, so a=b=c gives key
  // a and value b=c.
  bool hasValue = false;
};

// Returns 0 to 15 for a hexadecimal digit in either case, or -1, which callers treat as not a
// digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits at spaces, tabs and carriage returns; the carriage return makes CRLF sources read like LF
// ones. A quote may open anywhere in a word and appends to whichever of key or value is being
// filled, so tex="a b" keeps its blank. Throws on a lone trailing backslash, an unknown escape or
// an unclosed quote.
std::vector<Word> SplitLine(const std::string& line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    Word w;
    std::string* target = &w.key;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      const char c = line[i];
      if (c == '=' && !w.hasValue) {
        w.hasValue = true;
        target = &w.value;
        ++i;
      } else if (c == '"') {
        ++i;
        bool closed = false;
        while (i < line.size()) {
          const char q = line[i++];
          if (q == '"') {
            closed = true;
            break;
          }
          if (q != '\\') {
            target->push_back(q);
            continue;
          }
          if (i >= line.size()) throw Failure{"a text ends in a lone backslash"};
          const char e = line[i++];
          if (e == '"' || e == '\\') {
            target->push_back(e);
          } else if (e == 'x' && i + 1 < line.size() && HexDigit(line[i]) >= 0 && HexDigit(line[i + 1]) >= 0) {
            target->push_back(static_cast<char>(HexDigit(line[i]) * 16 + HexDigit(line[i + 1])));
            i += 2;
          } else {
            throw Failure{std::string("unknown escape \\") + e};
          }
        }
        if (!closed) throw Failure{"a text has no closing quote"};
      } else {
        target->push_back(c);
        ++i;
      }
    }
    words.push_back(std::move(w));
  }
  return words;
}

// Uses strtoll base 0: decimal, 0x hexadecimal and, for a leading 0, octal, so "010" is 8. Rejects
// trailing characters, long long overflow and values outside [low, high]; `what` names the field
// in the message.
long long Integer(const std::string& text, long long low, long long high, const std::string& what) {
  if (text.empty()) throw Failure{what + " needs a number"};
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 0);
  if (errno != 0 || end == text.c_str() || *end != '\0') throw Failure{what + ": \"" + text + "\" is not a number"};
  if (value < low || value > high) {
    throw Failure{what + ": " + text + " is outside " + std::to_string(low) + " to " + std::to_string(high)};
  }
  return value;
}

// "#" and eight hexadecimal digits: the stored bits themselves (a NaN keeps its payload).
bool RawBits(const std::string& text, float* out) {
  // Only exactly nine characters are taken as bits; "#1" falls through to Real's strtof and fails
  // there as not a number.
  if (text.size() != 9 || text[0] != '#') return false;
  u32 bits = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    const int d = HexDigit(text[i]);
    if (d < 0) return false;
    // Digits shift in most significant first, so #3F800000 gives the bit pattern 0x3F800000,
    // copied unchanged into the float.
    bits = bits << 4 | static_cast<u32>(d);
  }
  std::memcpy(out, &bits, sizeof bits);
  return true;
}

// Tries the # bit form first, then strtof over the whole text. An empty or only partly numeric
// text throws.
float Real(const std::string& text, const std::string& what) {
  float raw = 0.0f;
  if (RawBits(text, &raw)) return raw;
  errno = 0;
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (text.empty() || end == text.c_str() || *end != '\0') throw Failure{what + ": \"" + text + "\" is not a number"};
  return value;
}

// Accepts an optional leading minus followed by one or more decimal digits and nothing else. "-",
// "0x10" and "1.0" are not whole; Origin and KindOf use this test to choose how they read a value.
bool IsWholeNumber(const std::string& text) {
  size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (i >= text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// A texture origin: whole numbers are pixels, anything else the stored fraction.
float Origin(const std::string& text, const std::string& what) {
  // Example: "24" becomes PixelToUV(24), while "24.0" or "0.1" is stored as the fraction itself.
  if (IsWholeNumber(text)) {
    return Dwf::PixelToUV(static_cast<s32>(Integer(text, std::numeric_limits<s32>::min(),
                                                   std::numeric_limits<s32>::max(), what)));
  }
  return Real(text, what);
}

// Splits at commas and requires exactly `count` parts; empty inner fields are kept as empty
// strings, and an empty text gives no parts.
std::vector<std::string> List(const std::string& text, size_t count, const std::string& what) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, ',')) parts.push_back(part);
  // getline drops an empty last field, so "1," would otherwise give one part. It is added back
  // here, giving two parts, and Integer then rejects the empty one.
  if (!text.empty() && text.back() == ',') parts.push_back("");
  if (parts.size() != count) throw Failure{what + " needs " + std::to_string(count) + " values separated by commas"};
  return parts;
}

// Returns the text unchanged when it fits in `max` bytes and has no NUL; a NUL inside would cut
// the stored NUL-terminated field short.
std::string Name(const std::string& text, size_t max, const std::string& what) {
  if (text.size() > max) {
    throw Failure{what + " is " + std::to_string(text.size()) + " bytes long, at most " + std::to_string(max) +
                  " fit"};
  }
  if (text.find('\0') != std::string::npos) throw Failure{what + " holds a NUL byte"};
  return text;
}

// Names are tried before numbers, and a number can select any byte, including the unnamed slots.
u8 KindOf(const std::string& text) {
  for (size_t k = 0; k < kNamedKinds; ++k) {
    if (kKindNames[k] != nullptr && text == kKindNames[k]) return static_cast<u8>(k);
  }
  if (IsWholeNumber(text)) return static_cast<u8>(Integer(text, 0, 255, "element kind"));
  throw Failure{"unknown element kind \"" + text + "\""};
}

// "<prefix><digit>" with the digit below `count`; -1 when the key is not of that form.
int Indexed(const std::string& key, const char* prefix, unsigned count) {
  // Exactly one character must follow the prefix. "origin2" gives 2, while "origin", "origin12" or
  // "origin9" with count 5 give -1 and end in the unknown-key error.
  const size_t n = std::strlen(prefix);
  if (key.size() != n + 1 || key.compare(0, n, prefix) != 0) return -1;
  const int i = key[n] - '0';
  return i >= 0 && static_cast<unsigned>(i) < count ? i : -1;
}

// Applies one key=value to the window, and a repeated key overwrites the earlier value.
// tilesGiven[0] and [1] record an explicit tx and ty, so ParseLine derives only the missing ones
// from the size.
void WindowKey(Dwf::WindowRecord& w, const Word& word, bool* tilesGiven) {
  const std::string& k = word.key;
  const std::string& v = word.value;
  if (k == "flags") {
    w.flags = static_cast<u16>(Integer(v, 0, 0xFFFF, k));
  } else if (k == "active") {
    w.active = static_cast<u8>(Integer(v, 0, 255, k));
  } else if (k == "tx") {
    w.tx = static_cast<u16>(Integer(v, 0, 0xFFFF, k));
    tilesGiven[0] = true;
  } else if (k == "ty") {
    w.ty = static_cast<u16>(Integer(v, 0, 0xFFFF, k));
    tilesGiven[1] = true;
  } else if (k == "tex") {
    w.texture = Name(v, kMaxName, "the texture name");
  } else if (k == "titlebar") {
    w.titleHeight = static_cast<u16>(Integer(v, 0, 0xFFFF, k));
  } else if (k == "size") {
    const auto p = List(v, 2, k);
    w.width = static_cast<u16>(Integer(p[0], 0, 0xFFFF, "width"));
    w.height = static_cast<u16>(Integer(p[1], 0, 0xFFFF, "height"));
  } else if (k == "colour") {
    w.colour = static_cast<u32>(Integer(v, 0, 0xFFFFFFFFLL, k));
  } else if (k == "title") {
    w.title = Name(v, kMaxName, "the title");
  } else if (k == "pos") {
    const auto p = List(v, 2, k);
    w.left = Real(p[0], "left");
    w.top = Real(p[1], "top");
  } else {
    throw Failure{"unknown window key \"" + k + "\""};
  }
}

// Positions and sizes are signed 32-bit, and state is bounded by Dwf::kStates. The origin and act
// keys are tried only after every fixed name has failed; `index` holds the slot that Indexed
// matched.
void ElementKey(Dwf::ElementRecord& e, const Word& word) {
  const std::string& k = word.key;
  const std::string& v = word.value;
  constexpr long long kMin = std::numeric_limits<s32>::min(), kMax = std::numeric_limits<s32>::max();
  int index = -1;
  if (k == "state") {
    e.state = static_cast<u8>(Integer(v, 0, Dwf::kStates - 1, k));
  } else if (k == "pos") {
    const auto p = List(v, 2, k);
    e.x = static_cast<s32>(Integer(p[0], kMin, kMax, "x"));
    e.y = static_cast<s32>(Integer(p[1], kMin, kMax, "y"));
  } else if (k == "size") {
    const auto p = List(v, 2, k);
    e.width = static_cast<s32>(Integer(p[0], kMin, kMax, "width"));
    e.height = static_cast<s32>(Integer(p[1], kMin, kMax, "height"));
  } else if (k == "tex") {
    e.texture = Name(v, kMaxName, "the texture name");
  } else if (k == "colour") {
    e.colour = static_cast<u32>(Integer(v, 0, 0xFFFFFFFFLL, k));
  } else if (k == "flags") {
    const auto p = List(v, 4, k);
    for (int i = 0; i < 4; ++i) e.flags[i] = static_cast<u8>(Integer(p[i], 0, 255, "flag"));
  } else if ((index = Indexed(k, "origin", Dwf::kStates)) >= 0) {
    const auto p = List(v, 2, k);
    e.u[index] = Origin(p[0], k);
    e.v[index] = Origin(p[1], k);
  } else if ((index = Indexed(k, "act", Dwf::kActions)) >= 0) {
    // The five fields fill one DecoAction in source order: first id, target, count, condition,
    // action.
    const auto p = List(v, 5, k);
    DecoAction& a = e.actions[index];
    a.dwID = static_cast<u32>(Integer(p[0], 0, 0xFFFFFFFFLL, "first id"));
    a.byTarget = static_cast<u8>(Integer(p[1], 0, 255, "target"));
    a.byCount = static_cast<u8>(Integer(p[2], 0, 255, "count"));
    a.byCond = static_cast<u8>(Integer(p[3], 0, 255, "condition"));
    a.byAction = static_cast<u8>(Integer(p[4], 0, 255, "action"));
  } else if (k == "text") {
    // Element text may use all Dwf::kNameBytes bytes, one more than names and titles.
    e.text = Name(v, Dwf::kNameBytes, "the text");
  } else {
    throw Failure{"unknown element key \"" + k + "\""};
  }
}

// Skips blank lines and lines whose first word starts with #. haveOrder persists across lines so a
// second order line is rejected. Order indices are only range-checked here; Parse checks that
// together they name each window once.
void ParseLine(const std::string& line, Dwf::Layout& layout, bool& haveOrder) {
  const std::vector<Word> words = SplitLine(line);
  if (words.empty() || words[0].key[0] == '#') return;
  const std::string& what = words[0].key;
  if (words[0].hasValue) throw Failure{"a line starts with window, element or order"};
  if (what == "order") {
    if (haveOrder) throw Failure{"a second order line"};
    haveOrder = true;
    for (size_t i = 1; i < words.size(); ++i) {
      layout.order.push_back(static_cast<u32>(Integer(words[i].key, 0, Dwf::kMaxWindows - 1, "window index")));
    }
    return;
  }
  if (what == "window") {
    if (words.size() < 2 || words[1].hasValue) throw Failure{"a window needs its id"};
    // Checked before the new window is added, so the count never passes Dwf::kMaxWindows.
    if (layout.windows.size() >= Dwf::kMaxWindows) throw Failure{"more than 100 windows"};
    Dwf::WindowRecord w;
    w.id = static_cast<u32>(Integer(words[1].key, 0, 0xFFFFFFFFLL, "window id"));
    bool tilesGiven[2] = {false, false};
    for (size_t i = 2; i < words.size(); ++i) {
      if (!words[i].hasValue) throw Failure{"\"" + words[i].key + "\" needs a value (key=value)"};
      WindowKey(w, words[i], tilesGiven);
    }
    // Tile counts are derived only after every key is read, so size may come anywhere on the line.
    if (!tilesGiven[0]) w.tx = Dwarf_W::TilesFor(w.width, 92);
    if (!tilesGiven[1]) w.ty = Dwarf_W::TilesFor(w.height, 96);
    layout.windows.push_back(std::move(w));
    return;
  }
  if (what == "element") {
    if (layout.windows.empty()) throw Failure{"an element before the first window"};
    if (words.size() < 3 || words[1].hasValue || words[2].hasValue) throw Failure{"an element needs its kind and id"};
    Dwf::ElementRecord e;
    e.kind = KindOf(words[1].key);
    e.id = static_cast<u32>(Integer(words[2].key, 0, 0xFFFFFFFFLL, "element id"));
    for (size_t i = 3; i < words.size(); ++i) {
      if (!words[i].hasValue) throw Failure{"\"" + words[i].key + "\" needs a value (key=value)"};
      ElementKey(e, words[i]);
    }
    // Goes to the window read most recently, which is why element lines must follow their window.
    layout.windows.back().elements.push_back(std::move(e));
    return;
  }
  throw Failure{"unknown line \"" + what + "\""};
}

// --- printing ----------------------------------------------------------------

std::string Quoted(const std::string& text) {
  // Reverses SplitLine's quoting. Quotes and backslashes get a backslash, and control bytes and
  // bytes from 0x7F up become \xNN, so any byte, including multi-byte text, survives a print and
  // parse.
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Writes eight upper-case digits after 0x, which Integer reads back through strtoll's base 0.
std::string Hex(u32 value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// Writes the # form that RawBits reads, for values a decimal text could not reproduce, such as a
// NaN with its payload.
std::string BitsText(float value) {
  u32 bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  char text[16];
  std::snprintf(text, sizeof text, "#%08X", bits);
  return text;
}

// Nine significant digits are enough for strtof to give back any float exactly; a NaN goes out as
// bits instead.
std::string RealText(float value) {
  if (std::isnan(value)) return BitsText(value);
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Pixels when the stored fraction is exactly a pixel's; the fraction with a
// point otherwise.
std::string OriginText(float value) {
  // Example: a value equal to PixelToUV(24) rounds to 24 here and prints "24", which Origin turns
  // back into the same bits. A value whose bits differ from its nearest pixel's keeps the fraction
  // form.
  if (std::isfinite(value)) {
    const double pixels = std::round(static_cast<double>(value) * 255.0);
    // Bounds the rounded value before the cast to s32, so very large values take the fraction
    // form.
    if (std::fabs(pixels) < 1e9) {
      const s32 p = static_cast<s32>(pixels);
      float back = Dwf::PixelToUV(p);
      if (std::memcmp(&back, &value, sizeof value) == 0) return std::to_string(p);
    }
  }
  if (std::isnan(value)) return BitsText(value);
  char text[40];
  // The # flag always keeps a decimal point, so the text is never a whole number and Origin reads
  // it as a fraction, not pixels: 0.5 prints as 0.500000000.
  std::snprintf(text, sizeof text, "%#.9g", static_cast<double>(value));
  return text;
}

// Compares bits, so -0.0 differs from 0.0 and a NaN matches another with the same bits; == gives
// neither result.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Always writes kind and id, and leaves out any key equal to a default-constructed record, since
// Parse fills in the same defaults. An origin pair is skipped only when both halves are +0.0 by
// their bits.
void PrintElement(std::ostringstream& out, const Dwf::ElementRecord& e) {
  const Dwf::ElementRecord d;
  out << "  element ";
  if (e.kind < kNamedKinds && kKindNames[e.kind] != nullptr) {
    out << kKindNames[e.kind];
  } else {
    out << static_cast<int>(e.kind);
  }
  out << ' ' << e.id;
  if (e.state != d.state) out << " state=" << static_cast<int>(e.state);
  if (e.x != 0 || e.y != 0) out << " pos=" << e.x << ',' << e.y;
  if (e.width != 0 || e.height != 0) out << " size=" << e.width << ',' << e.height;
  if (!e.texture.empty()) out << " tex=" << Quoted(e.texture);
  if (e.colour != d.colour) out << " colour=" << Hex(e.colour);
  if (e.flags[0] || e.flags[1] || e.flags[2] || e.flags[3]) {
    out << " flags=" << int{e.flags[0]} << ',' << int{e.flags[1]} << ',' << int{e.flags[2]} << ','
        << int{e.flags[3]};
  }
  for (unsigned s = 0; s < Dwf::kStates; ++s) {
    if (SameBits(e.u[s], 0.0f) && SameBits(e.v[s], 0.0f)) continue;
    out << " origin" << s << '=' << OriginText(e.u[s]) << ',' << OriginText(e.v[s]);
  }
  for (unsigned i = 0; i < Dwf::kActions; ++i) {
    const DecoAction& a = e.actions[i];
    if (a == DecoAction()) continue;
    out << " act" << i << '=' << a.dwID << ',' << int{a.byTarget} << ',' << int{a.byCount} << ','
        << int{a.byCond} << ',' << int{a.byAction};
  }
  if (!e.text.empty()) out << " text=" << Quoted(e.text);
  out << '\n';
}

}  // namespace

// Reads the whole text before touching *out, which is assigned only on success. Without an order
// line the windows are drawn in file order, 0 to n-1. With one, the list must name each index
// exactly once: for two windows, "order 1 1" fails on the repeated 1 and "order 0" fails on the
// count.
bool Parse(const std::string& text, Dwf::Layout* out, std::string* error) {
  Dwf::Layout layout;
  bool haveOrder = false;
  std::istringstream in(text);
  std::string line;
  size_t number = 0;
  try {
    while (std::getline(in, line)) {
      ++number;
      ParseLine(line, layout, haveOrder);
    }
    // Cleared so that errors found after the last line carry no line prefix.
    number = 0;
    if (!haveOrder) {
      for (u32 i = 0; i < layout.windows.size(); ++i) layout.order.push_back(i);
    }
    std::vector<bool> seen(layout.windows.size(), false);
    if (layout.order.size() != layout.windows.size()) throw Failure{"the order line must name every window once"};
    for (u32 index : layout.order) {
      if (index >= seen.size() || seen[index]) throw Failure{"the order line must name every window once"};
      seen[index] = true;
    }
  } catch (const Failure& failure) {
    // error may be null when the caller needs only the result.
    if (error != nullptr) *error = number > 0 ? "line " + std::to_string(number) + ": " + failure.reason : failure.reason;
    return false;
  }
  *out = std::move(layout);
  return true;
}

// Writes the order line, and tx, ty, size and pos for every window. tx and ty must be written
// because Parse would otherwise derive them from the size, which may not match the stored values.
std::string Print(const Dwf::Layout& layout) {
  std::ostringstream out;
  // Starts with #, so ParseLine skips this line on reading.
  out << "# layout: " << layout.windows.size() << " windows\n";
  out << "order";
  for (u32 index : layout.order) out << ' ' << index;
  out << '\n';
  const Dwf::WindowRecord d;
  for (const Dwf::WindowRecord& w : layout.windows) {
    out << "window " << w.id;
    if (w.flags != d.flags) out << " flags=" << w.flags;
    if (w.active != d.active) out << " active=" << int{w.active};
    out << " tx=" << w.tx << " ty=" << w.ty;
    if (!w.texture.empty()) out << " tex=" << Quoted(w.texture);
    if (w.titleHeight != d.titleHeight) out << " titlebar=" << w.titleHeight;
    out << " size=" << w.width << ',' << w.height;
    if (w.colour != d.colour) out << " colour=" << Hex(w.colour);
    if (!w.title.empty()) out << " title=" << Quoted(w.title);
    out << " pos=" << RealText(w.left) << ',' << RealText(w.top) << '\n';
    for (const Dwf::ElementRecord& e : w.elements) PrintElement(out, e);
  }
  return out.str();
}

}  // namespace dwfsource
