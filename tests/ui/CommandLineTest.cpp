// pelnix --help and --version: answered on the terminal without a display,
// where opening the window would fail.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Starts the built program as a child process for each option and checks its exit code and what it
// wrote. RunPelnix removes the display settings from a copy of the environment, so the test's own
// process keeps them, and returns the results in a TRun, where a status of -1 marks a crash.
struct TRun {
    QString Output;
    QString Errors;
    int ExitStatus = -1;
};

// The built program with no window system to reach.
TRun RunPelnix(const QStringList& arguments, const QString& outputFile = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, because it could name a platform plugin that needs no display and
    // so hide an attempt to open a window.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    // With a file given, the output goes there and Output stays empty; only Errors and ExitStatus
    // tell about the run.
    if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(PELNIX_PATH), arguments);
    if (!process.waitForFinished(30000)) process.kill();
    return {QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError()),
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1};
}

TEST(CommandLine, HelpListsTheOptions) {
    for (const char* option : {"--help", "-h"}) {
        const TRun run = RunPelnix({QString::fromLatin1(option)});
        EXPECT_EQ(run.ExitStatus, 0) << option << run.Errors.toStdString();
        EXPECT_TRUE(run.Output.startsWith(QStringLiteral("Usage: "))) << run.Output.toStdString();
        EXPECT_TRUE(run.Output.contains(QStringLiteral("--version"))) << option;
        EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
    }
}

// The whole output is compared, so any extra line fails; PELNIX_VERSION must be a string literal
// to join its neighbours.
TEST(CommandLine, VersionNamesTheProgram) {
    for (const char* option : {"--version", "-V"}) {
        const TRun run = RunPelnix({QString::fromLatin1(option)});
        EXPECT_EQ(run.ExitStatus, 0) << option << run.Errors.toStdString();
        // Lines end in CR LF on Windows.
        EXPECT_EQ(QString(run.Output).remove(u'\r'), QStringLiteral("pelnix " PELNIX_VERSION "\n"));
    }
}

// Version comes first on the command line, so the order of the arguments does not decide.
TEST(CommandLine, HelpFirstWhenBothAreAsked) {
    EXPECT_TRUE(RunPelnix({"--version", "--help"}).Output.startsWith(QStringLiteral("Usage: ")));
}

TEST(CommandLine, AFailedWriteIsReportedAsAFailure) {
    for (const char* option : {"--help", "--version"}) {
        // On Linux /dev/full can be opened, but each write to it fails as on a full disk.
        const TRun run = RunPelnix({QString::fromLatin1(option)}, QStringLiteral("/dev/full"));
        EXPECT_EQ(run.ExitStatus, 1) << option;
        EXPECT_TRUE(run.Errors.startsWith(QStringLiteral("pelnix: write error: ")))
            << run.Errors.toStdString();
    }
}

}  // namespace
