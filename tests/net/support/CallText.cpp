/*
 * Builds the argument text of one recorded handler call. Each Add specialisation, made by the
 * macro below, first adds a comma unless it writes the first argument. It then writes its value as
 * a decimal number, a %g float, a quoted text or a bracketed list. The count kinds store their
 * value in count_, and every later list prints exactly count_ elements, so a count must be added
 * before its list.
 */
#include "CallText.h"

#include <cstdio>

namespace corvant::testing {

// %g keeps six significant digits: 2.25 stays 2.25, while 10000000 becomes 1e+07.
void CallText::Float(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  text_ += text;
}

void CallText::Quoted(const char* s) {
  if (s == nullptr) {
    text_ += "null";
    return;
  }
  text_ += '"';
  text_ += s;
  text_ += '"';
}

// A null array prints null and reads no elements; a count_ of 0 gives [].
template <class T, class Each>
void CallText::Array(const T* values, Each each) {
  if (values == nullptr) {
    text_ += "null";
    return;
  }
  text_ += '[';
  for (std::size_t i = 0; i < count_; ++i) {
    if (i > 0) text_ += ' ';
    each(values[i]);
  }
  text_ += ']';
}

#define CORVANT_CALL_TEXT(kind, body)                      \
  template <>                                              \
  void CallText::Add<field::kind>(ParamOf<field::kind> v) { \
    Separate();                                            \
    body;                                                  \
  }
CORVANT_CALL_TEXT(U8, Number(v))
CORVANT_CALL_TEXT(U16, Number(v))
CORVANT_CALL_TEXT(U32, Number(v))
CORVANT_CALL_TEXT(F32, Float(v))
CORVANT_CALL_TEXT(Raw32, Number(v))
CORVANT_CALL_TEXT(Key, Number(v))
CORVANT_CALL_TEXT(Magic, Number(v))
CORVANT_CALL_TEXT(KillerKind, Number(v))
CORVANT_CALL_TEXT(Killer, Number(v))
CORVANT_CALL_TEXT(Text, Quoted(v))
CORVANT_CALL_TEXT(Name, Quoted(v))
CORVANT_CALL_TEXT(Message, Quoted(v))
CORVANT_CALL_TEXT(Count8, (count_ = v, Number(v)))
CORVANT_CALL_TEXT(Count16, (count_ = v, Number(v)))
CORVANT_CALL_TEXT(Count8Max4, (count_ = v, Number(v)))
CORVANT_CALL_TEXT(ByteCount, (count_ = v, Number(v)))
CORVANT_CALL_TEXT(ListU8, Array(v, [&](std::uint8_t x) { Number(x); }))
CORVANT_CALL_TEXT(ListU16, Array(v, [&](std::uint16_t x) { Number(x); }))
CORVANT_CALL_TEXT(ListU32, Array(v, [&](std::uint32_t x) { Number(x); }))
CORVANT_CALL_TEXT(ListF32, Array(v, [&](float x) { Float(x); }))
CORVANT_CALL_TEXT(ListMagic, Array(v, [&](std::uint8_t x) { Number(x); }))
CORVANT_CALL_TEXT(ListName, Array(v, [&](const char* x) { Quoted(x); }))
CORVANT_CALL_TEXT(Bytes, Array(v, [&](std::uint8_t x) { Number(x); }))
#undef CORVANT_CALL_TEXT

}  // namespace corvant::testing
