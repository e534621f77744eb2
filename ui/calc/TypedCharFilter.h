// A key filter for a text box: it sees each typed character before the box
// does and discards the ones it refuses. It looks at the typed text of key and
// input-method events only, so pasted text still gets in.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

class TTypedCharFilter : public QObject {
    Q_OBJECT

public:
    // passes decides each character; a refused one is dropped.
    TTypedCharFilter(QLineEdit* box, std::function<bool(QChar)> passes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The characters of typed that pass, in order.
    QString Passing(const QString& typed) const;

    QLineEdit* Box;
    std::function<bool(QChar)> Passes;
};
