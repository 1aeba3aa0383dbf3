#include "ileditor/files/ILStrings.h"

#include "platform/text/CodePage.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {
struct ILStringEntry {
    int id;
    const char* text;
};
// Sorted by id, for the binary search. The environment's own resources would hold the column titles,
// the value column's title, the call kinds and the add-program item; the plug-in keeps them, with
// texts of its own where none were given (marked).
constexpr ILStringEntry kILStringTable[] = {
    {15361, "'%s' 파일을 열 수 없습니다."},
    {15362, "'%s' 파일을 읽을 수 없습니다."},
    {15363, "'%s' 파일을 만들 수 없습니다."},
    {15368, "'%s' 이 잘못되었습니다."},
    {15372, "Vorbel"},
    {15373, "FIND"},
    {15374, "REPLACE"},
    {15375, "오퍼랜드를 다 입력해야 합니다."},
    {15378, "태스크 수행이 금지되어 있어서 명령을 실행할 수 없습니다."},
    {15380, "현재값 보기(&N)..."},
    {15381, "배열 번호 선택(&I)..."},
    {15383, "메모리가 부족합니다."},
    {15384, "오퍼랜드로 사용할 수 없는 단어입니다."},
    {15421, "SCAL"},
    {15422, "SCALC"},
    {15423, "SCALN"},
    {15424, "END"},
    {15425, "LD"},
    {15426, "LDN"},
    {15427, "ST"},
    {15428, "STN"},
    {15429, "S"},
    {15430, "R"},
    {15431, "AND"},
    {15432, "ANDN"},
    {15433, "AND("},
    {15434, "ANDN("},
    {15435, "OR"},
    {15436, "ORN"},
    {15437, "OR("},
    {15438, "ORN("},
    {15439, "XOR"},
    {15440, "XORN"},
    {15441, "XOR("},
    {15442, "XORN("},
    {15443, "ADD"},
    {15444, "ADD("},
    {15445, "SUB"},
    {15446, "SUB("},
    {15447, "MUL"},
    {15448, "MUL("},
    {15449, "DIV"},
    {15450, "DIV("},
    {15451, "GT"},
    {15452, "GT("},
    {15453, "GE"},
    {15454, "GE("},
    {15455, "EQ"},
    {15456, "EQ("},
    {15457, "NE"},
    {15458, "NE("},
    {15459, "LE"},
    {15460, "LE("},
    {15461, "LT"},
    {15462, "LT("},
    {15463, "JMP"},
    {15464, "JMPC"},
    {15465, "JMPN"},
    {15466, "CAL"},
    {15467, "CALC"},
    {15468, "CALN"},
    {15469, "RET"},
    {15470, "RETC"},
    {15471, "RETN"},
    {15472, ")"},
    {15473, "배열 원소의 지정이 틀렸습니다."},
    {15474, "개수가 정해지지 않은 배열이어야 입력할 수 있습니다."},
    {15477, "FB 인스턴스로 정의되어 있지 않습니다."},
    {15478, "FB의 종류가 틀립니다."},
    {15479, "변수 타입이 일치하지 않습니다."},
    {15482, "브레이크포인트를 지정할 수 없습니다."},
    {15483, "마지막 행에서는 스텝 오버를 할 수 없습니다."},
    {15490, "행번호의 지정이 잘못되었습니다."},
    {15491, "IL 의 용량을 초과합니다."},
    {15493, "%s을 찾을 수 없습니다."},
    {15494, "지정된 문자열이 없습니다."},
    {15495, "명령어의 글자수가 너무 많습니다."},
    {15496, "%d"},
    {15498, "피연산자의 글자수가 너무 많습니다."},
    {15499, "FB 인스턴스나 배열로 선언되어 있지 않습니다."},
    {16582, "Vorbel.INI"},
    {16598, "DLGSTATUS"},
    {16600, "행 %d"},
    {16601, "명령어"},
    {16602, "설명문"},
    {16604, "프로그램 닫기"},
    {16610, "변수 설명문\tF7"},
    {16611, "삽입\tF8"},
    {16615, "레이블로 쓸 수 없습니다."},
    {16616, "레이블 입력 에러"},
    {16617, "레이블 글자수가 너무 많습니다."},
    {16618, "레이블"},
    {16619, "행번호를 지정하십시오."},
    {16620, "행 설명문\tF7"},
    {16621, "수정\tF8"},
    {16622, "[액션:"},
    {16623, "[트랜지션:"},
    {16624, "오퍼랜드가 필요없습니다."},
    {16627, "CURRENT RESULT"},
    {16635, "굴림체"},
    {16643, "DATE AND TIME의 데이터는 1/100초 단위로 표시됩니다."},
    {16675, "FB의 출력 변수가 아닙니다."},
    {16751, "행"},                                                // text of our own
    {16752, "명령어"},                                            // text of our own
    {16753, "파라미터"},                                          // text of our own
    {16754, "오퍼랜드"},                                          // text of our own
    {16755, "변수"},                                              // text of our own
    {16756, "행 설명문"},                                         // text of our own
    {16757, "변수 설명문"},                                       // text of our own
    {16758, "현재값"},                                            // text of our own
    {16759, "'%s' 명령어에는 오퍼랜드를 하나만 쓸 수 있습니다."}, // text of our own
    {16760, "상수에는 값을 저장할 수 없습니다."},                 // text of our own
    {16761, "'%s' 은(는) 배열로 정의되어 있지 않습니다."},        // text of our own
    {16762, "'%s' 은(는) FB 인스턴스로 정의되어 있지 않습니다."}, // text of our own
    {16780, "'%s' 은(는) 오퍼랜드로 사용할 수 없는 단어입니다."}, // text of our own
    {16781, "'%s' 의 변수 타입이 일치하지 않습니다."},            // text of our own
    {16782, "'%s' 의 FB 종류가 틀립니다."},                       // text of our own
    {16783, "'%s' 은(는) FB의 출력 변수가 아닙니다."},            // text of our own
    {16784,
     "'%s' 은(는) 개수가 정해진 배열입니다. 개수가 정해지지 않은 배열이어야 입력할 수 있습니다."}, // text of our own
    {16785, "'%s' 은(는) 배열이어서 멤버로 N 만 쓸 수 있습니다."},                                 // text of our own
    {16786, "'%s' 은(는) VAR_OUTPUT 이나 VAR_IN_OUT 으로 선언된 배열이어야 N 을 쓸 수 있습니다."}, // text of our own
    {16787, "'%s' 배열의 첨자는 %s 범위여야 합니다."},                                             // text of our own
    {16788, "'%s' 은(는) 상수이므로 값을 저장할 수 없습니다."},                                    // text of our own
    {16789, "'%s' 은(는) 글자수가 너무 많습니다. 피연산자는 19바이트까지 쓸 수 있습니다."},        // text of our own
    {16790, "'%s' 은(는) 배열의 첨자로 쓸 수 없는 타입입니다. 첨자는 %s 중 하나여야 합니다."},     // text of our own
    {16791, "'%s' 은(는) 배열이어서 멤버가 없습니다. 요소는 %s[0] 처럼 첨자를 붙여 씁니다."},      // text of our own
    {16792, "'%s' 은(는) FB의 출력 변수이므로 값을 저장할 수 없습니다."},                          // text of our own
    {16810,
     "'%s' 은(는) FB 인스턴스로 정의되어 있지 않습니다. 이 호출에는 %s 인스턴스가 필요합니다."}, // text of our own
    {16835, "런 중 수정 창을 닫을 수 없습니다.\n런 중 수정을 완료하신 후 닫을 수 있습니다."},
    {16836, "런중 수정중에는 END를 편집할 수 없습니다."},
    {17258, "프로그램 추가"},                                 // text of our own
    {17261, "함수 입력"},                                     // text of our own
    {17262, "FB 호출 입력"},                                  // text of our own
    {17263, "레이블 입력"},                                   // text of our own
    {17264, "변수 목록"},                                     // text of our own
    {17265, "명령어 선택"},                                   // text of our own
    {17266, "레이블 선택"},                                   // text of our own
    {17267, "확인"},                                          // text of our own
    {17268, "취소"},                                          // text of our own
    {17269, "키워드..."},                                     // text of our own
    {17270, "변수..."},                                       // text of our own
    {17271, "입력은 빈칸 없이 차례로 채웁니다."},             // text of our own
    {17272, "호출"},                                          // text of our own
    {17280, "'%s' 은(는) 이 행에 쓸 수 없는 상수입니다. %s"}, // text of our own
    {17281,
     "'%s' 은(는) 명령어나 함수가 아닙니다. LD, ST, JMPC, JMPCN, RETCN, MOVE 처럼 명령어나 함수 이름을 쓰거나, F5로 명령어를, F2로 함수를 고르십시오."}, // text of our own
    {17282, "'%s' 은(는) 언어가 쓰는 낱말이어서 레이블 이름으로 쓸 수 없습니다."}, // text of our own
    {17283,
     "'%s' 은(는) 레이블 이름이 될 수 없습니다. 레이블은 LOOP: 처럼 글자로 시작하는 이름에 쌍점(:)을 붙여 씁니다."}, // text of our own
};
constexpr bool ILStringTableIsSorted()
{
    for (std::size_t i = 1; i < std::size(kILStringTable); ++i) {
        if (kILStringTable[i - 1].id >= kILStringTable[i].id) {
            return false;
        }
    }
    return true;
}
static_assert(ILStringTableIsSorted());
} // namespace

const char* ILStringUtf8(int id)
{
    const auto* end = std::end(kILStringTable);
    const auto* it = std::lower_bound(std::begin(kILStringTable), end, id,
                                      [](const ILStringEntry& e, int key) { return e.id < key; });
    return it != end && it->id == id ? it->text : nullptr;
}

std::string ILLoadString(int id)
{
    const char* text = ILStringUtf8(id);
    return text ? Utf8ToCp949(text) : std::string();
}
