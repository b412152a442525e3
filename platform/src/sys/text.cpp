// Code page 949 <-> UTF-8 through iconv.
#include "platform/sys/text.h"

#include <iconv.h>

#include <cerrno>

namespace plat::sys {
namespace {

// One descriptor per direction and thread: iconv state is not shareable.
class Converter {
 public:
  // Reading UTF-8, a character with no code page 949 form is skipped whole.
  Converter(const char* to, const char* from)
      : cd_(::iconv_open(to, from)), from_utf8_(std::string_view(from) == "UTF-8") {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) ::iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string Convert(std::string_view text) {
    std::string out;
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return AsciiOnly(text);
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.reserve(text.size() * 2);
    char* in = const_cast<char*>(text.data());
    size_t in_left = text.size();
    char buffer[1024];
    while (in_left > 0) {
      char* dst = buffer;
      size_t dst_left = sizeof buffer;
      size_t r = ::iconv(cd_, &in, &in_left, &dst, &dst_left);
      out.append(buffer, static_cast<size_t>(dst - buffer));
      if (r != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // An invalid or cut-off sequence: one '?' for it, then go on.
      out.push_back('?');
      size_t skip = from_utf8_ ? Utf8SequenceLength(in, in_left) : 1;
      in += skip;
      in_left -= skip;
      ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  static std::string AsciiOnly(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    return out;
  }

  // Length of the well-formed UTF-8 sequence at `p`, or 1 for a stray byte.
  static size_t Utf8SequenceLength(const char* p, size_t left) {
    auto lead = static_cast<unsigned char>(p[0]);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length > left) return 1;
    for (size_t i = 1; i < length; ++i) {
      if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 1;
    }
    return length;
  }

  iconv_t cd_;
  bool from_utf8_;
};

}  // namespace

std::string Cp949ToUtf8(std::string_view text) {
  thread_local Converter converter("UTF-8", "CP949");
  return converter.Convert(text);
}

std::string Utf8ToCp949(std::string_view text) {
  thread_local Converter converter("CP949", "UTF-8");
  return converter.Convert(text);
}

}  // namespace plat::sys
