// Qt's own texts follow the system language through Qt's translations.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <gtest/gtest.h>

#include "shell/QtTranslations.h"

namespace {

// Reads the OK button's text from a message box built on the spot and never shown. Each test
// installs the translations for one locale first, because the box takes its text from whatever
// translators the application holds at that moment.
QString OkButtonText() {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("t"), QStringLiteral("m"), QMessageBox::Ok);
    return box.button(QMessageBox::Ok)->text();
}

TEST(QtTranslations, OnAChineseSystemTheErrorBoxButtonReadsOk) {
    QTranslator* translator =
        InstallQtTranslations(QCoreApplication::instance(), QLocale(QLocale::Chinese, QLocale::China));
    ASSERT_NE(translator, nullptr) << "Qt's Chinese translations are not installed";
    EXPECT_EQ(OkButtonText(), QStringLiteral("确定"));
    // The application object outlives this test, so a translator left installed would carry
    // Chinese texts into tests run later in the same process.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

TEST(QtTranslations, AnEnglishSystemKeepsQtsEnglishTexts) {
    QTranslator* translator =
        InstallQtTranslations(QCoreApplication::instance(), QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(OkButtonText(), QStringLiteral("OK"));
    // A null translator is accepted here, since Qt's source texts are already English.
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

}  // namespace
