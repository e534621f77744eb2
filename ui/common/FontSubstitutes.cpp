#include "common/FontSubstitutes.h"

#include <QFile>
#include <QFontDatabase>

namespace {

// Wine's Tahoma is metric-compatible with the Windows face, but fontconfig
// does not list it, so it is registered with the application when no Tahoma
// is installed. Only the regular face: Wine's bold face is bold in its small
// bitmaps alone, its outlines, which antialiased text is drawn from, have the
// regular weight. Without it, bold Tahoma is the regular face made bold, at
// every size.
const QString WineTahomaFile = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

void RegisterWineTahoma() {
    if (QFontDatabase::hasFamily(TahomaFamily)) return;
    if (QFile::exists(WineTahomaFile)) QFontDatabase::addApplicationFont(WineTahomaFile);
}

}  // namespace

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(SongFamily, {QStringLiteral("AR PL UMing CN"),
                                            QStringLiteral("AR PL UMing TW"),
                                            QStringLiteral("Noto Serif CJK SC"),
                                            QStringLiteral("Noto Sans CJK SC")});
    QFont::insertSubstitutions(CourierNewFamily, {QStringLiteral("Liberation Mono"),
                                                  QStringLiteral("DejaVu Sans Mono")});
    RegisterWineTahoma();
    QFont::insertSubstitutions(TahomaFamily, {QStringLiteral("DejaVu Sans"),
                                              QStringLiteral("Liberation Sans")});
}

// Windows draws 宋体 at the windows' small sizes from the face's own bitmaps:
// black strokes one pixel wide (the face itself turns smoothing off there).
// The Song faces standing in for it where it is missing (on Linux, and under
// Wine on Windows' own font engine) are drawn so only when asked not to
// antialias (AR PL UMing carries such bitmaps, Latin letters included);
// antialiased, their thin outlines come out pale grey. 宋体 itself draws the
// same either way.
QFont SongFont(int pixelSize) {
    QFont font = FontOfPixelSize(SongFamily, pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}
