// Keeps a variable name box within the 24 characters a name may hold, counted
// as the Chinese code page counts them. Like the length limit of a native text
// box, it cuts what is typed or pasted to the room that is left and keeps the
// text already there.
#pragma once

#include <QValidator>

class TVarNameLimit : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;

private:
    // The text as last accepted, to tell what a change inserted.
    mutable QString Accepted;
};
