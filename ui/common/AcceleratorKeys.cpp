#include "common/AcceleratorKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
// Alt without Control: Control with Alt stands for AltGr, which types the
// third character of a key on many keyboards.
bool IsAccelerator(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (!mods.testFlag(Qt::AltModifier) || mods.testFlag(Qt::ControlModifier)) return false;
    const QString text = key->text();
    return !text.isEmpty() && text.front().isPrint();
}
}  // namespace

void TAcceleratorKeys::Install(QCoreApplication* application) {
    application->installEventFilter(new TAcceleratorKeys(application));
}

bool TAcceleratorKeys::eventFilter(QObject* watched, QEvent* event) {
    return event->type() == QEvent::KeyPress && watched->isWidgetType() &&
           IsAccelerator(static_cast<QKeyEvent*>(event));
}
