#include "PelnixApplication.h"

#include <QIcon>
#include <QLocale>

#include "common/AcceleratorKeys.h"
#include "common/FontSubstitutes.h"
#include "shell/FocusAfterActivation.h"
#include "shell/LongLineHeap.h"
#include "shell/PopupFocusFilter.h"
#include "shell/QtTranslations.h"
#include "shell/SteadyIconsStyle.h"

namespace {

// The bitmaps are drawn for each size; an SVG icon would load a plugin at start.
QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/pelnix-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

// Resources of a static library are registered by hand, outside any namespace.
static void InitResources() { Q_INIT_RESOURCE(pelnix); }

TPelnixApplication::TPelnixApplication(int& argc, char** argv) : QApplication(argc, argv) {
    KeepLongLineLayoutsInTheHeap();
    setApplicationName(QStringLiteral("Pelnix"));
    setOrganizationName(QStringLiteral("Korvane"));
    // Matches the installed .desktop file, so desktops show its icon and name.
    setDesktopFileName(QStringLiteral(PELNIX_APP_ID));
    InitResources();
    setStyle(new TSteadyIconsStyle);
    setWindowIcon(ProgramIcon());
    InstallFontSubstitutes();
    TAcceleratorKeys::Install(this);
    // Before the pop-up filter, which sees the events first and keeps a
    // menu's focus changes from both.
    TFocusAfterActivation::Install(this);
    TPopupFocusFilter::Install(this);
    InstallQtTranslations(this, QLocale::system());
}
