/*
 * Edits a part's name and ratings as text and turns the text back into floats without losing
 * precision or accepting bad input. The members are filled first, together with the part kind;
 * OnInitDialog then writes them to the edits and greys those the kind does not open.
 * UpdateFromControls brings the edits back, using the texts remembered in m_shown to tell changed
 * values from untouched ones.
 */
#include "wiring/objects/ui/CObjPropertyPage1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Accepts one number with blanks or tabs around it, and gives nullopt for anything else, including
// an empty text. " 12.5 " gives 12.5, while "12A" is refused because text remains after the
// number.
std::optional<float> ParseDialogFloat(const std::string& text)
{
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    if (!*begin)
        return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const double v = std::strtod(begin, &end);
    // strtod also reads "inf" and "nan", and a double such as 1e39 does not fit a float; all of
    // these are refused before the cast.
    if (end == begin || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > FLT_MAX)
        return std::nullopt;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end)
        return std::nullopt;
    return float(v);
}

std::string FormatDialogFloat(float value)
{
    char buf[64];
    // %g keeps six significant digits, so 1234567 becomes "1.23457e+06", which would parse back as
    // 1234570. UpdateFromControls therefore does not parse a text that is unchanged.
    std::snprintf(buf, sizeof buf, "%g", double(value));
    return buf;
}

std::vector<int> CObjPropertyPage1::DisabledEdits(std::int32_t kind)
{
    // Kinds 1 to 12 open the present values and grey the ratings; the other kinds do the reverse,
    // and only those listed below open the set value too. The name is never greyed. An id returned
    // here must have an edit in m_edits, since OnInitDialog uses the lookup unchecked.
    if (kind >= 1 && kind <= 12)
        return {IDC_MAX_CURRENT, IDC_MAX_VOLTAGE, IDC_POWER, IDC_SET_VALUE};
    switch (kind) {
    case 41:
    case 42:
    case 53:
    case 54:
    case 55:
    case 56:
    case 59:
    case 71: return {IDC_PRESENT_CURRENT, IDC_PRESENT_VOLTAGE};
    default: return {IDC_PRESENT_CURRENT, IDC_PRESENT_VOLTAGE, IDC_SET_VALUE};
    }
}

const char* CObjPropertyPage1::UnitText(std::int32_t kind)
{
    // Kinds 41 and 42 have an editable set value but no label of their own, so they get the
    // default one.
    switch (kind) {
    case 53:
    case 54:
    case 55: return "시간";
    case 56: return "숫자";
    case 59: return "온도";
    case 71: return "소리";
    default: return "기타";
    }
}

CObjPropertyPage1::CObjPropertyPage1(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("속성창"));
    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    struct Row {
        const char* label;
        int id;
    };
    // Rows from the top, as the page lays them out.
    const Row rows[] = {
        {"객체 이름", IDC_NAME},
        {"현재전류(A)", IDC_PRESENT_CURRENT},
        {"현재전압(V)", IDC_PRESENT_VOLTAGE},
        {"최대허용전류(A)", IDC_MAX_CURRENT},
        {"최대허용전압(V)", IDC_MAX_VOLTAGE},
        {"소비전력(W)", IDC_POWER},
    };
    int r = 0;
    for (const Row& row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.label), frame), r, 0);
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(QString::number(row.id));
        // The row number advances only here, after the label has used it, so label and edit share
        // a row; the loop leaves it at 6 for the set value.
        grid->addWidget(edit, r++, 1);
        m_edits[row.id] = edit;
    }
    m_pUnit = new QLabel(QString::fromStdString(m_strUnit), frame);
    m_pUnit->setObjectName(QString::number(IDC_UNIT));
    grid->addWidget(m_pUnit, r, 0);
    auto* setEdit = new QLineEdit(frame);
    setEdit->setObjectName(QString::number(IDC_SET_VALUE));
    grid->addWidget(setEdit, r, 1);
    m_edits[IDC_SET_VALUE] = setEdit;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
}

QLineEdit* CObjPropertyPage1::Edit(int id) const
{
    auto it = m_edits.find(id);
    return it == m_edits.end() ? nullptr : it->second;
}

void CObjPropertyPage1::OnInitDialog()
{
    UpdateToControls();
    // Everything is enabled first, so that a page shown again for another kind does not keep edits
    // greyed for the previous one.
    for (auto& [id, edit] : m_edits)
        edit->setEnabled(true);
    for (int id : DisabledEdits(m_nKind))
        Edit(id)->setEnabled(false);
    m_strUnit = UnitText(m_nKind);
    m_pUnit->setText(QString::fromStdString(m_strUnit));
}

void CObjPropertyPage1::UpdateToControls()
{
    Edit(IDC_NAME)->setText(QString::fromStdString(m_strName));
    const std::pair<int, float> values[] = {
        {IDC_MAX_CURRENT, m_fMaxCurrent},
        {IDC_MAX_VOLTAGE, m_fMaxVoltage},
        {IDC_PRESENT_CURRENT, m_fPresentCurrent},
        {IDC_PRESENT_VOLTAGE, m_fPresentVoltage},
        {IDC_POWER, m_fPower},
        {IDC_SET_VALUE, m_fSetValue},
    };
    m_shown.clear();
    for (const auto& [id, v] : values) {
        const std::string text = FormatDialogFloat(v);
        Edit(id)->setText(QString::fromStdString(text));
        // Remembers the exact text given to the edit, the one UpdateFromControls compares with.
        m_shown[id] = text;
    }
}

std::optional<int> CObjPropertyPage1::UpdateFromControls()
{
    // The order here matches the indexes of parsed and decides which edit is reported when several
    // are bad: a wrong maximum current comes before a wrong power, whatever their rows on the
    // page.
    std::pair<int, float*> values[] = {
        {IDC_MAX_CURRENT, &m_fMaxCurrent},
        {IDC_MAX_VOLTAGE, &m_fMaxVoltage},
        {IDC_PRESENT_CURRENT, &m_fPresentCurrent},
        {IDC_PRESENT_VOLTAGE, &m_fPresentVoltage},
        {IDC_POWER, &m_fPower},
        {IDC_SET_VALUE, &m_fSetValue},
    };
    // Parse all first, so a refused edit leaves every member as it was. A greyed edit is not read:
    // the kind does not let the user change it. An edit still showing the text it was given keeps
    // its value whole: the text has six digits, a float up to nine (a present current of 10 / 220 A
    // came back as 0.0454545 and changed the part under an OK that changed nothing).
    std::optional<float> parsed[6];
    for (int i = 0; i < 6; ++i) {
        const QLineEdit* edit = Edit(values[i].first);
        if (!edit->isEnabled())
            continue;
        const std::string text = edit->text().toStdString();
        const auto shown = m_shown.find(values[i].first);
        if (shown != m_shown.end() && shown->second == text)
            continue;
        parsed[i] = ParseDialogFloat(text);
        // Returns the id of the refused edit, so the caller can tell which one it was; neither the
        // name nor a number has been written yet.
        if (!parsed[i])
            return values[i].first;
    }
    m_strName = Edit(IDC_NAME)->text().toStdString();
    // An empty entry means a greyed or unchanged edit, whose member keeps its full value.
    for (int i = 0; i < 6; ++i)
        if (parsed[i])
            *values[i].second = *parsed[i];
    return std::nullopt;
}
