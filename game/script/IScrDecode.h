#pragma once
// The play logic as the script interpreter's host. No script operation is
// run yet, so the host offers none.
class IScrDecode {
 public:
  virtual ~IScrDecode() = default;
};
