#pragma once
// A link transform: one 4x4 matrix stored as a file of exactly sixteen
// little-endian floats in the matrix's storage order (64 bytes).
#include <cstdio>
#include <string>

#include "Mat4x4.h"
#include "RcBase.h"

class RcLink : public RcBase {
 public:
  static constexpr unsigned kFileSize = 64;

  RcLink();
  ~RcLink() override;

  using RcBase::Load;
  using RcBase::Save;
  bool Load(const std::string& path) override;
  // False (the matrix unchanged) when fewer than 64 bytes can be read.
  bool Load(FILE* file) override;
  bool Save(FILE* file) override;
  // All sixteen elements become 0.
  void Reset() override;
  void Destroy() override;
  bool Reload() override;

  Mat4x4& GetMatrix() { return m_Mat; }
  const Mat4x4& GetMatrix() const { return m_Mat; }

 private:
  Mat4x4 m_Mat;
};
