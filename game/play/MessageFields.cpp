/*
 * Fills the conversions of a data text with given values without handing the text to printf.
 * FillFields walks the text, and ReadConversion parses each '%' it meets into flags, width,
 * precision and letter. FieldValue::Render turns the next value into text for that letter, and Pad
 * widens it to the width. Values are taken in order, one per recognised conversion, while an
 * unrecognised one copies its '%' through. FillSysMsg is FillFields applied to a system message of
 * the environment server.
 */
#include "MessageFields.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "SvrEnv.h"

namespace {

// Caps width and precision at 999, so padding never asks for more than 999 characters.
constexpr size_t kMaxDigits = 3;

struct Conversion {
  bool leftAlign = false;
  bool zeroPad = false;
  int width = 0;
  int precision = -1;
  char letter = 0;
  size_t end = 0;  // one past the conversion letter
};

bool IsKnownLetter(char c) {
  switch (c) {
    case 's': case 'd': case 'i': case 'u': case 'x': case 'X': case 'c': case 'f':
      return true;
    default:
      return false;
  }
}

// Reads up to kMaxDigits digits at `at`; false when there are more.
bool ReadNumber(const std::string& text, size_t* at, int* out) {
  size_t digits = 0;
  int value = 0;
  while (*at < text.size() && std::isdigit(static_cast<unsigned char>(text[*at]))) {
    // A fourth digit rejects the whole conversion: "%1234d" is kept as text.
    if (++digits > kMaxDigits) return false;
    value = value * 10 + (text[*at] - '0');
    ++*at;
  }
  *out = value;
  return true;
}

// The conversion that starts after the '%' at `start`; letter 0 when the
// text there is no conversion this reader fills.
Conversion ReadConversion(const std::string& text, size_t start) {
  Conversion c;
  size_t at = start;
  // '+' and ' ' are accepted and skipped; only '-' and '0' change the output.
  while (at < text.size() && (text[at] == '-' || text[at] == '0' || text[at] == '+' || text[at] == ' ')) {
    if (text[at] == '-') c.leftAlign = true;
    if (text[at] == '0') c.zeroPad = true;
    ++at;
  }
  // A missing width reads as 0, which Pad treats as no padding.
  if (!ReadNumber(text, &at, &c.width)) return Conversion{};
  if (at < text.size() && text[at] == '.') {
    ++at;
    // A '.' with no digits gives precision 0, so "%.s" prints an empty text.
    if (!ReadNumber(text, &at, &c.precision)) return Conversion{};
  }
  while (at < text.size() && (text[at] == 'l' || text[at] == 'h' || text[at] == 'z')) ++at;
  if (at >= text.size() || !IsKnownLetter(text[at])) return Conversion{};
  c.letter = text[at];
  c.end = at + 1;
  return c;
}

std::string Pad(std::string value, const Conversion& c, bool number) {
  // A width below the value's length, including the default 0, returns the value unchanged.
  if (static_cast<int>(value.size()) >= c.width) return value;
  const size_t fill = static_cast<size_t>(c.width) - value.size();
  if (c.leftAlign) return value + std::string(fill, ' ');
  if (c.zeroPad && number) {
    // Zeros go after a leading minus: "-5" padded to width 4 gives "-005".
    const size_t sign = (!value.empty() && value[0] == '-') ? 1 : 0;
    return value.insert(sign, fill, '0');
  }
  // Without '-', the value is padded with spaces on the left; '0' on a text or a character also
  // gives spaces.
  return std::string(fill, ' ') + value;
}

}  // namespace

std::string FieldValue::Render(char conversion, int precision) const {
  if (!m_bNumber) {
    // A text value ignores the letter: %d fed a text prints the text, cut to the precision as
    // "%.3s" would cut it.
    if (precision >= 0 && static_cast<size_t>(precision) < m_strText.size()) return m_strText.substr(0, precision);
    return m_strText;
  }
  char buffer[64];
  // A real under an integer letter is truncated toward zero (2.7 prints as 2 under %d); an integer
  // under %f prints as a real.
  const double real = m_bReal ? m_dNumber : static_cast<double>(m_llNumber);
  const long long whole = m_bReal ? static_cast<long long>(m_dNumber) : m_llNumber;
  switch (conversion) {
    case 'f':
      // Without a precision, %f prints six decimals, as printf does.
      std::snprintf(buffer, sizeof buffer, "%.*f", precision >= 0 ? precision : 6, real);
      return buffer;
    case 'x':
      // Hex prints the two's complement: -1 under %x gives ffffffffffffffff.
      std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(whole));
      return buffer;
    case 'X':
      std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(whole));
      return buffer;
    case 'c':
      return std::string(1, static_cast<char>(whole));
    default:
      // 'd', 'i', 'u', and 's' used on a number all print as a signed decimal.
      std::snprintf(buffer, sizeof buffer, "%lld", whole);
      return buffer;
  }
}

std::string FillFields(const std::string& text, const std::vector<FieldValue>& values) {
  const std::vector<FieldValue>& list = values;
  size_t next = 0;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // '%%' is consumed as a pair, so "%%d" prints "%d" and takes no value.
    if (i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    const Conversion c = ReadConversion(text, i + 1);
    // An unreadable conversion copies only the '%'; the loop then copies the characters after it
    // as plain text.
    if (c.letter == 0) {
      out += '%';
      continue;
    }
    // With the values used up the conversion is dropped but still skipped: "a%db" with no values
    // gives "ab".
    if (next < list.size()) {
      // Only numeric letters zero-pad; for %s and %c the '0' flag is ignored.
      const bool number = c.letter != 's' && c.letter != 'c';
      out += Pad(list[next].Render(c.letter, c.precision), c, number);
      ++next;
    }
    // Jumps to the conversion letter, so the loop's ++i resumes just past it.
    i = c.end - 1;
  }
  return out;
}

std::string FillSysMsg(u32 number, const std::vector<FieldValue>& values) {
  return FillFields(SvrEnv::GetInst()->GetSysMsg(number), values);
}
