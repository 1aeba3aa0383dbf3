#pragma once
// Keeps an edit control's text within a number of code page 949 bytes while the user types, as the
// edit controls of the original limited their text in bytes (a Hangul syllable takes two). A text
// put in by the program may be longer; the user can then shorten it but not lengthen it.
//
// Ownership: the validator is the edit's child and follows its text.
#include <QValidator>

#include <cstddef>

class QLineEdit;

class CCp949LengthValidator : public QValidator {
    Q_OBJECT
public:
    CCp949LengthValidator(std::size_t maxBytes, QLineEdit* edit);

    State validate(QString& input, int& pos) const override;

private:
    std::size_t m_nMaxBytes;
    // Bytes of the edit's text before the change being validated: the edit reports its new text only
    // after the validator has let it through.
    std::size_t m_nCurrentBytes = 0;
};
