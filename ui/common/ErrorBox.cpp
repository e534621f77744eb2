/*
 * Shows errors in a modal message box. Dispatch runs a handler and shows at once what it throws,
 * while Caught queues the box on the application's event loop. Both end in ShowMessage, which
 * builds a TErrorMessageBox; that box lays out a shortened text with break opportunities but keeps
 * the whole message for copying.
 */
#include "common/ErrorBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "Engine.h"
#include "common/DialogText.h"
#include "common/MiddleShortening.h"

namespace {

constexpr QChar BreakOpportunity(0x200B);  // zero-width space

}  // namespace

TErrorMessageBox::TErrorMessageBox(const QString& message, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, ApplicationTitle, ShownText(message), QMessageBox::Ok, parent),
      message(message) {
    // Shown as plain text whatever it quotes.
    setTextFormat(Qt::PlainText);
    // Read once and whole, without the break opportunities of the shown text.
    MarkProseParagraphs(this);
    setAccessibleDescription(Shortened(this->message));
}

QString TErrorMessageBox::Shortened(const QString& message) {
    return ShortenedInTheMiddle(message, LongestShown);
}

QString TErrorMessageBox::ShownText(const QString& message) {
    const QString shortened = Shortened(message);
    QString shown;
    // Room for one extra character per full run, the most the loop can add.
    shown.reserve(shortened.size() + shortened.size() / LongestUnbrokenRun);
    qsizetype run = 0;
    for (qsizetype at = 0; at < shortened.size(); ++at) {
        const QChar c = shortened[at];
        shown += c;
        run = c.isSpace() ? 0 : run + 1;
        const bool insideCharacter = c.isHighSurrogate();
        // A break after a high surrogate would split the pair, so the run then goes on to 65 and
        // breaks after the low half. Nothing follows the last character: 64 digits get no break,
        // 65 get one after the 64th.
        if (run >= LongestUnbrokenRun && !insideCharacter && at + 1 < shortened.size()) {
            shown += BreakOpportunity;
            run = 0;
        }
    }
    return shown;
}

QString TErrorMessageBox::CopiedText() const {
    const QString line = QStringLiteral("---------------------------\n");
    QString buttons;
    for (const QAbstractButton* button : this->buttons()) buttons += button->text().remove(u'&') + "   ";
    return line + windowTitle() + u'\n' + line + message + u'\n' + line + buttons + u'\n' + line;
}

void TErrorMessageBox::keyPressEvent(QKeyEvent* event) try {
    // Handled before the base class, so that the clipboard gets the whole message and not the
    // shortened text on display.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(CopiedText());
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
} catch (const std::exception& error) {
    TErrorBox::Caught(error);
}

void TErrorBox::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        Show(error);
    }
}

QString TErrorBox::MessageOf(const std::exception& error) {
    return QString::fromStdString(pelnix::ErrorBoxText(error.what()));
}

void TErrorBox::Show(const std::exception& error) { ShowMessage(MessageOf(error)); }

void TErrorBox::Caught(const std::exception& error) {
    // The flag stays set while the box is open, so an error from a repaint behind it is dropped,
    // not queued.
    if (BoxDue) return;
    auto* application = QCoreApplication::instance();
    if (!application) return;
    BoxDue = true;
    // The message is copied out now, because the exception is gone by the time the queued call
    // runs.
    QMetaObject::invokeMethod(
        application,
        [message = MessageOf(error)] {
            ShowMessage(message);
            BoxDue = false;
        },
        Qt::QueuedConnection);
}

void TErrorBox::ShowMessage(const QString& message) {
    // Without the widgets' application there is no screen to show it on.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    TErrorMessageBox box(message, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    if (Shown)
        Shown(&box);
    else
        box.exec();
}
