/*
 * Gives the string, two-word and four-word keys equality and ordering, and splits a
 * slash-separated text into a string key's two halves.
 */
#include "Keys.h"

bool DualKey_Str::operator==(const DualKey_Str& other) const {
  return first == other.first && second == other.second;
}

// Compares first as text and lets second decide only when the firsts are equal.
bool DualKey_Str::operator<(const DualKey_Str& other) const {
  int order = first.compare(other.first);
  if (order != 0) return order < 0;
  return second.compare(other.second) < 0;
}

void DualKey_Str::FromUniqueStr(const std::string& text) {
  // The split is at the last slash, so "a/b/c" gives first "a/b" and second "c"; a text with no
  // slash fills both halves with the whole text.
  size_t slash = text.rfind('/');
  if (slash == std::string::npos) {
    first = text;
    second = text;
    return;
  }
  first = text.substr(0, slash);
  second = text.substr(slash + 1);
}

bool DualKey_u32::operator==(const DualKey_u32& other) const {
  return first == other.first && second == other.second;
}

bool QuadKey_u32::operator==(const QuadKey_u32& other) const {
  return first == other.first && second == other.second && third == other.third &&
         fourth == other.fourth;
}

// Orders by second, then by fourth; first and third take no part in the order.
bool operator<(const QuadKey_u32& a, const QuadKey_u32& b) {
  if (a.second != b.second) return a.second < b.second;
  return a.fourth < b.fourth;
}
