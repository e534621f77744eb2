// The settings file of the first-release warning, in the temporary settings
// folder the window tests run with: removed before and after each test, and
// written raw, as a user or another program could leave it.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <gtest/gtest.h>
#include <optional>

#include "Errors.h"
#include "shell/AlphaWarningSetting.h"

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { Remove(); }
    void TearDown() override { Remove(); }

    static QString Path() {
        return QSettings(QSettings::IniFormat, QSettings::UserScope,
                         QCoreApplication::organizationName(), QCoreApplication::applicationName())
            .fileName();
    }
    static QString Folder() { return QFileInfo(Path()).absolutePath(); }

    static void Remove() {
        QDir(Folder()).removeRecursively();
        QFile::remove(Folder());
    }

    static void WriteRaw(const QByteArray& contents) {
        QDir().mkpath(Folder());
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        file.flush();
        // Settings reread a file only when its size or time has changed; a
        // new time for every write keeps quick successive writes apart.
        static int writes = 0;
        file.setFileTime(QDateTime::currentDateTime().addSecs(++writes),
                         QFileDevice::FileModificationTime);
    }

    static void WriteValue(const QByteArray& text) {
        WriteRaw("[General]\n" + QByteArray(DisplayAlphaWarningName) + '=' + text + '\n');
    }

    // A file where the settings folder belongs, so nothing can be written.
    static void BlockFolder() {
        Remove();
        QFile blocker(Folder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }

    // The value's text as the file holds it; none when the file or the value is missing.
    static std::optional<QByteArray> StoredValue() {
        QFile file(Path());
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray prefix = QByteArray(DisplayAlphaWarningName) + '=';
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed();
        return std::nullopt;
    }

    static std::string Message(const char* pattern) {
        return pelnix::FormatMessage(pattern, DisplayAlphaWarningName);
    }
};
