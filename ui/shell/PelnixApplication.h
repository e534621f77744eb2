// The application object: its names, icon, fonts and style. It lets Qt deliver
// events as Qt does: each handler of ours catches its errors at its own edge
// and hands them to the error box (common/ErrorBox.h).
#pragma once

#include <QApplication>

class TPelnixApplication : public QApplication {
    Q_OBJECT

public:
    TPelnixApplication(int& argc, char** argv);
};
