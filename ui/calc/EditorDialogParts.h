// The pieces the variable and function editors share: a fixed-size modal dialog
// in the Chinese serif face, labelled text boxes and the OK and Cancel buttons.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;

// Caption, font, a fixed client size and a border without minimise and
// maximise boxes.
void SetUpEditorDialog(QDialog* dialog, const QString& caption, QSize clientSize);

// A single-line text box at geometry with its caption label 3 pixels above it;
// the label's accelerator focuses the box.
QLineEdit* AddLabelledBox(QDialog* dialog, const QString& label, const QRect& geometry);

// The box that has the focus when the dialog opens, its whole text selected as
// in the platform's edit boxes, so that typing replaces it.
void SelectFirstBox(QLineEdit* box);

// "确定", the default button, closing with the result OK.
QPushButton* AddOkButton(QDialog* dialog, QPoint topLeft);
// "取消", closing with the result Cancel (as do Esc and the close box).
QPushButton* AddCancelButton(QDialog* dialog, QPoint topLeft);
