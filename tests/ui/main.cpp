// Runs the window tests inside the application object, offscreen, with the
// settings kept in a temporary folder so the user's own are never touched.
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Registries.h"
#include "shell/PelnixApplication.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    pelnix::TEngineSession engine;
    TPelnixApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
