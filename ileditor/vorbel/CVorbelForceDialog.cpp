/*
 * Lets the user type a value to force and returns it in two forms, as the fake PLC's counter and
 * as the bits of a monitor entry. The constructor makes one of three input boxes by type and
 * leaves the other two pointers null; the getters go by which one is set. The two spin box classes
 * read their text through VorbelForceTyped, the same reading that fills the reason label while the
 * user types. That label also acts as a lock: the force button does nothing while it holds text.
 */
#include "ileditor/vorbel/CVorbelForceDialog.h"

#include "ileditor/host/ILConstant.h"
#include "ileditor/vorbel/CFakePlc.h"
#include "ileditor/vorbel/VorbelLiterals.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// These codes are also bit positions in the type masks: REAL, 13, is asked for with 1 << 13, which
// is 8192.
constexpr std::uint32_t kForceBool = 0;
constexpr std::uint32_t kForceReal = 13;
constexpr std::uint32_t kForceLreal = 14;

// The value of a constant of the type typed into a box; nothing when the text is none.
std::optional<double> VorbelForceTyped(const QString& text, std::uint32_t type)
{
    const ILConstantReading constant = ReadILConstant(text.trimmed().toStdString(), 1u << type);
    if (!constant.IsTaken())
        return std::nullopt;
    // The reader gives a real as its bit pattern, a REAL's in the low 32 bits. The bits are copied
    // and not converted: 0x3FC00000 has to come out as 1.5, not as 1069547520.
    if (type == kForceReal) {
        float f = 0;
        const auto bits = static_cast<std::uint32_t>(constant.value);
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    if (type == kForceLreal) {
        double d = 0;
        std::memcpy(&d, &constant.value, sizeof d);
        return d;
    }
    // The codes 5 to 8 are taken as signed. Going through a signed 64-bit value keeps -1 as -1;
    // read as unsigned, the same bits would give 18446744073709551615.
    const bool isSigned = type >= 5 && type <= 8;
    return isSigned ? static_cast<double>(static_cast<std::int64_t>(constant.value))
                    : static_cast<double>(constant.value);
}

// A whole-number box that reads every constant form of its type.
class CVorbelForceIntegerBox : public QSpinBox {
public:
    CVorbelForceIntegerBox(std::uint32_t type, QWidget* parent) : QSpinBox(parent), m_type(type) {}

protected:
    QValidator::State validate(QString& text, int&) const override
    {
        const auto value = VorbelForceTyped(text, m_type);
        // Text that is not yet a value is Intermediate and never Invalid. Qt drops a keystroke
        // that makes the text Invalid, so a constant such as 16#FF could not be typed through its
        // unfinished stages.
        return value && *value >= minimum() && *value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }
    int valueFromText(const QString& text) const override
    {
        const auto value = VorbelForceTyped(text, m_type);
        // Unreadable text leaves the box at the value it already has.
        return value ? static_cast<int>(*value) : this->value();
    }

private:
    std::uint32_t m_type;
};

// A real box that reads every constant form of its type and shows the value as it is.
class CVorbelForceRealBox : public QDoubleSpinBox {
public:
    CVorbelForceRealBox(std::uint32_t type, QWidget* parent) : QDoubleSpinBox(parent), m_type(type)
    {
        // As many places as a double has, so that the value is never rounded to the box's places.
        setDecimals(DBL_MAX_10_EXP + DBL_DIG);
    }

protected:
    QValidator::State validate(QString& text, int&) const override
    {
        const auto value = VorbelForceTyped(text, m_type);
        return value && *value >= minimum() && *value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }
    double valueFromText(const QString& text) const override
    {
        return VorbelForceTyped(text, m_type).value_or(value());
    }
    QString textFromValue(double value) const override
    {
        // Nine significant digits tell any two floats apart and 17 any two doubles, so the text
        // reads back as the same value. The 'g' form drops trailing zeros: 1.5 is shown as 1.5
        // despite the many decimals the box allows.
        return QString::number(value, 'g', m_type == kForceReal ? 9 : 17);
    }

private:
    std::uint32_t m_type;
};

// The range a whole-number type can be forced to: its own, within the PLC's 32-bit counters.
std::pair<int, int> VorbelForceRange(std::uint32_t type)
{
    // The text is split at its two dots: "-32768..32767" gives -32768 and 32767. A type without
    // such a text gets the whole int range.
    const std::string range = ILConstantRangeText(static_cast<int>(type));
    const std::size_t dots = range.find("..");
    if (dots == std::string::npos)
        return {INT_MIN, INT_MAX};
    const long long low = std::stoll(range.substr(0, dots));
    // The upper end is read as a double because that of an unsigned 64-bit type,
    // 18446744073709551615, does not fit a long long and stoll would throw. It is then cut to
    // INT_MAX.
    const double high = std::stod(range.substr(dots + 2));
    return {static_cast<int>(std::max<long long>(low, INT_MIN)), static_cast<int>(std::min<double>(high, INT_MAX))};
}

} // namespace

