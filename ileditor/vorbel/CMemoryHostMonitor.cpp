// The stand-in environment's side of monitoring: the operands' types and addresses, forcing, the
// texts of reals, times and dates, and the values of a window's request taken from the fake PLC.
#include "ileditor/vorbel/CMemoryHost.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/vorbel/CFakePlc.h"
#include "ileditor/vorbel/CILEnvironment.h"
#include "ileditor/vorbel/VorbelLiterals.h"
#include "platform/text/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Year, month and day of a count of days since 1970-01-01 (the proleptic Gregorian calendar).
void VorbelCivilFromDays(std::int64_t days, int& year, unsigned& month, unsigned& day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

std::string VorbelDate(std::uint32_t seconds)
{
    int y = 0;
    unsigned m = 0, d = 0;
    VorbelCivilFromDays(seconds / 86400, y, m, d);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", y, m, d);
    return text;
}

std::string VorbelClock(std::uint32_t secondsOfDay)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60);
    return text;
}

// A real reads as a real: 2.0, not 2 (which would read as an integer).
std::string VorbelRealText(const char* text)
{
    const std::string shown(text);
    return shown.find_first_of(".eEnN") == std::string::npos ? shown + ".0" : shown;
}

// The operand's variable name: the text before an element index or a member.
std::string_view VorbelVariableName(std::string_view text)
{
    return text.substr(0, text.find_first_of("[."));
}

// The type code of an instance's member (an input or output of its block), -1 when the block or
// the member is unknown: the type whose mask is the parameter's, else that of its lowest bit.
int VorbelMemberType(const CILEnvironment& environment, std::string_view block, std::string_view member)
{
    const int index = environment.FindFunctionBlock(block);
    if (index < 0)
        return -1;
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
               });
    };
    const CILEnvironment::FunctionBlock& fb = environment.GetFunctionBlocks()[static_cast<std::size_t>(index)];
    for (const auto* params : {&fb.outputs, &fb.inputs}) {
        for (const CILEnvironment::Param& param : *params) {
            if (!same(param.name, member))
                continue;
            for (const auto& [code, type] : environment.GetTypes())
                if (type.mask == param.mask)
                    return code;
            for (int bit = 0; bit < 32; ++bit)
                if ((param.mask >> bit) & 1u)
                    return environment.GetTypes().count(bit) != 0 ? bit : -1;
            return -1;
        }
    }
    return -1;
}

} // namespace

int CMemoryHost::RetVarTypeForMon(ILWindowId view, std::string_view text)
{
    if (text.empty()) {
        return -1;
    }
    if (text[0] == '%' && text.size() >= 3) {
        switch (text[2]) {
        case 'B':
        case 'b': return 1;
        case 'W':
        case 'w': return 2;
        case 'D':
        case 'd': return 3;
        case 'L':
        case 'l': return 4;
        default: return 0;
        }
    }
    // A literal is its own value, of its own type.
    if (const auto literal = ParseVorbelLiteral(text)) {
        return static_cast<int>(literal->type);
    }
    const int index = SearchTable(view, VariableNameOf(text));
    if (index < 0 || MemRecordSize(kVariableArray, view) != sizeof(ILVariableRecord)) {
        return 6;
    }
    RecordArray* records = FindArray(kVariableArray, view);
    const ILVariableRecord record = ILLoadRecord<ILVariableRecord>(
        records->bytes.data() + static_cast<std::size_t>(index) * sizeof(ILVariableRecord));
    const int type = record.typeCode;
    if (type == 23 && text.find('[') != std::string_view::npos) {
        return record.elementType;
    }
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos)
        return type;
    // An instance's member is typed as its block declares the parameter (TMR1.Q a BOOL, TMR1.ET a
    // TIME); any other member counts as an INT.
    constexpr int kBlockInstance = 27;
    if (type == kBlockInstance && GetEnvironment()) {
        std::string_view member = text.substr(dot + 1);
        member = member.substr(0, member.find_first_of(".["));
        const int memberType = VorbelMemberType(*GetEnvironment(), ILGetText(record.fbType), member);
        if (memberType >= 0)
            return memberType;
    }
    return 6;
}

std::string_view CMemoryHost::VariableNameOf(std::string_view text)
{
    return VorbelVariableName(text);
}

int CMemoryHost::VarAddress(ILWindowId view, int, std::uint8_t, ILMonitorEntry& entry, std::string_view)
{
    const std::string name = ILGetText(entry.name);
    if (name.empty()) {
        return 0;
    }
    const int type = RetVarTypeForMon(view, name);
    entry.type = static_cast<std::uint32_t>(type < 0 ? 6 : type);
    entry.bitMask = 1;
    auto [it, added] = m_monitorAddresses.try_emplace(name, static_cast<std::uint32_t>(m_monitorAddresses.size()) * 32);
    entry.address = it->second;
    return 1;
}

