/*
 * Swallows Alt-plus-character key presses through an application-wide event filter, so that no
 * widget receives them, and strips the accelerator marks from captions.
 */
#include "common/AcceleratorKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "common/ErrorBox.h"

bool IsAcceleratorKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (!mods.testFlag(Qt::AltModifier) || mods.testFlag(Qt::ControlModifier)) return false;
    const QString text = key->text();
    return !text.isEmpty() && text.front().isPrint();
}

QString WithoutAcceleratorMarks(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A mark drops out and the character after it is copied unexamined, so "A&&B" gives "A&B";
        // a lone "&" at the very end stays.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

void TAcceleratorKeys::Install(QCoreApplication* application) {
    application->installEventFilter(new TAcceleratorKeys(application));
}

bool TAcceleratorKeys::eventFilter(QObject* watched, QEvent* event) try {
    return event->type() == QEvent::KeyPress && watched->isWidgetType() &&
           IsAcceleratorKey(static_cast<QKeyEvent*>(event));
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
    return false;
}
