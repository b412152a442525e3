/*
 * A text token with a validity flag and a line number, plus a bounded range into a buffer and a
 * checker for an opening and closing character pair.
 */
#include "Token.h"

#include <algorithm>

#include "EtxFormat.h"
#include "Kernel.h"

Token::~Token() = default;

void Token::Reset() { Set(std::string(), false, 0); }

void Token::Log() { Kernel::Log(m_strText.c_str(), false); }

void Token::Set(const std::string& text, bool valid, u32 line) {
  m_strText = text;
  m_bValid = valid;
  m_nLine = line;
}

Token& Token::operator+=(const Token& other) {
  m_strText += other.m_strText;
  return *this;
}

char Token::operator[](size_t index) const {
  return index < m_strText.size() ? m_strText[index] : '\0';
}

bool Token::SaveEtxToken(FILE* file, u8& key) const {
  if (file == nullptr) return false;
  std::string scrambled = m_strText;
  Tolm::etx::Encode(key, reinterpret_cast<u8*>(scrambled.data()), scrambled.size());
  // Moves the caller's key past these bytes, so the next token's encoding continues from where
  // this one stopped.
  key = static_cast<u8>(key + Tolm::etx::kKeyStep * scrambled.size());  // modulo 256
  return std::fwrite(scrambled.data(), 1, scrambled.size(), file) == scrambled.size();
}

std::string TknRange::GetToken() const {
  // The end is clamped to the buffer size, and an empty or inverted range gives an empty string.
  u32 end = std::min(m_nEnd, m_nSize);
  if (m_nStart >= end) return std::string();
  return std::string(m_pBuffer + m_nStart, end - m_nStart);
}

u16 TknPair::CheckPair(char c) const {
  u16 bits = 0;
  // Both bits are set when the opening and closing characters are the same.
  if (c == m_chOpen) bits |= kOpening;
  if (c == m_chClose) bits |= kClosing;
  return bits;
}
