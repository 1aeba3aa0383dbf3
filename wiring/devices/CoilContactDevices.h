#pragma once
// The devices of contactors, power relays and relays: the coil, the normally open and normally
// closed contacts, the power-relay main contact, the three-pole main contact and the change-over
// contact; and the free painters of coils and contacts that the relay, timer, counter and relay-
// unit kinds call for their own internal circuit. Every contact of the program is drawn by these
// painters (and those of ContactPainters.h), so a contact looks the same in every part.
#include "wiring/devices/CCirDevice.h"

#include <string>

class CDeviceGraphics;

class CCirCoil : public CCirDevice {
public:
    CCirCoil() : CCirDevice(2) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return StraightLink(terminal); }
    void SetLabels(std::string label1, std::string label2)
    {
        m_strLabel1 = std::move(label1);
        m_strLabel2 = std::move(label2);
    }
    void SetCaption(std::string caption) { m_strCaption = std::move(caption); }

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;

private:
    std::string m_strLabel1, m_strLabel2, m_strCaption;
};

// The two-terminal contacts share the switched link and labels; they differ in their symbol.
class CCirLabelledContact : public CCirDevice {
public:
    CCirLabelledContact() : CCirDevice(2) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t) override { return SwitchedLink(terminal); }
    void SetLabels(std::string label1, std::string label2)
    {
        m_strLabel1 = std::move(label1);
        m_strLabel2 = std::move(label2);
    }

protected:
    std::string m_strLabel1, m_strLabel2;
};

class CCirContact : public CCirLabelledContact {
protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

// Normally closed: the owner keeps it at position 1 while the coil is released.
class CCirContactB : public CCirLabelledContact {
protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirPowerRelayContact : public CCirLabelledContact {
protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;
};

class CCirMainContact3P : public CCirDevice {
public:
    explicit CCirMainContact3P(std::int32_t ownerLinks = 0) : CCirDevice(6), m_nOwnerLinks(ownerLinks) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;

protected:
    void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box) override;

private:
    std::int32_t m_nOwnerLinks;
};

// Common terminal 2: position 2 joins it to 0, position 3 to 1.
class CCirChangeoverContact : public CCirDevice {
public:
    CCirChangeoverContact() : CCirDevice(3) {}
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;
    std::int32_t IsEnergized() const override { return IsInPath(); }
    // The shared body of the change-over rule (also the timed contacts').
    static int ChangeoverLink(const CCirDevice& device, const CPort* terminal);
};

// ---- Free painters: a painter already turned by the caller, the box (L, T, R, B) ----
void DrawContactSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r, int b,
                       int linkLength, std::string label1, std::string label2, int terminals);
void DrawContactBSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r, int b,
                        int linkLength, std::string label1, std::string label2);
void DrawPowerContactSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r, int b,
                            int linkLength, std::string label1, std::string label2, int smallMarks);
void DrawCoilSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r, int b,
                    std::string label1, std::string label2, std::string caption);
void DrawCoilSymbolAlt(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r, int b,
                       std::string label1, std::string label2, std::string caption);
void DrawChangeoverContactSymbol(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t, int r,
                                 int b);
void DrawChangeoverContactSymbolFlipped(CDeviceGraphics& g, int simulating, int energized, int position, int l, int t,
                                        int r, int b);
// The KS change-over contact without its blade: the three terminal rings, the two lines out at
// the bottom and the common terminal's stem; the pen is the caller's.
void DrawKsChangeoverTerminals(CDeviceGraphics& g, int l, int t, int r, int b);