int CMemoryHost::ForceVariable(ILWindowId view, std::uint32_t, std::uint8_t, ILMonitorEntry& entry, int,
                               std::string_view)
{
    const std::string name = ILGetText(entry.name);
    // A constant is always its own value: there is nothing in the PLC to force.
    if (ParseVorbelLiteral(name)) {
        ILMessageBox(0, Utf8ToCp949("'" + Cp949ToUtf8(name) + "' 은(는) 상수이므로 강제 설정할 수 없습니다."), "Vorbel",
                     kILMbIconInformation);
        return 0;
    }
    const int type = RetVarTypeForMon(view, name);
    m_forcedNames.push_back(name);
    return m_forceHandler ? m_forceHandler(name, static_cast<std::uint32_t>(type < 0 ? 6 : type)) : 1;
}

std::string CMemoryHost::real_to_string(const ILMonitorEntry& entry)
{
    const std::uint32_t bits = entry.valueLow;
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    char text[48];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(f));
    return VorbelRealText(text);
}

std::string CMemoryHost::lreal_to_string(const ILMonitorEntry& entry)
{
    const std::uint64_t bits = (std::uint64_t{entry.valueHigh} << 32) | entry.valueLow;
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    char text[48];
    std::snprintf(text, sizeof text, "%.15g", d);
    return VorbelRealText(text);
}

std::string CMemoryHost::time_to_string(std::uint32_t value)
{
    // Signed milliseconds, each unit shown only when it is not zero.
    const std::int32_t signedValue = static_cast<std::int32_t>(value);
    std::uint64_t ms = signedValue < 0 ? std::uint64_t(-std::int64_t(signedValue)) : std::uint64_t(signedValue);
    std::string text = signedValue < 0 ? "T#-" : "T#";
    if (ms == 0) {
        return text + "0ms";
    }
    const std::pair<std::uint64_t, const char*> units[] = {
        {86400000, "d"}, {3600000, "h"}, {60000, "m"}, {1000, "s"}, {1, "ms"}};
    for (const auto& [size, unit] : units) {
        if (ms >= size) {
            text += std::to_string(ms / size) + unit;
            ms %= size;
        }
    }
    return text;
}

std::string CMemoryHost::date_to_string(std::uint32_t value)
{
    return "D#" + VorbelDate(value);
}

std::string CMemoryHost::timeofday_to_string(std::uint32_t value)
{
    const std::uint32_t ms = value % 86400000u;
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03u", ms % 1000);
    return "TOD#" + VorbelClock(ms / 1000) + (ms % 1000 ? fraction : "");
}

std::string CMemoryHost::dt_to_string(std::uint32_t low, std::uint32_t seconds)
{
    (void)low; // below the second: not shown
    return "DT#" + VorbelDate(seconds) + "-" + VorbelClock(seconds % 86400);
}

void CMemoryHost::FillMonitorEntry(ILMonitorEntry& entry, CFakePlc& plc) const
{
    const std::string name = ILGetText(entry.name);
    // The entries of a STRING lie 8 bytes apart from its own address; each carries 8 of its bytes.
    int part = 0;
    if (const auto it = m_monitorAddresses.find(name); it != m_monitorAddresses.end() && entry.type == 19u) {
        part = static_cast<int>(std::min<std::uint32_t>(3, (entry.address - it->second) / 8));
    }
    std::uint64_t value = 0;
    if (const auto literal = ParseVorbelLiteral(name)) {
        value = literal->type == 19u ? VorbelStringPart(literal->text, part) : literal->value;
    } else {
        value = plc.TypedValue(name, entry.type, part);
    }
    entry.valueLow = static_cast<std::uint32_t>(value);
    entry.valueHigh = static_cast<std::uint32_t>(value >> 32);
}

int CMemoryHost::FillMonitorValues(ILWindowId window, CFakePlc& plc)
{
    const ILBlockId block = MyGetWindowLong(window, kILSlotMonitorBlock);
    const ILBlockView view = BlockLock(block);
    if (!view.data) {
        return 0;
    }
    const std::size_t count = view.size / sizeof(ILMonitorEntry);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* at = view.data + i * sizeof(ILMonitorEntry);
        ILMonitorEntry entry = ILLoadRecord<ILMonitorEntry>(at);
        FillMonitorEntry(entry, plc);
        ILStoreRecord(at, entry);
    }
    BlockUnlock(block);
    return static_cast<int>(count);
}

std::vector<ILMonitorEntry> CMemoryHost::MonitorEntriesOf(ILWindowId view, std::string_view operand, CFakePlc& plc)
{
    ILMonitorEntry entry{};
    ILSetText(entry.name, operand);
    if (!VarAddress(view, 0, 0, entry, {})) {
        return {};
    }
    std::vector<ILMonitorEntry> entries{entry};
    // A STRING's value is its 32 bytes in four entries, the address 8 bytes on for each.
    if (entry.type == 19u) {
        for (std::uint32_t next = 1; next < 4; ++next) {
            entries.push_back(entry);
            entries.back().address = entry.address + 8 * next;
        }
    }
    for (ILMonitorEntry& each : entries) {
        FillMonitorEntry(each, plc);
    }
    return entries;
}
