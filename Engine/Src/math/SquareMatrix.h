#pragma once
// What the 3x3 and the 4x4 matrix do alike, on their N by N floats: the
// same sums in the same order, so both give the same bits as written out.
#include <cstddef>

namespace Tolm::square {

template <std::size_t N>
using Cells = float[N][N];

template <std::size_t N>
void SetIdentity(Cells<N>& m) {
  for (std::size_t r = 0; r < N; ++r)
    for (std::size_t c = 0; c < N; ++c) m[r][c] = r == c ? 1.0f : 0.0f;
}

template <std::size_t N>
void SetZero(Cells<N>& m) {
  for (auto& row : m)
    for (float& e : row) e = 0.0f;
}

// `out` may be `m`.
template <std::size_t N>
void Transpose(const Cells<N>& m, Cells<N>& out) {
  Cells<N> t;
  for (std::size_t r = 0; r < N; ++r)
    for (std::size_t c = 0; c < N; ++c) t[r][c] = m[c][r];
  for (std::size_t r = 0; r < N; ++r)
    for (std::size_t c = 0; c < N; ++c) out[r][c] = t[r][c];
}

template <std::size_t N>
void Add(Cells<N>& m, const Cells<N>& o) {
  for (std::size_t r = 0; r < N; ++r)
    for (std::size_t c = 0; c < N; ++c) m[r][c] += o[r][c];
}

template <std::size_t N>
void Subtract(Cells<N>& m, const Cells<N>& o) {
  for (std::size_t r = 0; r < N; ++r)
    for (std::size_t c = 0; c < N; ++c) m[r][c] -= o[r][c];
}

// Row vectors on the left: a then b. `out` is neither of them.
template <std::size_t N>
void Multiply(const Cells<N>& a, const Cells<N>& b, Cells<N>& out) {
  for (std::size_t r = 0; r < N; ++r) {
    for (std::size_t c = 0; c < N; ++c) {
      float sum = a[r][0] * b[0][c];
      for (std::size_t k = 1; k < N; ++k) sum += a[r][k] * b[k][c];
      out[r][c] = sum;
    }
  }
}

}  // namespace Tolm::square
