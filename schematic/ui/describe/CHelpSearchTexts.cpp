/*
 * Answers Qt's translation lookups for the help search widgets from a small fixed table. Install
 * registers one translator with the application; from then on Qt calls translate, which checks the
 * context first and then looks for the exact English text.
 */
#include "schematic/ui/describe/CHelpSearchTexts.h"

#include <QCoreApplication>

#include <cstring>

namespace {

struct CSearchText {
    const char* english;
    const char* korean;
};

// The help library's texts as its search widgets ask for them; "%n" is filled in by the caller.
constexpr CSearchText kSearchTexts[] = {
    {"Search for:", "찾을 낱말:"},
    {"Search", "검색"},
    {"Previous search", "이전 검색"},
    {"Next search", "다음 검색"},
    {"0 - 0 of 0 Hits", "0 - 0 / 0건"},
    {"%1 - %2 of %n Hits", "%1 - %2 / %n건"},
    {"Search Results", "검색 결과"},
    {"Note:", "참고:"},
    {"The search results may not be complete since the documentation is still being indexed.",
     "문서의 색인을 만드는 중이어서 검색 결과가 다 나오지 않았을 수 있습니다."},
    {"Your search did not match any documents.", "찾는 낱말이 들어 있는 문서가 없습니다."},
    {"(The reason for this might be that the documentation is still being indexed.)",
     "(문서의 색인을 아직 만드는 중일 수 있습니다.)"},
};

bool IsSearchWidgetContext(const char* context)
{
    // Matches part of the class name, so the query and the result widget both pass; a null context
    // does not.
    return context && (std::strstr(context, "QHelpSearch") || std::strstr(context, "QResultWidget"));
}

} // namespace

QString CHelpSearchTexts::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (!IsSearchWidgetContext(context) || !sourceText)
        return {};
    for (const CSearchText& t : kSearchTexts)
        if (std::strcmp(t.english, sourceText) == 0)
            return QString::fromUtf8(t.korean);
    // A null string tells Qt that there is no translation here, so it goes on to other translators
    // or the source text.
    return {};
}

void CHelpSearchTexts::Install()
{
    static CHelpSearchTexts* installed = nullptr;
    // Without an application nothing is recorded, so a later call can still install.
    if (installed || !QCoreApplication::instance())
        return;
    // Owned by the application object, which removes it when it ends.
    installed = new CHelpSearchTexts(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}
