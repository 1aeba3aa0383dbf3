#pragma once
// What a circuit object asks of its surroundings while it is energised: where to report faults
// and the PLC unit's bits. The engine (or a test) owns one of these and hands it to every object
// it simulates; a null pointer in it means "not there": no main window, no PLC link.
class IFaultSink;
class CPlcImage;

struct CSimServices {
    IFaultSink* m_pFaultSink = nullptr; // uses, does not own
    CPlcImage* m_pPlcImage = nullptr;   // uses, does not own
};
