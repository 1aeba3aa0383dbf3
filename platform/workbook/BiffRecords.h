#pragma once
// Record numbers of the BIFF8 workbook stream, shared by its reader and its writer.
#include <cstdint>

enum EBiffRecord : std::uint16_t {
    recFormula = 0x0006,
    recEof = 0x000A,
    recExternSheet = 0x0017,
    recName = 0x0018,
    recFont = 0x0031,
    recContinue = 0x003C,
    recWindow1 = 0x003D,
    recCodePage = 0x0042,
    recBoundSheet = 0x0085,
    recMulRk = 0x00BD,
    recXf = 0x00E0,
    recSst = 0x00FC,
    recLabelSst = 0x00FD,
    recSupBook = 0x01AE,
    recDimensions = 0x0200,
    recNumber = 0x0203,
    recLabel = 0x0204,
    recBoolErr = 0x0205,
    recString = 0x0207,
    recWindow2 = 0x023E,
    recRk = 0x027E,
    recStyle = 0x0293,
    recBof = 0x0809,
};
