/*
 * Answers --help and --version and finds the list file, both through the same Parse.
 * AnswerCommandLine works on the raw argv and gives an exit status, or nothing when the program
 * should go on to its window. ListFileArgument works on an argument list handed to it and takes
 * the first positional argument.
 */
#include "shell/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString Description = QStringLiteral(
    "Korvane Pelnix, a calculator of arithmetic expressions with variables and "
    "user-defined functions.");

// Exit status 0 only when the whole answer reached standard output.
int Answer(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    // Cleared so that an older error is not reported; if a failure leaves it at 0, EIO is named
    // instead.
    errno = 0;
    const bool written =
        std::fwrite(bytes.constData(), 1, bytes.size(), stdout) == std::size_t(bytes.size());
    // Output is buffered, so a full disk may show only at the flush, after fwrite has counted
    // every byte.
    if (written && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "pelnix: write error: %s\n", std::strerror(errno ? errno : EIO));
    return 1;
}

const QCommandLineOption HelpOption({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Show this help and exit."));
const QCommandLineOption VersionOption({QStringLiteral("V"), QStringLiteral("version")},
                                       QStringLiteral("Show the version and exit."));

// The parser of pelnix's own options, with the arguments parsed. Options
// unknown here are Qt's own, which the application object reads.
void Parse(QCommandLineParser& parser, const QStringList& arguments) {
    parser.setApplicationDescription(Description);
    parser.addOption(HelpOption);
    parser.addOption(VersionOption);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A list file (*.pelnix) to open: the variables and functions."),
                                 QStringLiteral("[file]"));
    // parse() neither prints nor exits on an unknown option, as process() would. Its result is
    // dropped because Qt's own options count as unknown here.
    parser.parse(arguments);
}

}  // namespace

QString ListFileArgument(const QStringList& arguments) {
    QCommandLineParser parser;
    Parse(parser, arguments);
    const QStringList files = parser.positionalArguments();
    return files.isEmpty() ? QString() : files.constFirst();
}

std::optional<int> AnswerCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    Parse(parser, arguments);
    // Help is asked for first, so it wins when both options are given.
    if (parser.isSet(HelpOption)) {
        // The usage line names the program as the application object knows it.
        QCoreApplication application(argc, argv);
        return Answer(parser.helpText());
    }
    if (parser.isSet(VersionOption)) return Answer(QStringLiteral("pelnix " PELNIX_VERSION "\n"));
    return std::nullopt;
}
