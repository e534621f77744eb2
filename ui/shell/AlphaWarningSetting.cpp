#include "AlphaWarningSetting.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <cstdint>
#include <limits>
#include <optional>

#include "Engine.h"
#include "shell/SettingsStore.h"

namespace {

// A value is held as a 32-bit number when it reads as one in either sign
// convention (a stored 0xFFFFFFFF is as good a non-zero number as -1).
std::optional<std::int64_t> AsInteger32(const QVariant& value) {
    bool ok = false;
    qlonglong number = 0;
    switch (value.typeId()) {
    case QMetaType::QString: number = value.toString().toLongLong(&ok, 10); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: number = value.toLongLong(&ok); break;
    default: break;
    }
    if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return number;
}

// How many bytes a value that is not a number takes, to tell a mistyped value
// that fits into a number's four bytes from one that is too long to read.
qsizetype DataSize(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString().toUtf8().size();
    case QMetaType::QByteArray: return value.toByteArray().size();
    case QMetaType::QStringList: return value.toStringList().join(u',').toUtf8().size();
    default: return std::numeric_limits<qsizetype>::max();
    }
}

[[noreturn]] void Fail(const char* message) {
    throw pelnix::ERegistryException(pelnix::FormatMessage(message, DisplayAlphaWarningName));
}

class TSettingsKey {
public:
    TSettingsKey()
        : settings(SettingsFormat(), QSettings::UserScope,
                   QCoreApplication::organizationName(), QCoreApplication::applicationName()) {
        // The file is replaced through a new file and a rename where the
        // folder allows it; a writable file in a read-only folder is written
        // in place, so that the choice is still kept.
        settings.setAtomicSyncRequired(false);
    }

    bool Exists() const { return SettingsKeyExists(settings); }

    void WriteBool(bool value) {
        settings.setValue(DisplayAlphaWarningName, value ? 1 : 0);
        settings.sync();
        if (settings.status() != QSettings::NoError) Fail(pelnix::msg::RegistrySetFailed);
    }

    std::int64_t ReadInteger() const {
        if (settings.status() != QSettings::NoError || !settings.contains(DisplayAlphaWarningName))
            Fail(pelnix::msg::RegistryGetFailed);
        const QVariant value = settings.value(DisplayAlphaWarningName);
        if (const auto number = AsInteger32(value)) return *number;
        Fail(DataSize(value) <= 4 ? pelnix::msg::RegistryInvalidType
                                  : pelnix::msg::RegistryGetFailed);
    }

private:
    QSettings settings;
};

}  // namespace

bool AlphaWarningDue() {
    TSettingsKey key;
    if (!key.Exists()) {
        key.WriteBool(true);
        return true;
    }
    return key.ReadInteger() != 0;
}

void StoreDisplayAlphaWarning(bool display) {
    TSettingsKey key;
    key.WriteBool(display);
}
