#pragma once
// The script interpreter of the play logic. It runs no statements yet:
// created, compiled and updated, it does nothing.
#include "IEntity.h"

class PsrBase;

class TScript : public IEntity {
 public:
  // param: the play logic's IScrDecode (not owned).
  bool Create(void*) override { return true; }
  bool Update(float, void*) override { return true; }
  virtual ~TScript() = default;
  // parser: a loaded script; the statements wait for the interpreter.
  virtual bool Compile(PsrBase*) { return true; }
};
