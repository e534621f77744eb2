/*
 * Builds a fixed-size dialog and the controls that derived dialogs place on it. The constructor
 * sets the font before any control exists, so labels inherit it and their size hints are measured
 * in it. Each Add method makes the dialog its control's parent, which deletes it, and returns it
 * for further setup.
 */
#include "ShellDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "common/ErrorBox.h"
#include "common/FontSubstitutes.h"
#include "controls/UrlLabel.h"
#include "shell/Contact.h"

namespace {
const QSize EmailLabelSize(106, 13);
}

TShellDialog::TShellDialog(const QString& caption, QSize clientSize, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    setFont(SongFont());
    setFixedSize(clientSize);
    // Centred on the screen, not on the frame; moving it here also keeps the
    // dialog from re-centring itself over its parent when shown.
    const QScreen* where = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // rect() already has the fixed size here: a 400x300 dialog on a 1920x1040 area at 0,0 moves to
    // 760,370.
    if (where) move(where->availableGeometry().center() - rect().center());
}

void TShellDialog::keyPressEvent(QKeyEvent* event) try {
    // QDialog would reject the dialog on plain Esc. Other keys still reach it, so Enter presses
    // the default button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

QLabel* TShellDialog::AddLabel(const QString& text, const QRect& place, bool wordWrap,
                               const std::optional<QFont>& font) {
    auto* label = new QLabel(text, this);
    if (font) label->setFont(*font);
    label->setWordWrap(wordWrap);
    // Measured after font and wrapping are set, since both change the result. For a 200x13 place,
    // a hint of 220x12 gives 220x13; wrapped text needing 39 pixels gives 200x39.
    QRect geometry = place;
    if (wordWrap)
        geometry.setHeight(qMax(place.height(), label->heightForWidth(place.width())));
    else
        geometry.setSize(place.size().expandedTo(label->sizeHint()));
    label->setGeometry(geometry);
    return label;
}

QPushButton* TShellDialog::AddOkButton(const QRect& place) {
    auto* button = new QPushButton(QStringLiteral("确定"), this);
    button->setGeometry(place);
    button->setDefault(true);
    return button;
}

TUrlLabel* TShellDialog::AddEmailLabel(QPoint topLeft) {
    auto* label = new TUrlLabel(this);
    label->setText(ContactAddress);
    label->URL = ContactUrl;
    // The place is sized for Tahoma 8; let a wider substitute show the whole address.
    label->setGeometry(QRect(topLeft, EmailLabelSize.expandedTo(label->sizeHint())));
    return label;
}
