#include "common/FontSubstitutes.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace {

// Wine's Tahoma is metric-compatible with the Windows face, but fontconfig
// does not list it, so it is registered with the application when no Tahoma
// is installed.
const QStringList WineTahomaFiles = {
    QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
    QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"),
};

void RegisterWineTahoma() {
    if (QFontDatabase::hasFamily(TahomaFamily)) return;
    for (const QString& file : WineTahomaFiles)
        if (QFile::exists(file)) QFontDatabase::addApplicationFont(file);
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

QFont SongFont(int pixelSize) { return FontOfPixelSize(SongFamily, pixelSize); }
