// Pelnix: the engine starts first, then the application and its frame with the
// calculator inside; the engine is shut down once the message loop has ended.
// --help and --version answer before any of that.
#include "Engine.h"
#include "shell/CommandLine.h"
#include "shell/MainWindow.h"
#include "shell/PelnixApplication.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;
    pelnix::TEngineSession engine;
    TPelnixApplication application(argc, argv);
    TMainWnd MainWnd;
    MainWnd.show();
    return application.exec();
}
