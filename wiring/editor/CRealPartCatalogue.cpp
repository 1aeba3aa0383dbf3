/*
 * Keeps the part palette's contents as constant tables: one array of texts and kinds per group,
 * and an outer array that refers to them by span. Groups gives the outer array to whoever builds
 * the tree, and Offers searches the same arrays, so adding or removing an item changes what is
 * shown and what is accepted together. kItemCount is not derived from the tables and has to follow
 * them by hand: 12 + 20 + 8 + 7 + 11 + 5 + 14 = 77.
 */
#include "wiring/editor/CRealPartCatalogue.h"

#include <array>

namespace {

constexpr SRealCatalogueItem kRealCataloguePower[] = {
    {"DC 전원", 1},
    {"AC 전원RS(단상 2선식)", 2},
    {"AC 전원ST(단상 2선식)", 4},
    {"AC 전원RT(단상 2선식)", 3},
    {"AC 전원STE(단상 3선식)", 9},
    {"AC 전원RES(단상 3선식)", 5},
    {"AC 전원RET(단상 3선식)", 6},
    {"AC 전원SET(단상 3선식)", 8},
    {"AC 전원RSE(단상 3선식)", 7},
    {"AC 전원RST(3상 3선식)", 10},
    {"AC 전원ERST(3상 4선식)", 11},
    {"AC 전원RSTE(3상 4선식)", 12},
};

// The rows stand in display order, not by number: 21 follows 30, and 25 to 27 come after it. A
// kind can therefore not be worked out from an item's position.
constexpr SRealCatalogueItem kRealCatalogueSwitches[] = {
    {"토글스위치(2단)", 13},
    {"토글스위치(3단)", 14},
    {"캠스위치(레버형)", 15},
    {"캠스위치(전류측정용)", 16},
    {"캠스위치(전압측정용)", 17},
    {"셀렉터스위치", 18},
    {"키스위치", 19},
    {"비상스위치", 20},
    {"누름스위치", 22},
    {"누름스위치(조광형)", 23},
    {"발판스위치", 24},
    {"조작잔류스위치", 28},
    {"커버나이프 스위치(단상 2선식)", 29},
    {"커버나이프 스위치(3상 3선식)", 30},
    {"정역스위치", 21},
    {"리밋스위치(레버형)", 25},
    {"마이크로스위치(장형)", 26},
    {"마이크로스위치(단형)", 27},
    {"근접스위치", 31},
    {"광전자스위치", 32},
};

constexpr SRealCatalogueItem kRealCatalogueBreakers[] = {
    {"배선용차단기(단상 2선식)", 33},
    {"배선용차단기(3상 3선식)", 34},
    {"누전차단기(단상 2선식)", 35},
    {"누전차단기(3상 3선식)", 36},
    {"휴즈(통형)", 37},
    {"휴즈(유리형1개))", 38},
    {"휴즈(유리형2개)", 39},
    {"휴즈(유리형3개)", 40},
};

constexpr SRealCatalogueItem kRealCatalogueDrives[] = {
    {"열동과전류계전기", 45},   {"EOCR(12핀)", 41},         {"EOCR(14핀)", 42},         {"전자접촉기(4a1b형)", 43},
    {"전자접촉기(5a2b형)", 44}, {"파워계전기(4a1b형)", 48}, {"파워계전기(5a2b형)", 49},
};

constexpr SRealCatalogueItem kRealCatalogueControllers[] = {
    {"계전기(8핀)", 50},     {"계전기(11핀)", 51},    {"계전기(14핀)", 52}, {"온타이머(8핀)", 53},
    {"오프타이머(8핀)", 54}, {"프리커(8핀)", 55},     {"카운터(8핀)", 56},  {"플로트리스 계전기(액면제어용)", 57},
    {"플로트리스 센서", 58}, {"온도계전기(8핀)", 59}, {"온도센서", 60},
};

constexpr SRealCatalogueItem kRealCatalogueMotors[] = {
    {"DC 전동기", 61},     {"AC 단상 전동기", 62},          {"AC 단상 전동기(콘덴서)", 63},
    {"AC 3상 전동기", 64}, {"AC 3상 전동기(스타델타)", 65},
};

constexpr SRealCatalogueItem kRealCatalogueOthers[] = {
    {"표시등(백색)", 66},
    {"표시등(적색)", 67},
    {"표시등(녹색)", 68},
    {"표시등(등색)", 69},
    {"표시등(황색)", 70},
    {"부저", 71},
    {"벨", 72},
    {"PLC(ZP4)", 73},
    {"SR계전기(12핀)", 74},
    {"고정단자대(3P)", 75},
    {"고정단자대(5P)", 76},
    {"고정단자대(10P)", 77},
    {"고정단자대(15P)", 78},
    {"고정단자대(20P)", 79},
};

// Each span takes its length from its array, so a group can grow without a change here; an eighth
// group needs the array size raised as well.
constexpr std::array<SRealCatalogueGroup, 7> kRealCatalogueGroups = {{
    {"전원", kRealCataloguePower},
    {"스위치", kRealCatalogueSwitches},
    {"차단기", kRealCatalogueBreakers},
    {"구동용기기", kRealCatalogueDrives},
    {"제어기", kRealCatalogueControllers},
    {"전동기", kRealCatalogueMotors},
    {"기타", kRealCatalogueOthers},
}};

} // namespace

std::span<const SRealCatalogueGroup> CRealPartCatalogue::Groups()
{
    return kRealCatalogueGroups;
}

bool CRealPartCatalogue::Offers(int kind)
{
    // A plain search through the groups: 48 is found among the drives, while 46, 0 or a negative
    // number runs through the whole table and ends at false.
    for (const SRealCatalogueGroup& group : kRealCatalogueGroups)
        for (const SRealCatalogueItem& item : group.items)
            if (item.kind == kind)
                return true;
    return false;
}
