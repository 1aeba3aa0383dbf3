#pragma once
// The base of every part kind (ids 1 to 79): it builds a kind from the kind's row of the part-kind
// table, and it is the owner its devices report to. A kind class holds its devices as members and
// hands them, in device-array order, to Construct, which sets the internal-circuit insets, sets up
// each device with its row's category, type, margins, symbol box, terminal offsets (and phases for
// sources), appends the row's hotspots, names the part, takes the initial state and records the
// kind's picture name and id. A kind that differs from another only in its row needs nothing more.
//
// SetState is the one place a part's picture is loaded: the state is stored first; a state without a
// row returns 0 and changes nothing else; otherwise the state's picture (through the decoded-picture
// cache) and effect, the picture turned once to the part's angle, the part put back where it was, and
// the device positions of the state. A picture that cannot be read leaves the part without a bitmap
// but with its row's size, so a part whose picture is missing still has its place, terminals and
// hotspots, and never shows the picture of a state it is no longer in.
//
// Hooks for the kinds: PushDevicePositions (devices that take different positions), OnMouse with the
// standard press handler PressHotspot, OnDeviceEnergized and UpdateFromDevices of the element base.
#include "wiring/devices/IDeviceOwner.h"
#include "wiring/objects/CTerminalObj.h"

#include <optional>
#include <vector>

class CCirDevice;
struct SPartKindRow;
struct SPartStateRow;

class CPartKind : public CTerminalObj, public IDeviceOwner {
public:
    // Positions by state of the kinds whose devices take different positions in each state: one
    // row per state in state order, one position per device in device-array order.
    using PositionTable = std::vector<std::vector<std::int32_t>>;

    // After the rectangle test has hit: plain marks the terminal under the cursor; quiet also gives
    // the element base's mouse handler (which does nothing); with mouse gives the kind's OnMouse.
    enum class EHitTest { plain, quiet, withMouse };

    // Mouse modes as the wiring editor's command processor sends them.
    static constexpr int kMousePress = 0;
    static constexpr int kMouseMove = 2;
    static constexpr int kMouseRelease = 3;
    // The release of a click with Ctrl that added the part to the selection or took it out. It
    // ends a press as the plain release does (the hit test hands it on as one), or a button
    // clicked so would stay pressed for good.
    static constexpr int kMouseSelectRelease = 4;
    static constexpr int kMouseToggle = 5;
    // Sound effects the main frame plays for a part.
    static constexpr int kEffectToggle = 1;
    static constexpr int kEffectButton = 2;
    static constexpr int kEffectLimit = 4;
    static constexpr int kEffectContact = 8;

    ~CPartKind() override;

    const SPartKindRow& GetRow() const { return m_row; }

    // ---- Element base ----
    int SetState(std::int32_t state) override;
    // The mouse reaches the kind's OnMouse with the selecting release as the plain one, and not at
    // all while the part is damaged in the run: a burnt part's buttons do nothing.
    int HitTest(int x, int y, QPainter* dc, IRealView* view, int hitType) override;
    // A state the kind does not have is refused as a format error: the part would have no picture
    // and its devices the positions of the state before.
    void Serialize(CArchive& ar) override;
    // The element base copies the state and the devices' records; the copy then takes the device
    // positions of its state, which the link rules read, so it conducts as the state it shows.
    void CopyFrom(CObj& source) override;

    // ---- Owner of the devices ----
    std::int32_t GetKind() const override { return CObj::GetKind(); }
    std::int32_t GetState() const override { return CTerminalObj::GetState(); }
    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override;
    int UpdateFromDevices(ICirDevice* device) override;
    int GetPoleLink(std::int32_t a, CPort* terminal, std::int32_t value) override;
    // Shown in the information record.
    void SetPresentValues(float current, float voltage) override;
    // A part with metering devices (a fuse holder, a heater, an EOCR's current path) shows the
    // largest current they carry, not a coil's or supply input's; a part of poles (a breaker, a
    // switch) the highest voltage one of them passes; any other shows every device's but its poles'.
    bool ShowsReadingOf(const CCircuitObj& device) const override;
    std::int32_t GetSymbolStandard() const override;

    // An overload burnt one of its devices in this run (state 0 during a run while a device is
    // disabled): the part keeps its damaged picture until the run stops, whatever its devices
    // report.
    bool IsDamagedInRun() const override;

    // Whether the learner's hand has the part operated or on, as the kind names its states (a switch
    // pushed, turned, flipped or latched, a breaker on): what the timing chart draws, whatever the
    // part stood at when the run started. Empty for a kind the hand does not operate.
    virtual std::optional<bool> IsOperatedByHand() const { return std::nullopt; }

    // The row of a state, null when the kind does not know it.
    const SPartStateRow* FindStateRow(std::int32_t state) const;
    // The first hotspot whose rectangle holds the point, null when none.
    const CHotspot* HotspotAt(int x, int y);
    // The hotspot a mouse event is over: null when the event is not on the part (hit 0) or misses
    // every hotspot, which the kinds answer with 0.
    const CHotspot* HitHotspot(int hit, int x, int y) { return hit ? HotspotAt(x, y) : nullptr; }
    EHitTest GetHitTestVariant() const { return m_eHitTest; }

protected:
    // The row of the kind id; a kind without a row is a programming fault and aborts.
    explicit CPartKind(int kind);

    // The construction sequence over the kind's devices, which must be one per device row. It sets the
    // initial state, so a kind that overrides SetState or PushDevicePositions calls it from its own
    // constructor (a base class's constructor would run the base's versions).
    void Construct(const std::vector<CCirDevice*>& devices, int withName, int initialState);
    void SetHitTestVariant(EHitTest variant) { m_eHitTest = variant; }

    // The device positions of the state just entered; the base pushes the row's position (if any)
    // into every device.
    virtual void PushDevicePositions(std::int32_t state, const SPartStateRow& row);
    // Pushes the table's row of the state; a state beyond the table pushes nothing, as a state the
    // kind does not know changes no position.
    void PushTablePositions(std::int32_t state, const PositionTable& table);

    // The standard press handler: with releaseAnywhere a release (mode 3) in state 2 anywhere on the
    // part springs back to 1 first. Over a hotspot: mode 0 presses (2), 3 releases (1), 5 toggles,
    // 2 sets the hotspot's cursor; a state change plays the effect. 1 when handled.
    int PressHotspot(int hit, int x, int y, int mode, int effect, bool releaseAnywhere);

    std::vector<CCirDevice*>& CirDevices() { return m_cirDevices; }

private:
    void LoadStatePicture(int picture);

    const SPartKindRow& m_row;
    EHitTest m_eHitTest = EHitTest::quiet;
    // The devices as their own class (the element base knows them as ICirDevice).
    std::vector<CCirDevice*> m_cirDevices;
};
