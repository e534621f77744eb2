/*
 * Builds the editor dialogs from fixed pixel positions instead of layouts. SetUpEditorDialog comes
 * first, because the labels added later are measured in the font it sets. The other functions add
 * boxes and buttons as children of the dialog, which deletes them with itself. The buttons only
 * call accept or reject; the caller learns the choice from the result of exec.
 */
#include "calc/EditorDialogParts.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/FontSubstitutes.h"

namespace {
constexpr int LabelGap = 3;
constexpr QSize ButtonSize{77, 23};

QPushButton* AddButton(QDialog* dialog, const QString& caption, QPoint topLeft) {
    auto* button = new QPushButton(caption, dialog);
    button->setGeometry(QRect(topLeft, ButtonSize));
    return button;
}
}  // namespace

void SetUpEditorDialog(QDialog* dialog, const QString& caption, QSize clientSize) {
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setFont(SongFont());
    dialog->setFixedSize(clientSize);
    dialog->setModal(true);
}

QLineEdit* AddLabelledBox(QDialog* dialog, const QString& label, const QRect& geometry) {
    auto* box = new QLineEdit(dialog);
    box->setGeometry(geometry);
    auto* caption = new QLabel(label, dialog);
    caption->setBuddy(box);
    // Measured in the dialog's font. With a height of 16 and a box at y 28, the label starts at 28
    // - 3 - 16 = 9 and is 19 high, so it ends where the box begins.
    const int height = caption->sizeHint().height();
    // The text keeps its place; the label reaches down into the gap, where
    // the face draws the accelerator's underline.
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setGeometry(geometry.left(), geometry.top() - LabelGap - height,
                         caption->sizeHint().width(), height + LabelGap);
    return box;
}

void SelectFirstBox(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
}

QPushButton* AddOkButton(QDialog* dialog, QPoint topLeft) {
    auto* button = AddButton(dialog, QStringLiteral("确定"), topLeft);
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

QPushButton* AddCancelButton(QDialog* dialog, QPoint topLeft) {
    auto* button = AddButton(dialog, QStringLiteral("取消"), topLeft);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
    return button;
}
