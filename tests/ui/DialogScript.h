// Drives the modal dialogs a handler opens, from inside the event loop their
// exec() runs. Each expected dialog is met by one step in order; a dialog
// nobody expected is recorded and closed, and a step left open is closed
// after it ran, so a failing test never hangs.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class TDialogScript {
public:
    TDialogScript() {
        Poll.setInterval(5);
        QObject::connect(&Poll, &QTimer::timeout, [this] { MeetModal(); });
        Poll.start();
    }

    // The next modal dialog must be a Dialog; act drives it.
    template <typename Dialog>
    TDialogScript& Then(std::function<void(Dialog*)> act) {
        Steps.push_back([act](QDialog* modal) {
            auto* dialog = qobject_cast<Dialog*>(modal);
            if (!dialog) return false;
            act(dialog);
            return true;
        });
        return *this;
    }

    // Steps not met yet, and the dialogs that came unexpected (class name,
    // and a message box's text).
    std::size_t Pending() const { return Steps.size(); }
    QStringList Unexpected;

private:
    void MeetModal() {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible() || modal == Current) return;
        Current = modal;
        const bool met = !Steps.empty() && Steps.front()(modal);
        if (met) Steps.pop_front();
        else Unexpected << Describe(modal);
        if (modal->isVisible()) modal->done(QDialog::Rejected);
        Current = nullptr;
    }

    static QString Describe(QDialog* modal) {
        QString what = QString::fromLatin1(modal->metaObject()->className());
        if (auto* box = qobject_cast<QMessageBox*>(modal)) what += u' ' + box->text();
        return what;
    }

    QTimer Poll;
    std::deque<std::function<bool(QDialog*)>> Steps;
    QDialog* Current = nullptr;
};
