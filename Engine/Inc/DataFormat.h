#pragma once
// Formatting with a format text that comes from a data file (an item's
// tooltip, a numbered message with arguments). Such a text is not trusted:
// every conversion is checked against the argument actually given in its
// place, and the result is bounded. A conversion that does not fit (wrong
// kind, no argument left, "%n", "*" widths, absurd widths) is left out of
// the text, and one warning names the format.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace Tolm {

class FormatArg {
 public:
  enum class Kind { kInt, kUInt, kReal, kText };

  template <class T, typename std::enable_if<std::is_integral<T>::value && std::is_signed<T>::value, int>::type = 0>
  FormatArg(T value) : m_Kind(Kind::kInt), m_nInt(value) {}  // NOLINT: implicit by design
  template <class T, typename std::enable_if<std::is_integral<T>::value && !std::is_signed<T>::value, int>::type = 0>
  FormatArg(T value) : m_Kind(Kind::kUInt), m_nUInt(value) {}  // NOLINT
  FormatArg(double value) : m_Kind(Kind::kReal), m_fReal(value) {}  // NOLINT
  // The text must outlive the FormatData call; null reads as "".
  FormatArg(const char* text) : m_Kind(Kind::kText), m_pText(text != nullptr ? text : "") {}  // NOLINT
  FormatArg(const std::string& text) : m_Kind(Kind::kText), m_pText(text.c_str()) {}  // NOLINT

  Kind GetKind() const { return m_Kind; }
  std::int64_t GetInt() const { return m_nInt; }
  std::uint64_t GetUInt() const { return m_nUInt; }
  double GetReal() const { return m_fReal; }
  const char* GetText() const { return m_pText; }

 private:
  Kind m_Kind;
  std::int64_t m_nInt = 0;
  std::uint64_t m_nUInt = 0;
  double m_fReal = 0.0;
  const char* m_pText = "";
};

// Longest result by default, in bytes.
inline constexpr std::size_t kDataFormatLimit = 1024;
// A field wider or more precise than this is refused.
inline constexpr int kDataFormatMaxField = 256;

// The format filled with the arguments, at most `limit` bytes (never ending
// inside a double-byte character). Integer conversions (d i u o x X c) take
// integers, real ones (f F e E g G a A) reals, "%s" texts; length modifiers
// are accepted and ignored. A mismatched conversion uses up its argument.
// `bad` (optional) receives how many conversions were left out.
std::string FormatData(const char* format, const std::vector<FormatArg>& args, std::size_t limit = kDataFormatLimit,
                       unsigned* bad = nullptr);
std::string FormatData(const char* format, std::initializer_list<FormatArg> args);

}  // namespace Tolm
