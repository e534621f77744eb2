// TAlphaWarn: the first-release warning. Its check box decides whether the
// warning is shown at the next start; only OK stores that choice.
#pragma once

#include "shell/ShellDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TUrlLabel;

class TAlphaWarn : public TShellDialog {
    Q_OBJECT

public:
    explicit TAlphaWarn(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    TUrlLabel* Email;
    QCheckBox* cDontShowAgain;
    QPushButton* bOk;

    void bOkClick();
};
