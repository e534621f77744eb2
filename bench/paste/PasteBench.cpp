// Pasting a large text into the calculator's expression box, offscreen: the
// processor time from the paste until the box has been drawn, for a run of
// digits (no break opportunity, so it wraps anywhere) and for an expression
// with blanks (word wrap), and then for one key typed at the end of the pasted
// text. The sizes take turns within each repetition, so a
// slow spell of the machine weighs on all of them alike. Prints one line per
// shape and size:
//   shape <TAB> bytes <TAB> median milliseconds
// where the shape of a typed key is "key after " and the shape pasted.
// PELNIX_PASTE_SIZES (byte counts between blanks) replaces the sizes of the
// report, for a growth curve.
// Then Calculate of a run of a million digits, which fails with a message that
// quotes the whole run: the wall-clock time from the click until the error box
// has been drawn, and, once, the time a box that lays out the whole message
// would take to be drawn (what the error box did before it shortened long
// messages):
//   error box <TAB> 1000000 <TAB> median milliseconds
//   whole-message box <TAB> 1000000 <TAB> milliseconds
#include <QClipboard>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

#include "Engine.h"
#include "calc/CalcWindow.h"
#include "common/ErrorBox.h"
#include "shell/PelnixApplication.h"

namespace {

double ProcessMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

QString Repeated(const char* piece, qsizetype length) {
    QString text;
    text.reserve(length);
    const QString part = QString::fromLatin1(piece);
    while (text.size() < length) text += part;
    text.truncate(length);
    return text;
}

double PasteMilliseconds(TCalc& calc, const QString& text) {
    calc.Expr->clear();
    QCoreApplication::processEvents();
    QGuiApplication::clipboard()->setText(text);
    const double start = ProcessMilliseconds();
    calc.Expr->paste();
    calc.Expr->viewport()->repaint();
    QCoreApplication::processEvents();
    return ProcessMilliseconds() - start;
}

double KeyMilliseconds(TCalc& calc) {
    const double start = ProcessMilliseconds();
    QTest::keyClick(calc.Expr, Qt::Key_1);
    calc.Expr->viewport()->repaint();
    QCoreApplication::processEvents();
    return ProcessMilliseconds() - start;
}

using WallClock = std::chrono::steady_clock;

double MillisecondsSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

// Shows the box, draws it and closes it again.
void ShowOnce(QWidget* box) {
    box->show();
    box->repaint();
    QCoreApplication::processEvents();
    box->close();
}

// From the click on Calculate until the error box has been drawn; the
// calculation runs on a worker thread, so this is wall-clock time.
double ErrorBoxMilliseconds(TCalc& calc, const QString& digits) {
    calc.Expr->setPlainText(digits);
    QCoreApplication::processEvents();
    std::optional<double> shownAfter;
    const WallClock::time_point start = WallClock::now();
    TErrorBox::Shown = [&](QWidget* box) {
        ShowOnce(box);
        shownAfter = MillisecondsSince(start);
    };
    QTest::mouseClick(calc.bCalc, Qt::LeftButton);
    while (!shownAfter) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    TErrorBox::Shown = nullptr;
    return *shownAfter;
}

// A message box handed the whole message, drawn once.
double WholeMessageBoxMilliseconds(const QString& digits) {
    const QString message =
        QString::fromStdString(pelnix::ErrorBoxText(pelnix::FormatMessage(pelnix::msg::NotAFloat, digits.toStdString())));
    const WallClock::time_point start = WallClock::now();
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, message, QMessageBox::Ok);
    ShowOnce(&box);
    return MillisecondsSince(start);
}

std::vector<qsizetype> Sizes() {
    const QByteArray asked = qgetenv("PELNIX_PASTE_SIZES");
    if (asked.isEmpty()) return {100'000, 1'000'000};
    std::vector<qsizetype> sizes;
    for (const QByteArray& size : asked.split(' '))
        if (size.toLongLong() > 0) sizes.push_back(size.toLongLong());
    return sizes;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    TPelnixApplication application(argc, argv);
    TCalc calc;
    calc.resize(900, 600);
    calc.show();
    if (!QTest::qWaitForWindowExposed(&calc)) return 1;

    const struct {
        const char* shape;
        const char* piece;
    } shapes[] = {{"digits", "1234567890"}, {"blanks", "12 + 3 * 4 - "}};
    const std::vector<qsizetype> sizes = Sizes();
    for (const auto& shape : shapes) {
        std::vector<QString> texts;
        for (qsizetype bytes : sizes) texts.push_back(Repeated(shape.piece, bytes));
        std::vector<std::vector<double>> pasteTimes(sizes.size()), keyTimes(sizes.size());
        for (int i = 0; i < repetitions; ++i) {
            for (std::size_t size = 0; size < sizes.size(); ++size) {
                pasteTimes[size].push_back(PasteMilliseconds(calc, texts[size]));
                keyTimes[size].push_back(KeyMilliseconds(calc));
                if (calc.Expr->toPlainText() != texts[size] + u'1') {
                    std::fprintf(stderr, "paste: the box does not hold the pasted and typed text\n");
                    return 1;
                }
            }
        }
        for (std::size_t size = 0; size < sizes.size(); ++size)
            std::printf("%s\t%lld\t%.1f\n", shape.shape, static_cast<long long>(sizes[size]),
                        Median(pasteTimes[size]));
        for (std::size_t size = 0; size < sizes.size(); ++size)
            std::printf("key after %s\t%lld\t%.1f\n", shape.shape,
                        static_cast<long long>(sizes[size]), Median(keyTimes[size]));
        std::fflush(stdout);
    }

    const QString digits = Repeated("1", 1'000'000);
    std::vector<double> errorBoxTimes;
    for (int i = 0; i < repetitions; ++i) errorBoxTimes.push_back(ErrorBoxMilliseconds(calc, digits));
    std::printf("error box\t%lld\t%.1f\n", static_cast<long long>(digits.size()), Median(errorBoxTimes));
    if (!qEnvironmentVariableIsSet("PELNIX_PASTE_NO_WHOLE_BOX"))
        std::printf("whole-message box\t%lld\t%.1f\n", static_cast<long long>(digits.size()),
                    WholeMessageBoxMilliseconds(digits));
    return 0;
}