CVorbelForceDialog::CVorbelForceDialog(const QString& name, std::uint32_t type, std::int32_t counter, bool forced,
                                       QWidget* parent)
    : QDialog(parent), m_type(type)
{
    setWindowTitle(QString::fromUtf8("값 강제 설정"));
    auto* form = new QFormLayout(this);
    form->addRow(QString::fromUtf8("변수:"), new QLabel(name, this));
    if (type == kForceBool) {
        m_pBool = new QComboBox(this);
        m_pBool->addItems({QStringLiteral("TRUE"), QStringLiteral("FALSE")});
        // The lowest bit of the counter is the BOOL: 7 shows TRUE (row 0) and 8 shows FALSE (row
        // 1).
        m_pBool->setCurrentIndex((counter & 1) != 0 ? 0 : 1);
        form->addRow(QString::fromUtf8("새 값:"), m_pBool);
    } else if (type == kForceReal || type == kForceLreal) {
        m_pReal = new CVorbelForceRealBox(type, this);
        // The value is taken when the text is done, never from a part of it typed so far (9999 of 99999).
        m_pReal->setKeyboardTracking(false);
        // The range comes before the value. A new box ends at 99.99 and would cut a larger value
        // down.
        m_pReal->setRange(type == kForceReal ? -FLT_MAX : -DBL_MAX, type == kForceReal ? FLT_MAX : DBL_MAX);
        // One step of the arrows is one count of the PLC's counter. GetCounter divides by the same
        // scale that the value is multiplied by here.
        m_pReal->setSingleStep(CFakePlc::RealScale(type));
        m_pReal->setValue(counter * CFakePlc::RealScale(type));
        form->addRow(QString::fromUtf8("새 값:"), m_pReal);
    } else {
        m_pInteger = new CVorbelForceIntegerBox(type, this);
        m_pInteger->setKeyboardTracking(false);
        const auto [lowest, highest] = VorbelForceRange(type);
        // Set before the value, since a new box reaches only from 0 to 99.
        m_pInteger->setRange(lowest, highest);
        m_pInteger->setValue(counter);
        form->addRow(QString::fromUtf8("새 값:"), m_pInteger);
    }
    // Why what is typed is no value of the type: said under the box, and nothing is forced meanwhile.
    m_pReason = new QLabel(this);
    m_pReason->setObjectName(QStringLiteral("forceReason"));
    form->addRow(m_pReason);
    // Stays null for a BOOL, whose combo box has no text to check.
    QAbstractSpinBox* box = m_pInteger ? static_cast<QAbstractSpinBox*>(m_pInteger) : m_pReal;
    if (QLineEdit* edit = box ? box->findChild<QLineEdit*>() : nullptr) {
        // textEdited fires at each key, while the box itself takes its value only when the text is
        // done. The reason is therefore on screen before the value could be used.
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            const ILConstantReading constant = ReadILConstant(text.trimmed().toStdString(), 1u << m_type);
            QString reason;
            // Three messages are possible: the reader's own refusal for a constant that does not
            // fit the type, a fixed text for something that is no constant, and one for a constant
            // the type has but the box does not. For a type reaching to 4294967295, 3000000000 is
            // the last kind, since the box ends at 2147483647.
            if (!constant.IsTaken())
                reason = QString::fromUtf8("'%1': %2")
                             .arg(text.trimmed(), constant.IsConstant() ? QString::fromStdString(constant.refusal)
                                                                        : QString::fromUtf8("값이 아닙니다."));
            else if (!VorbelForceTyped(text, m_type) ||
                     (m_pInteger && (*VorbelForceTyped(text, m_type) < m_pInteger->minimum() ||
                                     *VorbelForceTyped(text, m_type) > m_pInteger->maximum())))
                reason = QString::fromUtf8("'%1': 이 PLC가 가질 수 있는 범위를 벗어납니다.").arg(text.trimmed());
            m_pReason->setText(reason);
        });
    }
    form->addRow(new QLabel(forced ? QString::fromUtf8("지금 강제 설정되어 있습니다. 해제할 때까지 값이 유지됩니다.")
                                   : QString::fromUtf8("강제 설정한 값은 해제할 때까지 유지됩니다."),
                            this));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* force = buttons->addButton(QString::fromUtf8("강제 설정"), QDialogButtonBox::AcceptRole);
    m_pRelease = buttons->addButton(QString::fromUtf8("강제 해제"), QDialogButtonBox::DestructiveRole);
    m_pRelease->setEnabled(forced);
    buttons->addButton(QString::fromUtf8("취소"), QDialogButtonBox::RejectRole);
    force->setDefault(true);
    // The box's accepted signal is left unconnected, so this handler alone decides whether the
    // dialog closes. It has to set the choice before accept.
    connect(force, &QPushButton::clicked, this, [this] {
        if (!m_pReason->text().isEmpty())
            return; // what was typed is no value to force
        m_choice = Choice::force;
        accept();
    });
    // A release needs no value, so text that is refused in the box does not stop it.
    connect(m_pRelease, &QPushButton::clicked, this, [this] {
        m_choice = Choice::release;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

std::int32_t CVorbelForceDialog::GetCounter() const
{
    if (m_pBool)
        return m_pBool->currentIndex() == 0 ? 1 : 0;
    // Rounds to the nearest count, because the division can land just below it: 0.3 / 0.1 gives
    // 2.9999999999999996, which a plain cast would turn into 2. A real between two counts goes to
    // the nearer one.
    if (m_pReal)
        return static_cast<std::int32_t>(std::lround(m_pReal->value() / CFakePlc::RealScale(m_type)));
    return m_pInteger ? m_pInteger->value() : 0;
}

QString CVorbelForceDialog::GetReason() const
{
    return m_pReason->text();
}

std::uint64_t CVorbelForceDialog::GetValueField() const
{
    if (m_pReal)
        return VorbelRealBits(m_pReal->value(), m_type);
    // TRUE is 0xFF in a monitor entry, while GetCounter gives 1 for it.
    if (m_pBool)
        return m_pBool->currentIndex() == 0 ? 0xFFu : 0u;
    // Widened with its sign, so -1 fills all 64 bits.
    return m_pInteger ? static_cast<std::uint64_t>(static_cast<std::int64_t>(m_pInteger->value())) : 0;
}
