// How well one colour reads on another: the contrast ratio of the Web Content
// Accessibility Guidelines, and the choice of a colour that reads. A fixed
// design colour is kept where it reads on what lies under it; elsewhere a
// colour of the theme takes its place.
#pragma once

#include <QColor>
#include <initializer_list>

// The least ratio for text, and for lines and other parts that are not text.
inline constexpr double TextContrast = 4.5;
inline constexpr double NonTextContrast = 3.0;

// (L1 + 0.05) / (L2 + 0.05) of the relative luminances, the lighter above:
// 1 for equal colours, 21 for black on white. Alpha is ignored.
double ContrastRatio(const QColor& one, const QColor& other);

// The first candidate that reaches minimum on background; when none does, the
// one with the highest ratio, so that the result is always the best at hand.
QColor FirstReadable(const QColor& background, double minimum,
                     std::initializer_list<QColor> candidates);
