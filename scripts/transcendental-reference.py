#!/usr/bin/env python3
"""Prints the correctly rounded x87 extended results (round to nearest even,
denormals included) of sin, cos, tg, ctg, ln, log2, exp and exp2 for
arguments given by their bits, computed with exact integer arithmetic at
600 bits and more: pi by Machin's formula to 17,000 bits (so that the
largest arguments are reduced exactly), the Taylor series of sin, cos and
exp, ln by the series of atanh. No floating-point type is used anywhere.
The expected bits of the engine's tables of hard cases come from here.

  scripts/transcendental-reference.py FUNCTION SIGNEXPONENT:SIGNIFICAND ...
  e.g. scripts/transcendental-reference.py sin 403F:8AC7230489E80000"""
import sys

BIAS = 16383
WORK = 600          # bits of the fixed-point results
PI_BITS = 17000 + WORK


def atan_inverse(n, bits):
    power = (1 << bits) // n
    total = power
    k = 1
    while power:
        power //= n * n
        term = power // (2 * k + 1)
        total += -term if k % 2 else term
        k += 1
    return total


PI = 16 * atan_inverse(5, PI_BITS + 8) - 4 * atan_inverse(239, PI_BITS + 8)  # pi 2^(PI_BITS+8)
PI_SCALE = PI_BITS + 8


def decode(text):
    se, significand = (int(part, 16) for part in text.split(":"))
    field = se & 0x7FFF
    negative = se >> 15 == 1
    exponent = (field if field else 1) - BIAS - 63
    return negative, significand, exponent  # (-1)^negative significand 2^exponent


def to_fixed(significand, exponent, bits):
    """significand 2^exponent 2^bits, truncated."""
    shift = exponent + bits
    return significand << shift if shift >= 0 else significand >> -shift


def round_extended(value, bits):
    """value 2^-bits (an integer) to the nearest extended bits, ties to even;
    the error of value (a few units) never decides at these precisions."""
    negative = value < 0
    value = abs(value)
    sign = 0x8000 if negative else 0
    if value == 0:
        return "%04X:%016X" % (sign, 0)
    exponent = value.bit_length() - 1 - bits  # value in [2^exponent, 2^(exponent+1))
    field = exponent + BIAS
    if field >= 1:
        shift = value.bit_length() - 64
    else:  # denormal: the unit is 2^(1 - BIAS - 63)
        shift = (1 - BIAS - 63) + bits
        field = 0
    whole = value >> shift
    rest = value - (whole << shift)
    half = 1 << (shift - 1)
    if rest > half or (rest == half and whole & 1):
        whole += 1
    if whole >> 64:
        whole >>= 1
        field += 1
    if field == 0 and whole >> 63:
        field = 1
    if field >= 0x7FFF:
        return "%04X:%016X" % (sign | 0x7FFF, 1 << 63)
    return "%04X:%016X" % (sign | field, whole)


def sin_cos(r, bits):
    """sin r and cos r, r 2^-bits with |r| <= 1."""
    one = 1 << bits
    r2 = (r * r) >> bits
    s, c = 0, 0
    term = r
    k = 1
    while term:
        s += term
        term = -(term * r2 >> bits) // ((k + 1) * (k + 2)) if term > 0 else (-term * r2 >> bits) // ((k + 1) * (k + 2))
        k += 2
    term = one
    k = 0
    while term:
        c += term
        term = -(term * r2 >> bits) // ((k + 1) * (k + 2)) if term > 0 else (-term * r2 >> bits) // ((k + 1) * (k + 2))
        k += 2
    return s, c


def reduce(significand, exponent, bits):
    """x = q pi/2 + r, |r| <= pi/4: (q mod 4, r 2^-bits)."""
    # x 2^(PI_SCALE) / (pi/2) with all the integer part exact.
    half_pi = PI >> 1  # pi/2 2^PI_SCALE, its error far below what follows
    numerator = significand << (PI_SCALE + bits + max(exponent, 0)) if exponent >= 0 else significand << (PI_SCALE + bits)
    scaled = numerator // half_pi if exponent >= 0 else (numerator >> -exponent) // half_pi
    # scaled = x/(pi/2) 2^bits
    q = (scaled + (1 << (bits - 1))) >> bits
    fraction = scaled - (q << bits)  # in [-1/2, 1/2] 2^bits
    r = fraction * (half_pi >> (PI_SCALE - bits - 64)) >> (bits + 64)
    return q % 4, r


def ln_fixed(significand, exponent, bits):
    """ln(significand 2^exponent) 2^bits."""
    n = significand.bit_length() - 1 + exponent  # x = 2^n f, f in [1, 2)
    f = to_fixed(significand, exponent - n, bits)
    one = 1 << bits
    s = ((f - one) << bits) // (f + one)
    s2 = s * s >> bits
    total, term, k = 0, s, 0
    while term:
        total += term // (2 * k + 1)
        term = term * s2 >> bits
        k += 1
    ln2 = sum(one // (k << k) for k in range(1, bits + 1))
    return n * ln2 + 2 * total, ln2


def exp_fixed(y, bits):
    """e^y, y 2^-bits: (value 2^-bits, with a power of two split off)."""
    one = 1 << bits
    ln2 = sum(one // (k << k) for k in range(1, bits + 1))
    n = (y + ln2 // 2) // ln2
    r = y - n * ln2
    total, term, k = 0, one, 0
    while term:
        total += term
        k += 1
        term = term * r // (k << bits) if term * r >= 0 else -((-term * r) // (k << bits))
    return total, n


def main():
    function = sys.argv[1]
    bits = WORK
    for text in sys.argv[2:]:
        negative, significand, exponent = decode(text)
        sign = -1 if negative else 1
        if function in ("sin", "cos", "tg", "ctg"):
            extra = 200 + max(0, -(exponent + 64))  # tiny arguments keep their precision
            q, r = reduce(significand, exponent, bits + extra)
            s, c = sin_cos(r, bits + extra)
            sin_x = [s, c, -s, -c][q]
            cos_x = [c, -s, -c, s][q]
            value = {"sin": lambda: sign * sin_x, "cos": lambda: cos_x,
                     "tg": lambda: sign * (sin_x << (bits + extra)) // cos_x,
                     "ctg": lambda: sign * (cos_x << (bits + extra)) // sin_x}[function]()
            print(text, round_extended(value, bits + extra))
        elif function in ("ln", "log2"):
            value, ln2 = ln_fixed(significand, exponent, bits)
            if function == "log2":
                value = (value << bits) // ln2
            print(text, round_extended(value, bits))
        elif function in ("exp", "exp2"):
            y = sign * to_fixed(significand, exponent, bits)
            if function == "exp2":
                one = 1 << bits
                y = y * sum(one // (k << k) for k in range(1, bits + 1)) >> bits
            value, n = exp_fixed(y, bits)
            print(text, round_extended(value, bits - n) if n <= bits else round_extended(value << (n - bits), 0))


if __name__ == "__main__":
    main()
