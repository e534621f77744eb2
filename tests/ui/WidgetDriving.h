// Driving and inspecting widgets as a user meets them, for the window tests.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// Types text as key presses; characters outside ASCII come as their own text,
// as an input method hands them over.
inline void Type(QLineEdit* box, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(box, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Pastes text with Ctrl+V at the cursor.
inline void Paste(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// The widget that Tab moves to from widget.
inline QWidget* NextTabStop(QWidget* widget) {
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    return next;
}

// The label whose accelerator focuses box, or null.
inline const QLabel* CaptionOf(const QWidget* box) {
    for (const QLabel* label : box->parentWidget()->findChildren<QLabel*>())
        if (label->buddy() == box) return label;
    return nullptr;
}
