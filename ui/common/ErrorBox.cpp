#include "common/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

#include "Errors.h"

void TErrorBox::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        Show(error);
    }
}

void TErrorBox::Show(const std::exception& error) {
    // Without the widgets' application there is no screen to show it on.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QMessageBox box(QMessageBox::Critical, ApplicationTitle,
                    QString::fromStdString(pelnix::ErrorBoxText(error.what())), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    if (Shown)
        Shown(&box);
    else
        box.exec();
}
