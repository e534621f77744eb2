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
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "Registries.h"
#include "calc/CalcWindow.h"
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
    pelnix::TEngineSession engine;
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
    return 0;
}
