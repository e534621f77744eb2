// The variable editor ("编辑变量"): a name box and a value box whose key
// filters decide what can be typed. Made for one showing.
#pragma once

#include <QDialog>

#include "calc/ListItems.h"

class QLineEdit;
class QPushButton;

class TVarEd : public QDialog {
    Q_OBJECT

public:
    // decimalSeparator: the one the value box lets in.
    explicit TVarEd(QWidget* owner, char decimalSeparator = '.');

    QLineEdit* VarName;
    QLineEdit* VarValue;
    QPushButton* bOk;
    QPushButton* bCancel;

    // Key filter of the name box: whether a typed character gets in; the
    // characters that cannot stand in a name are refused with a beep.
    bool VarNameKeyPress(QChar key);
    // After every change of the name: a lone digit cannot start a name.
    void VarNameChange();
    // Key filter of the value box: digits, the decimal separator in force and
    // control characters; the rest is refused silently, and the number is
    // checked only by Calculate.
    bool VarValueKeyPress(QChar key);

    char DecimalSeparator;
};

// Shows a new editor modally with the item in its boxes and returns what the
// boxes hold when it closes with OK, the item unchanged otherwise.
TVarListItem RunVarEditor(QWidget* owner, const TVarListItem& item, char decimalSeparator);
