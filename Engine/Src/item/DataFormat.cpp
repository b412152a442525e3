#include "DataFormat.h"

#include <algorithm>
#include <cstdarg>
#include <climits>
#include <cstdio>
#include <cstring>

#include "Kernel.h"
#include "StrHelpers.h"

namespace Tolm {
namespace {

enum class Family { kInteger, kReal, kText, kRefused };

Family FamilyOf(char conversion) {
  if (conversion != '\0' && std::strchr("diuoxXc", conversion) != nullptr) return Family::kInteger;
  if (conversion != '\0' && std::strchr("fFeEgGaA", conversion) != nullptr) return Family::kReal;
  if (conversion == 's') return Family::kText;
  return Family::kRefused;  // %n, %p and anything unknown
}

// One parsed conversion: the part of the spec we keep (flags, width,
// precision) and the conversion letter; `end` is just past it.
struct Spec {
  std::string kept;
  char conversion = '\0';
  bool usable = true;
  size_t end = 0;
};

bool ReadNumber(const char* format, size_t* i, std::string* kept) {
  int value = 0;
  while (format[*i] >= '0' && format[*i] <= '9') {
    value = value * 10 + (format[*i] - '0');
    if (value > kDataFormatMaxField) return false;
    kept->push_back(format[(*i)++]);
  }
  return true;
}

Spec ParseSpec(const char* format, size_t start) {
  Spec spec;
  size_t i = start + 1;
  while (format[i] != '\0' && std::strchr("-+ #0", format[i]) != nullptr) spec.kept.push_back(format[i++]);
  if (format[i] == '*') {
    spec.usable = false;
    ++i;
  } else if (!ReadNumber(format, &i, &spec.kept)) {
    spec.usable = false;
    while (format[i] >= '0' && format[i] <= '9') ++i;
  }
  if (format[i] == '.') {
    spec.kept.push_back(format[i++]);
    if (format[i] == '*') {
      spec.usable = false;
      ++i;
    } else if (!ReadNumber(format, &i, &spec.kept)) {
      spec.usable = false;
      while (format[i] >= '0' && format[i] <= '9') ++i;
    }
  }
  while (format[i] != '\0' && std::strchr("hlLqjzt", format[i]) != nullptr) ++i;  // we pick the width ourselves
  spec.conversion = format[i];
  spec.end = format[i] == '\0' ? i : i + 1;
  if (FamilyOf(spec.conversion) == Family::kRefused) spec.usable = false;
  return spec;
}

// Prints one conversion whose spec ParseSpec has rebuilt from checked parts
// (flags, a bounded width and precision, our own length and letter) for an
// argument of the kind it takes; the only place a spec from data reaches printf.
void AppendPrintf(const char* spec, std::string* out, ...) {
  char piece[kDataFormatMaxField * 2 + 64];
  va_list args;
  va_start(args, out);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int written = std::vsnprintf(piece, sizeof piece, spec, args);
#pragma GCC diagnostic pop
  va_end(args);
  if (written > 0) out->append(piece, std::min(static_cast<size_t>(written), sizeof piece - 1));
}

// The conversion filled with the argument; false when they do not fit.
bool Convert(const Spec& spec, const FormatArg& arg, std::string* out) {
  const Family family = FamilyOf(spec.conversion);
  const bool integer = arg.GetKind() == FormatArg::Kind::kInt || arg.GetKind() == FormatArg::Kind::kUInt;
  const std::string head = "%" + spec.kept;
  switch (family) {
    case Family::kInteger: {
      if (!integer) return false;
      const bool isSigned = arg.GetKind() == FormatArg::Kind::kInt;
      if (spec.conversion == 'c') {
        const long long c = isSigned ? arg.GetInt() : static_cast<long long>(arg.GetUInt() & 0xFF);
        AppendPrintf((head + "c").c_str(), out, static_cast<int>(c & 0xFF));
      } else if (spec.conversion == 'd' || spec.conversion == 'i') {
        const long long v = isSigned ? arg.GetInt() : static_cast<long long>(arg.GetUInt());
        AppendPrintf((head + "lld").c_str(), out, v);
      } else {
        // A negative int shows as its 32-bit pattern, as printf shows an int.
        unsigned long long v = arg.GetUInt();
        if (isSigned) {
          const long long s = arg.GetInt();
          v = (s < 0 && s >= INT_MIN) ? static_cast<unsigned long long>(static_cast<unsigned>(s))
                                      : static_cast<unsigned long long>(s);
        }
        AppendPrintf((head + "ll" + spec.conversion).c_str(), out, v);
      }
      return true;
    }
    case Family::kReal:
      if (arg.GetKind() != FormatArg::Kind::kReal) return false;
      AppendPrintf((head + spec.conversion).c_str(), out, arg.GetReal());
      return true;
    case Family::kText: {
      if (arg.GetKind() != FormatArg::Kind::kText) return false;
      if (spec.kept.empty()) {
        out->append(arg.GetText());
      } else {
        AppendPrintf((head + "s").c_str(), out, arg.GetText());
      }
      return true;
    }
    case Family::kRefused:
      break;
  }
  return false;
}

// The text cut to at most `limit` bytes, never between the two bytes of a
// double-byte character.
void Bound(std::string* text, size_t limit) {
  if (text->size() <= limit) return;
  size_t keep = 0;
  while (keep < limit) {
    const size_t step = (static_cast<unsigned char>((*text)[keep]) >= 0x81 && keep + 1 < text->size()) ? 2 : 1;
    if (keep + step > limit) break;
    keep += step;
  }
  text->resize(keep);
}

}  // namespace

std::string FormatData(const char* format, const std::vector<FormatArg>& args, size_t limit, unsigned* bad) {
  std::string out;
  unsigned refused = 0;
  if (format != nullptr) {
    size_t next = 0;
    size_t i = 0;
    while (format[i] != '\0' && out.size() <= limit) {
      if (format[i] != '%') {
        out.push_back(format[i++]);
        continue;
      }
      if (format[i + 1] == '%') {
        out.push_back('%');
        i += 2;
        continue;
      }
      const Spec spec = ParseSpec(format, i);
      i = spec.end;
      const bool haveArg = next < args.size();
      if (!spec.usable || !haveArg || !Convert(spec, args[next], &out)) ++refused;
      if (haveArg && spec.conversion != '\0') ++next;
    }
  }
  Bound(&out, limit);
  if (refused > 0) {
    Kernel::WarningError(MakeFS("[Format] \"%s\": %u conversion(s) do not match the arguments and are left out",
                                format, refused)
                             .c_str());
  }
  if (bad != nullptr) *bad = refused;
  return out;
}

std::string FormatData(const char* format, std::initializer_list<FormatArg> args) {
  return FormatData(format, std::vector<FormatArg>(args));
}

}  // namespace Tolm
