/*
 * Computes contrast ratios from relative luminance and picks the first candidate colour that
 * reaches a minimum.
 */
#include "common/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {
// One sRGB channel, 0 to 1, made linear.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}
}  // namespace

double ContrastRatio(const QColor& one, const QColor& other) {
    const double a = RelativeLuminance(one), b = RelativeLuminance(other);
    // The larger luminance goes on top, so the order of the arguments does not matter: black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor FirstReadable(const QColor& background, double minimum,
                     std::initializer_list<QColor> candidates) {
    // Stays an invalid QColor when the list is empty; a ratio is at least 1, so the first
    // candidate beats the starting 0.
    QColor best;
    double bestRatio = 0;
    for (const QColor& candidate : candidates) {
        const double ratio = ContrastRatio(candidate, background);
        if (ratio >= minimum) return candidate;
        if (ratio > bestRatio) {
            best = candidate;
            bestRatio = ratio;
        }
    }
    return best;
}
