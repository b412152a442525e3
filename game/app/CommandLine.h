#pragma once
// The game's command line as the billing login writes it: the user id, a
// placeholder word and the billing id ("%s %s %d"). Read with no limit on the
// words' lengths; the number counts only when it is a whole decimal number
// that fits 32 bits.
#include <string>

struct CommandLine {
  bool bMode = false;       // the text is not empty
  bool bHasNumber = false;  // a third word that is a valid number
  int nNumber = 0;

  static CommandLine Parse(const std::string& text);
};
