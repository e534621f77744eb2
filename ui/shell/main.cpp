// Pelnix: the engine starts first, then the application and its frame with the
// calculator inside; the engine is shut down once the message loop has ended.
// --help and --version answer before any of that. A list file named on the
// command line is opened once the frame is up.
#include "Engine.h"
#include "common/ErrorBox.h"
#include "shell/CommandLine.h"
#include "shell/ListFileSession.h"
#include "shell/MainWindow.h"
#include "shell/PelnixApplication.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;
    pelnix::TEngineSession engine;
    TPelnixApplication application(argc, argv);
    TMainWnd MainWnd;
    MainWnd.show();
    if (const QString file = ListFileArgument(application.arguments()); !file.isEmpty())
        TErrorBox::Dispatch([&] { MainWnd.ListFiles->OpenFile(file); });
    return application.exec();
}
