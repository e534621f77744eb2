#include "common/SizeHints.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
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

// The height the text of a box or a button lacks inside the style's frame and
// margins at the control's height: the room the style leaves for it against
// the font's height. A style's size hint adds breathing space of its own
// (Fusion wants 22 pixels for a box whose 20 show the text whole), so the
// room itself is measured.
int LackingTextRoom(QWidget* control, QStyle::SubElement contents, const QStyleOption& option,
                    int margins) {
    const QRect room = control->style()->subElementRect(contents, &option, control);
    return std::max(0, control->fontMetrics().height() - (room.height() - margins));
}

// The height the control needs in its style and font.
int NeededHeight(QWidget* control) {
    if (const auto* label = qobject_cast<QLabel*>(control); label && label->wordWrap())
        return label->heightForWidth(label->width());
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        QStyleOptionFrame frame;
        frame.initFrom(box);
        frame.rect = box->rect();
        frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
        frame.state |= QStyle::State_Sunken;
        // The box keeps a pixel above and below its text, inside its own margins.
        const QMargins margins = box->textMargins();
        return box->height() +
               LackingTextRoom(box, QStyle::SE_LineEditContents, frame, margins.top() + margins.bottom() + 2);
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton face;
        face.initFrom(button);
        face.rect = button->rect();
        face.text = button->text();
        return button->height() + LackingTextRoom(button, QStyle::SE_PushButtonContents, face, 0);
    }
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
