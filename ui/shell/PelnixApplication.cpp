#include "PelnixApplication.h"

#include <QMessageBox>

#include "Errors.h"

TPelnixApplication::TPelnixApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Pelnix"));
    setOrganizationName(QStringLiteral("Korvane"));
}

TPelnixApplication* TPelnixApplication::Instance() {
    return qobject_cast<TPelnixApplication*>(QCoreApplication::instance());
}

void TPelnixApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        if (auto* app = Instance()) app->ShowException(error);
    }
}

void TPelnixApplication::ShowException(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle,
                    QString::fromStdString(pelnix::ErrorBoxText(error.what())), QMessageBox::Ok,
                    activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    if (ErrorBoxShown)
        ErrorBoxShown(&box);
    else
        box.exec();
}

bool TPelnixApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    Dispatch([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
