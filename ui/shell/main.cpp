// Pelnix: the application and its frame with the calculator inside, which
// owns the engine it calculates with. --help and --version answer before any
// of that. A list file named on the
// command line is opened once the frame is up.
#include "common/ErrorBox.h"
#include "shell/CommandLine.h"
#include "shell/ListFileSession.h"
#include "shell/MainWindow.h"
#include "shell/PelnixApplication.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;
    TPelnixApplication application(argc, argv);
    TMainWnd MainWnd;
    MainWnd.show();
    if (const QString file = ListFileArgument(application.arguments()); !file.isEmpty())
        TErrorBox::Dispatch([&] { MainWnd.ListFiles->OpenFile(file); });
    return application.exec();
}
