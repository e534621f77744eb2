// Pelnix: the engine starts first, then the application and its frame with the
// calculator inside; the engine is shut down once the message loop has ended.
#include "Registries.h"
#include "shell/MainWindow.h"
#include "shell/PelnixApplication.h"

int main(int argc, char** argv) {
    pelnix::TEngineSession engine;
    TPelnixApplication application(argc, argv);
    TMainWnd MainWnd;
    MainWnd.show();
    return application.exec();
}
