#pragma once
// What the 3x3 and the 4x4 matrix do alike on their N by N floats `m`, as
// a base of each: identity, zero, transpose, sums and the product (row
// vectors on the left: A * B applies A first).
#include <cstddef>

namespace Tolm {

template <typename Matrix, std::size_t N>
class SquareMatrix {
 public:
  void SetIdentity() {
    for (std::size_t r = 0; r < N; ++r)
      for (std::size_t c = 0; c < N; ++c) Self().m[r][c] = r == c ? 1.0f : 0.0f;
  }
  void SetZero() {
    for (auto& row : Self().m)
      for (float& e : row) e = 0.0f;
  }
  // Writes only `out` (which may be this matrix).
  void SetTranspose(Matrix& out) const {
    const Matrix copy = Self();
    for (std::size_t r = 0; r < N; ++r)
      for (std::size_t c = 0; c < N; ++c) out.m[r][c] = copy.m[c][r];
  }

  Matrix operator+(const Matrix& o) const {
    Matrix r = Self();
    return r += o;
  }
  Matrix operator-(const Matrix& o) const {
    Matrix r = Self();
    return r -= o;
  }
  Matrix& operator+=(const Matrix& o) {
    for (std::size_t r = 0; r < N; ++r)
      for (std::size_t c = 0; c < N; ++c) Self().m[r][c] += o.m[r][c];
    return Self();
  }
  Matrix& operator-=(const Matrix& o) {
    for (std::size_t r = 0; r < N; ++r)
      for (std::size_t c = 0; c < N; ++c) Self().m[r][c] -= o.m[r][c];
    return Self();
  }
  Matrix operator*(const Matrix& o) const {
    Matrix p;
    for (std::size_t r = 0; r < N; ++r) {
      for (std::size_t c = 0; c < N; ++c) {
        // Term by term from the first, as the sum is written out.
        float sum = Self().m[r][0] * o.m[0][c];
        for (std::size_t k = 1; k < N; ++k) sum += Self().m[r][k] * o.m[k][c];
        p.m[r][c] = sum;
      }
    }
    return p;
  }
  Matrix& operator*=(const Matrix& o) { return Self() = Self() * o; }

 private:
  Matrix& Self() { return static_cast<Matrix&>(*this); }
  const Matrix& Self() const { return static_cast<const Matrix&>(*this); }
};

}  // namespace Tolm
