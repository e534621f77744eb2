// The application object: its names, icon and fonts, and every event handled
// through the error box's dispatcher.
#pragma once

#include <QApplication>

#include "common/ErrorBox.h"

class TPelnixApplication : public QApplication {
    Q_OBJECT

public:
    TPelnixApplication(int& argc, char** argv);

protected:
    // Event handlers overridden in widgets (key and mouse events) reach the
    // error box the same way as signal handlers.
    bool notify(QObject* receiver, QEvent* event) override;
};
