// binary128 where long double is narrower (x86): GCC's __float128 with
// libquadmath.
#pragma once

#include <quadmath.h>

namespace pelnix::wide {

using Binary128 = __float128;

// Through takes these wrappers as template arguments, so each must keep the exact signature
// Binary128(Binary128).
inline Binary128 Sin(Binary128 x) { return sinq(x); }
inline Binary128 Cos(Binary128 x) { return cosq(x); }
inline Binary128 Tan(Binary128 x) { return tanq(x); }
inline Binary128 Log(Binary128 x) { return logq(x); }
inline Binary128 Exp(Binary128 x) { return expq(x); }
inline Binary128 Log2(Binary128 x) { return log2q(x); }
inline Binary128 Exp2(Binary128 x) { return exp2q(x); }
// For 1.0 this gives 0.5 and exponent 1; Nearest then scales 0.5 by 2^113 to the integer 2^112,
// paired with exponent -112.
inline Binary128 Frexp(Binary128 x, int* exponent) { return frexpq(x, exponent); }
inline Binary128 Ldexp(Binary128 x, int exponent) { return ldexpq(x, exponent); }

}  // namespace pelnix::wide
