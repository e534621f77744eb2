// TAbout: the program's logo, name, notice line, warning and contact address.
// A fresh dialog is made for every showing.
#pragma once

#include "shell/ShellDialog.h"

class QLabel;
class QPushButton;
class TUrlLabel;

class TAbout : public TShellDialog {
    Q_OBJECT

public:
    explicit TAbout(QWidget* parent = nullptr);

    QLabel* AppLogo;
    QLabel* AppName;
    QLabel* Copyright;
    QLabel* Warning;
    QLabel* Contact;
    TUrlLabel* Email;
    QPushButton* bOk;
};
