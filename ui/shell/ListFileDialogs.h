// The file dialogs of the File menu's list items, behind a small interface
// that the tests replace.
#pragma once

#include <QString>

class QWidget;

// The extension of list files, without its dot.
inline const QString ListFileSuffix = QStringLiteral("pelnix");

class TListFileDialogs {
public:
    virtual ~TListFileDialogs() = default;
    // The file to open, or an empty text when the user cancelled.
    virtual QString OpenFileName(QWidget* parent) = 0;
    // The file to save to, starting at suggested; empty when cancelled.
    virtual QString SaveFileName(QWidget* parent, const QString& suggested) = 0;
};

// The platform's own dialogs, in the system's language.
class TPlatformListFileDialogs : public TListFileDialogs {
public:
    QString OpenFileName(QWidget* parent) override;
    QString SaveFileName(QWidget* parent, const QString& suggested) override;
};
