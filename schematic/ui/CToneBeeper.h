#pragma once
// The push tool's click: a sine tone played through the default audio device. Without a device
// (or with the null driver of the tests) it stays silent.
#include "schematic/ui/CSchematicHost.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

class CToneBeeper : public IBeeper {
public:
    CToneBeeper() = default;
    ~CToneBeeper() override;
    CToneBeeper(const CToneBeeper&) = delete;
    CToneBeeper& operator=(const CToneBeeper&) = delete;

    void Beep(int frequency, int milliseconds) override;

private:
    bool Open();

    bool m_bTried = false;
    ALCdevice_struct* m_pDevice = nullptr;
    ALCcontext_struct* m_pContext = nullptr;
    unsigned m_nSource = 0;
    unsigned m_nBuffer = 0;
};
