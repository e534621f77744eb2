// The settings of the first-release warning, in the store the window tests
// run with (SettingsStoreAccess.h): removed before and after each test, and
// written raw, as a user or another program could leave them.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <gtest/gtest.h>
#include <optional>

#include "Engine.h"
#include "SettingsStoreAccess.h"
#include "shell/AlphaWarningSetting.h"

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { Remove(); }
    void TearDown() override { Remove(); }

    // The INI file and its folder, where the store is a file.
    static QString Path() {
        return QSettings(QSettings::IniFormat, QSettings::UserScope,
                         QCoreApplication::organizationName(), QCoreApplication::applicationName())
            .fileName();
    }
    static QString Folder() { return QFileInfo(Path()).absolutePath(); }

    static void Remove() { test_settings::Remove(); }
    static void WriteRaw(const QByteArray& contents) { test_settings::WriteRaw(contents); }
    static void WriteValue(const QByteArray& text) {
        WriteRaw("[General]\n" + QByteArray(DisplayAlphaWarningName) + '=' + text + '\n');
    }

    // Makes the store refuse writes, so nothing can be written. False where
    // that cannot be done (Wine's registry keys take any write).
    static bool BlockFolder() { return test_settings::Block(); }

    // The value's text as stored; none when the store or the value is missing.
    static std::optional<QByteArray> StoredValue() {
        return test_settings::StoredValue(DisplayAlphaWarningName);
    }

    static std::string Message(const char* pattern) {
        return pelnix::FormatMessage(pattern, DisplayAlphaWarningName);
    }
};
