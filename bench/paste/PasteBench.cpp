// Pasting a large text into the calculator's expression box, offscreen: the
// processor time from the paste until the box has been drawn, for a run of
// digits (no break opportunity, so it wraps anywhere) and for an expression
// with blanks (word wrap). Prints one line per shape and size:
//   shape <TAB> bytes <TAB> median milliseconds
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
    for (const auto& shape : shapes) {
        for (qsizetype bytes : {100'000, 1'000'000}) {
            const QString text = Repeated(shape.piece, bytes);
            std::vector<double> times;
            for (int i = 0; i < repetitions; ++i) times.push_back(PasteMilliseconds(calc, text));
            std::sort(times.begin(), times.end());
            if (calc.Expr->toPlainText() != text) {
                std::fprintf(stderr, "paste: the box does not hold the pasted text\n");
                return 1;
            }
            std::printf("%s\t%lld\t%.1f\n", shape.shape, static_cast<long long>(bytes),
                        times[times.size() / 2]);
            std::fflush(stdout);
        }
    }
    return 0;
}
