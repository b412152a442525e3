#pragma once
// Texts from the data (system messages, magic names) filled with values.
// The data decides where the values go, never how they are read: a text is
// not handed to printf, so a stray or hostile conversion in a message file
// cannot read or write past the values given.
#include <string>
#include <vector>

#include "TolmTypes.h"

class FieldValue {
 public:
  FieldValue(const char* text) : m_strText(text != nullptr ? text : ""), m_bNumber(false) {}
  FieldValue(const std::string& text) : m_strText(text), m_bNumber(false) {}
  FieldValue(u32 number) : m_llNumber(number), m_bNumber(true) {}
  FieldValue(int number) : m_llNumber(number), m_bNumber(true) {}
  FieldValue(float number) : m_dNumber(number), m_bNumber(true), m_bReal(true) {}

  // The value as the conversion letter asks for it (x hex, c a character,
  // f a real number); a text stays a text whatever the letter.
  std::string Render(char conversion, int precision) const;

 private:
  std::string m_strText;
  long long m_llNumber = 0;
  double m_dNumber = 0.0;
  bool m_bNumber;
  bool m_bReal = false;
};

// The text with each conversion (%s, %d, %i, %u, %x, %X, %c, %f; flags "-0",
// a width and a precision of up to three digits each; length letters
// ignored) replaced by the next value and "%%" by "%". A conversion with no
// value left shows nothing; a conversion the list does not know is kept as
// it stands and takes no value.
std::string FillFields(const std::string& text, const std::vector<FieldValue>& values);

// System message `number` of the configuration, filled.
std::string FillSysMsg(u32 number, const std::vector<FieldValue>& values);
