// The five ways to close a list editor (its bOk and bCancel buttons, Enter and
// Esc in a box, the close box) and whether each counts as OK.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

template <typename Dialog>
struct TEditorClosing {
    const char* How;
    bool IsOk;
    void (*Close)(Dialog* dialog, QLineEdit* box);
};

template <typename Dialog>
std::vector<TEditorClosing<Dialog>> EditorClosings() {
    return {
        {"OK", true, [](Dialog* d, QLineEdit*) { QTest::mouseClick(d->bOk, Qt::LeftButton); }},
        {"Enter", true, [](Dialog*, QLineEdit* box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"Cancel", false,
         [](Dialog* d, QLineEdit*) { QTest::mouseClick(d->bCancel, Qt::LeftButton); }},
        {"Esc", false, [](Dialog*, QLineEdit* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"close box", false, [](Dialog* d, QLineEdit*) { d->close(); }},
    };
}
