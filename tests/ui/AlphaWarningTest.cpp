// The first-release check and the warning dialog's choice, against the
// settings file.
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "DialogScript.h"
#include "Engine.h"
#include "SettingsFile.h"
#include "UnprivilegedFileAccess.h"
#include "controls/UrlLabel.h"
#include "shell/AlphaWarning.h"
#include "shell/AlphaWarningSetting.h"
#include "shell/Contact.h"

namespace {

using AlphaWarningSetting = SettingsFileTest;

// The message of the ERegistryException the check raises, or "" when it passes.
std::string CheckFailure() {
    // Only ERegistryException is turned into a message; an exception of another type passes
    // through and fails the calling test.
    try {
        AlphaWarningDue();
    } catch (const pelnix::ERegistryException& error) {
        return error.Message;
    }
    return {};
}

TEST_F(AlphaWarningSetting, FirstStartWritesOneAndShowsTheWarning) {
    // Nothing is stored beforehand, so this call has to write the 1 that the next line finds.
    EXPECT_TRUE(AlphaWarningDue());
    EXPECT_EQ(StoredValue(), QByteArray("1"));
    // The next start reads the 1 back.
    EXPECT_TRUE(AlphaWarningDue());
}

TEST_F(AlphaWarningSetting, AnyNonZeroNumberShowsTheWarning) {
    // The accepted numbers run from the smallest signed 32-bit value, -2147483648, to the largest
    // unsigned one, 4294967295. The number decides, not its spelling: "00" and "+0" both count as
    // zero and give false.
    const struct {
        const char* stored;
        bool due;
    } cases[] = {
        {"1", true},           {"0", false},           {"7", true},
        {"-1", true},          {"2147483647", true},   {"-2147483648", true},
        {"4294967295", true},  {"00", false},          {"+0", false},
    };
    for (const auto& c : cases) {
        WriteValue(c.stored);
        EXPECT_EQ(AlphaWarningDue(), c.due) << c.stored;
        EXPECT_EQ(StoredValue(), QByteArray(c.stored)) << "the check only reads";
    }
}

TEST_F(AlphaWarningSetting, AValueThatIsNotANumberFailsAndIsLeftAsItIs) {
    // Which message is expected depends on length: up to four bytes that are no number give
    // RegistryInvalidType, longer ones RegistryGetFailed. So "abcd" and "abcde" fall on different
    // sides, and 4294967296, one past the 32-bit range, fails like a long text. For @ByteArray the
    // bytes inside the brackets count: "ab" is two, "12345" is five.
    const struct {
        const char* stored;
        const char* message;
    } cases[] = {
        {"abc", pelnix::msg::RegistryInvalidType},
        {"abcd", pelnix::msg::RegistryInvalidType},
        {"", pelnix::msg::RegistryInvalidType},
        {"1.5", pelnix::msg::RegistryInvalidType},
        {"abcde", pelnix::msg::RegistryGetFailed},
        {"4294967296", pelnix::msg::RegistryGetFailed},
        {"\xe8\xad\xa6\xe5\x91\x8a", pelnix::msg::RegistryGetFailed},  // 警告: six bytes
        {"@ByteArray(ab)", pelnix::msg::RegistryInvalidType},
        {"@ByteArray(12345)", pelnix::msg::RegistryGetFailed},
    };
    for (const auto& c : cases) {
        WriteValue(c.stored);
        EXPECT_EQ(CheckFailure(), Message(c.message)) << c.stored;
        EXPECT_EQ(StoredValue(), QByteArray(c.stored)) << "never repaired";
    }
}

TEST_F(AlphaWarningSetting, AMissingValueInAnExistingFileFails) {
    // A file that exists without the value is not treated as a first start: the check raises
    // instead of writing a 1, whether the file is empty or holds only another key.
    for (const QByteArray& contents : {QByteArray(), QByteArray("[General]\nOther=1\n")}) {
        WriteRaw(contents);
        EXPECT_EQ(CheckFailure(), Message(pelnix::msg::RegistryGetFailed)) << contents.data();
        // nullopt means that no value is there, which differs from a stored empty text.
        EXPECT_EQ(StoredValue(), std::nullopt);
    }
}

TEST_F(AlphaWarningSetting, AFailedWriteFails) {
    if (!BlockFolder()) GTEST_SKIP() << "the settings store cannot be made read-only here";
    // No value is stored yet, so the check tries to write its 1, and the failure is reported as a
    // failed set, not a failed get.
    EXPECT_EQ(CheckFailure(), Message(pelnix::msg::RegistrySetFailed));
    EXPECT_THROW(StoreDisplayAlphaWarning(false), pelnix::ERegistryException);
}

// The settings file stays writable while its folder does not take new files,
// so the usual replace through a new file and a rename cannot work.
class ReadOnlySettingsFolder : public SettingsFileTest {
protected:
    void SetUp() override {
        if (!test_settings::IsAFile()) GTEST_SKIP() << "the registry has no file or folder";
        SettingsFileTest::SetUp();
        // The file has to exist before the folder loses its write permission below, since it could
        // not be created afterwards.
        WriteValue("1");
        constexpr auto readAndPass = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        constexpr auto readAndWrite = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        // The temporary settings folder is the tests' own: anyone may pass through it.
        ASSERT_TRUE(QFile::setPermissions(QFileInfo(Folder()).absolutePath(),
                                          readAndPass | QFile::WriteOwner));
        // Owner, group and others all get the same rights, so the outcome does not hang on which
        // of them the process counts as.
        ASSERT_TRUE(QFile::setPermissions(Path(), readAndWrite));
        ASSERT_TRUE(QFile::setPermissions(Folder(), readAndPass));
    }
    void TearDown() override {
        // Without write permission on a folder its files cannot be removed, so the owner gets it
        // back before the base class tears down.
        QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SettingsFileTest::TearDown();
    }

