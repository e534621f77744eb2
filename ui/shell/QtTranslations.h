// Qt's own texts (the buttons of message boxes, the text boxes' context menu,
// the calculator's system menu) in the language of the system, from Qt's
// installed translations. The program's own captions are Chinese already.
#pragma once

class QCoreApplication;
class QLocale;
class QTranslator;

// Installs the translation of Qt's texts for the locale; the translator, owned
// by the application, or null when none is installed for that language.
QTranslator* InstallQtTranslations(QCoreApplication* application, const QLocale& locale);
