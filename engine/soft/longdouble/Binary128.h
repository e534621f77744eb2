// binary128 where long double is that type (arm64 Linux and others): the C
// library's long double functions.
#pragma once

#include <cmath>

namespace pelnix::wide {

using Binary128 = long double;

inline Binary128 Sin(Binary128 x) { return std::sin(x); }
inline Binary128 Cos(Binary128 x) { return std::cos(x); }
inline Binary128 Tan(Binary128 x) { return std::tan(x); }
inline Binary128 Log(Binary128 x) { return std::log(x); }
inline Binary128 Exp(Binary128 x) { return std::exp(x); }
inline Binary128 Log2(Binary128 x) { return std::log2(x); }
inline Binary128 Exp2(Binary128 x) { return std::exp2(x); }
inline Binary128 Frexp(Binary128 x, int* exponent) { return std::frexp(x, exponent); }
inline Binary128 Ldexp(Binary128 x, int exponent) { return std::ldexp(x, exponent); }

}  // namespace pelnix::wide
