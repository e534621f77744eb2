// The error box, and the one place where an error raised by any event handler
// reaches it: signal handlers are connected through Dispatch, and the code of
// ours that Qt calls while it delivers an event hands its error to Caught.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>

class QWidget;

// The application's title, which the error box carries as its own.
inline const QString ApplicationTitle = QStringLiteral("Korvane Pelnix");

// The box of one error. A message may quote a text of megabytes, which the box
// could not lay out without holding the window for seconds, so a long message
// is shown shortened in the middle; Ctrl+C copies it whole, as the platform's
// message box copies its text.
class TErrorMessageBox : public QMessageBox {
    Q_OBJECT

public:
    TErrorMessageBox(const QString& message, QWidget* parent);

    // The longest text shown whole; a longer one keeps its head and tail,
    // about half of this each, with "…" between them.
    static constexpr qsizetype LongestShown = 2000;
    static QString Shortened(const QString& message);
    // A run this long without a blank may break after any character: the box
    // wraps only between words, and would cut a quoted run of digits at its
    // edge instead.
    static constexpr qsizetype LongestUnbrokenRun = 64;
    // The text as the box lays it out: shortened, with a zero-width space
    // after every LongestUnbrokenRun characters of a run without a blank.
    static QString ShownText(const QString& message);

    // The whole message with the "." rule, as the box would show it if it could.
    const QString& Message() const { return message; }
    // What Ctrl+C puts on the clipboard: title, message and button, between
    // the platform's dashed lines.
    QString CopiedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString message;
};

class TErrorBox {
public:
    // Runs an event handler. When it throws, the error box shows the message
    // and the program goes on; nothing else catches.
    static void Dispatch(const std::function<void()>& handler);

    // Code of ours that Qt calls in the middle of delivering an event (event
    // overrides, event filters, paint and key handlers, accessibility
    // interfaces) is a function-try-block whose handler hands the error here
    // and returns what Qt expects: no exception unwinds through Qt's frames,
    // which would leave a paint, a grab or a modal loop half-done. The box
    // shows once the event is over; errors raised before it shows (a paint
    // that fails at every repaint) add no box of their own.
    static void Caught(const std::exception& error);

    // The message with the "." rule, the application title, the stop icon and
    // a single OK button, modal to the whole application.
    static void Show(const std::exception& error);
    // The whole message as the box shows it (before any shortening).
    static QString MessageOf(const std::exception& error);

    // Tests may look at the error box before it is shown; the default shows it
    // modally. The hook receives the box fully set up.
    static inline std::function<void(QWidget* box)> Shown;

private:
    static void ShowMessage(const QString& message);
    // A box for an error caught at an edge waits for its event to end.
    static inline bool BoxDue = false;
};

// Connects a signal to a handler through the dispatcher.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context, [handler](auto&&... args) {
        TErrorBox::Dispatch([&] { handler(args...); });
    });
}
