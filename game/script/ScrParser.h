#pragma once
// The reader of the play logic's script files. It loads the file; the
// statements are read by the interpreter once it runs them.
#include "PsrBase.h"

class ScrParser : public PsrBase {
 public:
  bool Analize() override { return true; }
  bool OnDerivedTokenDispatcher(char, TknRange*) override { return true; }
  bool OnStrDispatcher(TknRange*) override { return true; }
};
