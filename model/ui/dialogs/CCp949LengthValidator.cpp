#include "model/ui/dialogs/CCp949LengthValidator.h"

#include "platform/text/CodePage.h"

#include <QLineEdit>

namespace {
std::size_t BytesOf(const QString& text)
{
    return Cp949Length(text.toStdString());
}
} // namespace

CCp949LengthValidator::CCp949LengthValidator(std::size_t maxBytes, QLineEdit* edit)
    : QValidator(edit), m_nMaxBytes(maxBytes), m_nCurrentBytes(edit ? BytesOf(edit->text()) : 0)
{
    if (edit)
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_nCurrentBytes = BytesOf(text); });
}

QValidator::State CCp949LengthValidator::validate(QString& input, int&) const
{
    const std::size_t length = BytesOf(input);
    if (length <= m_nMaxBytes)
        return Acceptable;
    // A change that does not make an over-long text longer is let through, so a long name put in by
    // the program can be shortened.
    return length <= m_nCurrentBytes ? Intermediate : Invalid;
}
