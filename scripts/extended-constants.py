#!/usr/bin/env python3
"""Prints the nearest x87 extended values (64-bit significand, round to
nearest even) of the engine's constants as bit patterns, computed with exact
integer and rational arithmetic, never through a floating-point type.
Used to write the tables of engine/number/NumberText.cpp and the constants of
engine/language/FlatEvaluation.cpp."""
from fractions import Fraction
import sys


def extended_bits(value: Fraction):
    """(signExponent, significand) of the extended value nearest to value > 0."""
    e = value.numerator.bit_length() - value.denominator.bit_length()
    while Fraction(2) ** e > value:
        e -= 1
    while Fraction(2) ** (e + 1) <= value:
        e += 1
    scaled = value / Fraction(2) ** (e - 63)  # in [2^63, 2^64)
    whole = scaled.numerator // scaled.denominator
    rest = scaled - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    if whole == 1 << 64:
        whole >>= 1
        e += 1
    return e + 16383, whole


def ln2(bits=256):
    # ln 2 = sum 1 / (k 2^k), to far more bits than needed.
    total = Fraction(0)
    for k in range(1, bits):
        total += Fraction(1, k * 2 ** k)
    return total


def row(v):
    se, sig = extended_bits(v)
    return "{0x%04X, 0x%016X}" % (se, sig)


def powers(name, exponents):
    print("%s = {{" % name)
    items = [row(Fraction(10) ** n) for n in exponents]
    for i in range(0, len(items), 2):
        print("    " + ", ".join(items[i:i + 2]) + ",")
    print("}};")


if __name__ == "__main__":
    powers("PowersOfTen", range(32))
    powers("PowersOfTen32", range(0, 512, 32))
    powers("PowersOfTen512", range(0, 5120, 512))
    l2 = ln2()
    print("ln 2   ", row(l2))
    print("log2 e ", row(1 / l2))
