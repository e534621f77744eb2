// The function editor ("编辑函数"): one box holding the whole function line.
// Made for one showing.
#pragma once

#include <QDialog>

#include "calc/ListItems.h"

class QLineEdit;
class QPushButton;

class TFuncEd : public QDialog {
    Q_OBJECT

public:
    explicit TFuncEd(QWidget* owner);

    QLineEdit* FuncPrototype;
    QPushButton* bOk;
    QPushButton* bCancel;

protected:
    // Centred on the desktop, not over the owner.
    void showEvent(QShowEvent* event) override;
};

// Shows a new editor modally with the line in its box and returns the box's
// text unchanged when it closes with OK, the item unchanged otherwise.
TFuncListItem RunFuncEditor(QWidget* owner, const TFuncListItem& item);
