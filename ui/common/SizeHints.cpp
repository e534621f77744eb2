#include "common/SizeHints.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {
struct TPlacedControl {
    QWidget* Control;
    QRect Designed;
    int Growth;
    int Shift = 0;
};

// The height the control's text needs in its style and font.
int NeededHeight(QWidget* control) {
    if (const auto* label = qobject_cast<QLabel*>(control); label && label->wordWrap())
        return label->heightForWidth(label->width());
    return control->sizeHint().height();
}

bool HoldsText(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractButton*>(control) ||
           qobject_cast<const QLabel*>(control);
}

// Whether below starts under above and shares some of its columns.
bool StandsBelow(const QRect& below, const QRect& above) {
    return below.top() > above.bottom() && below.left() <= above.right() &&
           above.left() <= below.right();
}
}  // namespace

void GrowControlsToTheirHints(QWidget* window) {
    std::vector<TPlacedControl> controls;
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow() || !HoldsText(control)) continue;
        const QRect designed = control->geometry();
        controls.push_back({control, designed, std::max(0, NeededHeight(control) - designed.height())});
    }
    std::sort(controls.begin(), controls.end(), [](const auto& a, const auto& b) {
        return a.Designed.top() < b.Designed.top();
    });
    if (std::none_of(controls.begin(), controls.end(), [](const auto& c) { return c.Growth > 0; }))
        return;
    // The margin under the lowest control stays as designed.
    int designedBottom = 0, bottom = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        TPlacedControl& control = controls[i];
        for (std::size_t j = 0; j < i; ++j)
            if (StandsBelow(control.Designed, controls[j].Designed))
                control.Shift = std::max(control.Shift, controls[j].Shift + controls[j].Growth);
        control.Control->setGeometry(control.Designed.translated(0, control.Shift)
                                         .adjusted(0, 0, 0, control.Growth));
        designedBottom = std::max(designedBottom, control.Designed.bottom());
        bottom = std::max(bottom, control.Control->geometry().bottom());
    }
    window->setFixedSize(window->width(), window->height() + std::max(0, bottom - designedBottom));
}
