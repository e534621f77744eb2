// The look shared by the first-release warning and the About dialog: a fixed
// border, 宋体 at 12 pixels, centred on the screen, controls at fixed places.
#pragma once

#include <QDialog>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class QLabel;
class QPushButton;
class TUrlLabel;

class TShellDialog : public QDialog {
    Q_OBJECT

public:
    TShellDialog(const QString& caption, QSize clientSize, QWidget* parent);

protected:
    // Esc does nothing: these dialogs have no cancel button.
    void keyPressEvent(QKeyEvent* event) override;

    // A label at its place, in the dialog's font unless another is given. It
    // grows to fit its text when the installed face is larger than the place
    // (a word-wrapped one grows downwards only).
    QLabel* AddLabel(const QString& text, const QRect& place, bool wordWrap = false,
                     const std::optional<QFont>& font = std::nullopt);
    // "确定", the default button.
    QPushButton* AddOkButton(const QRect& place);
    // The maker's contact address, opening the mail program when clicked.
    TUrlLabel* AddEmailLabel(QPoint topLeft);
};
