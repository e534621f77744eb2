#include "SettingsStoreAccess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace test_settings {

namespace {

std::unique_ptr<QTemporaryDir> folder;

QString Path() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope,
                     QCoreApplication::organizationName(), QCoreApplication::applicationName())
        .fileName();
}

QString Folder() { return QFileInfo(Path()).absolutePath(); }

}  // namespace

TPlace::TPlace() {
    folder = std::make_unique<QTemporaryDir>();
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder->path());
}

TPlace::~TPlace() { folder.reset(); }

void Remove() {
    QDir(Folder()).removeRecursively();
    QFile::remove(Folder());
}

void WriteRaw(const QByteArray& contents) {
    QDir().mkpath(Folder());
    QFile file(Path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(contents);
    file.flush();
    // Settings reread a file only when its size or time has changed; a new
    // time for every write keeps quick successive writes apart.
    static int writes = 0;
    file.setFileTime(QDateTime::currentDateTime().addSecs(++writes), QFileDevice::FileModificationTime);
}

std::optional<QByteArray> StoredValue(const char* name) {
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray prefix = QByteArray(name) + '=';
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed();
    return std::nullopt;
}

// A file where the settings folder belongs, so nothing can be written.
bool Block() {
    Remove();
    QFile blocker(Folder());
    return blocker.open(QIODevice::WriteOnly);
}

bool IsAFile() { return true; }

}  // namespace test_settings
