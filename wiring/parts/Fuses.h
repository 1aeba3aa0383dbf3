#pragma once
// The fuses: a cartridge fuse (kind 37) and glass fuse holders with one, two and three fuses (38,
// 39, 40). A fuse blows when the simulation's rating check finds it overloaded; the part then
// shows which of its fuses are blown and opens them. A blown fuse stays blown for the rest of the
// run; stopping the simulation brings the part back to the state it had at the start. Fuses have
// no clickable area and no sound.
#include "wiring/devices/ProtectionDevices.h"
#include "wiring/parts/CGuardPartKind.h"

#include <array>
#include <vector>

class CFuseKind : public CGuardPartKind {
public:
    // The state that shows the blown fuses; the reporting device matters only to a single fuse.
    int UpdateFromDevices(ICirDevice* device) override;
    // The state for the fuses' trip flags in fuse order (1: all intact).
    std::int32_t StateForTrips(const std::vector<std::int32_t>& trips) const;

protected:
    CFuseKind(int kind, const PositionTable& positions) : CGuardPartKind(kind, positions) {}
    void BuildFuses(const std::vector<CCirFuse*>& fuses, int withName, int initState);

private:
    std::vector<CCirFuse*> m_fuseDevices;
};

class CFuseSingleMakingGlass : public CFuseKind {
public:
    CFuseSingleMakingGlass(int withName, int initState);
    ~CFuseSingleMakingGlass() override;

private:
    CCirFuse m_fuse;
};

class CFuseSingle : public CFuseKind {
public:
    CFuseSingle(int withName, int initState);
    ~CFuseSingle() override;

private:
    CCirFuse m_fuse;
};

class CFuseDouble : public CFuseKind {
public:
    CFuseDouble(int withName, int initState);
    ~CFuseDouble() override;

private:
    std::array<CCirFuse, 2> m_fuses;
};

class CFuseThriple : public CFuseKind {
public:
    CFuseThriple(int withName, int initState);
    ~CFuseThriple() override;

private:
    std::array<CCirFuse, 3> m_fuses;
};