    static bool FileWritableFolderNot() {
        QFile probe(Folder() + QStringLiteral("/probe"));
        // Permission bits do not bind every process, so the folder is tested by really creating a
        // file; if that works, the set-up proves nothing and the test is skipped.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            return false;
        }
        QFile settings(Path());
        // ReadWrite does not truncate, so the stored 1 survives this probe.
        return settings.open(QIODevice::ReadWrite);
    }
};

TEST_F(ReadOnlySettingsFolder, TheChoiceIsWrittenInPlace) {
    {
        // Lives only to the end of this block, so the stored text is read below after it has been
        // destroyed.
        TUnprivilegedFileAccess access;
        if (!FileWritableFolderNot()) GTEST_SKIP() << "file permissions cannot be made to bind";
        EXPECT_NO_THROW(StoreDisplayAlphaWarning(false));
        EXPECT_FALSE(AlphaWarningDue());
    }
    EXPECT_EQ(StoredValue(), QByteArray("0"));
}

// The dialog, shown the way the frame shows it at the first start.
class AlphaWarningDialog : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        // Leaves a 1 in the store, which the tests below start from.
        ASSERT_TRUE(AlphaWarningDue());
        warning.show();
        warning.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&warning));
    }
    // Constructed with the fixture, so before SetUp makes the first check.
    TAlphaWarn warning;
};

TEST_F(AlphaWarningDialog, OkStoresTheCheckBox) {
    // The stored number is the opposite of the check box: unchecked gives 1, checked gives 0. The
    // 1 is already there from SetUp, so the second round is the one that shows a change.
    for (const auto& [dontShowAgain, stored] : {std::pair{false, "1"}, std::pair{true, "0"}}) {
        // The first round's click hid the dialog, so each round shows it again.
        warning.show();
        warning.cDontShowAgain->setChecked(dontShowAgain);
        QTest::mouseClick(warning.bOk, Qt::LeftButton);
        EXPECT_EQ(StoredValue(), QByteArray(stored)) << dontShowAgain;
        EXPECT_FALSE(warning.isVisible());
        EXPECT_EQ(warning.result(), QDialog::Accepted);
    }
}

TEST_F(AlphaWarningDialog, ClosingByTheTitleBarOrEscWritesNothing) {
    // Checked first, so that a wrongly stored choice would turn the 1 into a 0 and be noticed.
    warning.cDontShowAgain->setChecked(true);
    QTest::keyClick(&warning, Qt::Key_Escape);
    EXPECT_TRUE(warning.isVisible()) << "no cancel button, so Esc does nothing";
    warning.close();
    EXPECT_FALSE(warning.isVisible());
    EXPECT_EQ(StoredValue(), QByteArray("1"));
}

TEST_F(AlphaWarningDialog, KeyboardTogglesTheCheckBoxAndEnterPressesOk) {
    EXPECT_TRUE(warning.cDontShowAgain->hasFocus()) << "first in the tab order";
    QTest::keyClick(&warning, Qt::Key_D, Qt::AltModifier);
    // An accelerator clicks the way a mouse would, after a short press.
    EXPECT_TRUE(QTest::qWaitFor([&] { return warning.cDontShowAgain->isChecked(); }));
    // The key goes to the check box, not to the button, yet the dialog closes and stores the 0.
    QTest::keyClick(warning.cDontShowAgain, Qt::Key_Return);
    EXPECT_FALSE(warning.isVisible());
    EXPECT_EQ(StoredValue(), QByteArray("0"));
}

TEST_F(AlphaWarningDialog, AFailedWriteShowsTheErrorBoxAndStillCloses) {
    if (!BlockFolder()) GTEST_SKIP() << "the settings store cannot be made read-only here";
    QString shown;
    TDialogScript script;
    // The handler is set up before the click that brings up the box, and keeps its text for the
    // comparison below.
    script.Then<QMessageBox>([&](QMessageBox* box) { shown = box->text(); });
    QTest::mouseClick(warning.bOk, Qt::LeftButton);
    EXPECT_EQ(shown.toStdString(), Message(pelnix::msg::RegistrySetFailed));
    // Nothing pending means the box really came up and was handled.
    EXPECT_EQ(script.Pending(), 0u);
    // The failed write does not keep the dialog open.
    EXPECT_FALSE(warning.isVisible());
}

TEST_F(AlphaWarningDialog, ShowsTheContactAddressAsAMailLink) {
    EXPECT_EQ(warning.Email->text(), ContactAddress);
    EXPECT_EQ(warning.Email->URL, "mailto:" + ContactAddress);
}

}  // namespace
