// The application object: its title, and the one place where an error raised
// by any event handler is shown in the error box.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

class QWidget;

inline const QString ApplicationTitle = QStringLiteral("Korvane Pelnix");

class TPelnixApplication : public QApplication {
    Q_OBJECT

public:
    TPelnixApplication(int& argc, char** argv);

    static TPelnixApplication* Instance();

    // Runs an event handler. When it throws, the error box shows the message
    // and the program goes on; nothing else catches.
    static void Dispatch(const std::function<void()>& handler);

    // The error box: message with the "." rule, application title, stop icon,
    // a single OK button, modal to the whole application.
    void ShowException(const std::exception& error);

    // Tests may look at the error box before it is shown; the default shows it
    // modally. The hook receives the box fully set up.
    std::function<void(QWidget* box)> ErrorBoxShown;

protected:
    // Event handlers overridden in widgets (key and mouse events) reach the
    // error box the same way as signal handlers.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Connects a signal to a handler through the dispatcher.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context, [handler](auto&&... args) {
        TPelnixApplication::Dispatch([&] { handler(args...); });
    });
}
