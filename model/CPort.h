#pragma once
// A terminal of a circuit object: the one place where an object touches the rest of the circuit.
// Terminals on the same drawing point meet in one junction (CNode).
//
// Ownership: the owner's terminal list owns its ports. The partner, owner and junction are used,
// not owned. Ports are not stored in files; owners rebuild them.
#include "model/CCircuitHeap.h"
#include "model/CTraceResult.h"
#include "platform/archive/CObject.h"
#include "platform/geometry/CGeometry.h"

#include <cstdint>

class CCircuitObj;
class CNode;

class CPort : public CObject {
    DECLARE_DYNAMIC(CPort)
public:
    // Beside their objects (see CCircuitHeap).
    static void* operator new(std::size_t size) { return CCircuitHeap::Hot().Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { CCircuitHeap::Hot().Free(p, size); }

    CPort(std::int32_t x, std::int32_t y, std::int32_t originX, std::int32_t originY, CCircuitObj* owner,
          std::uint16_t number);
    // Leaves the junction it names, so no junction keeps a dead terminal.
    ~CPort() override;
    CPort(const CPort&) = delete;
    CPort& operator=(const CPort&) = delete;

    std::int32_t GetX() const { return m_nX; }
    std::int32_t GetY() const { return m_nY; }
    CPoint GetPosition() const { return {m_nX, m_nY}; }
    void SetPosition(std::int32_t x, std::int32_t y)
    {
        m_nX = x;
        m_nY = y;
    }
    // The owner's position when the port was made; the owner moves and rotates its ports from it.
    std::int32_t GetOriginX() const { return m_nOriginX; }
    std::int32_t GetOriginY() const { return m_nOriginY; }
    void SetOrigin(std::int32_t x, std::int32_t y)
    {
        m_nOriginX = x;
        m_nOriginY = y;
    }

    // Position in the owner's terminal list.
    int GetNumber() const { return m_nNumber; }
    CCircuitObj* GetOwner() const { return m_pOwner; }
    // The owner's terminal this one conducts to when no particular phase is asked; null when none.
    CPort* GetPartner() const { return m_pPartner; }
    void SetPartner(CPort* partner) { m_pPartner = partner; }
    // Null until the port is added to a binding node map. SetNode belongs to the node map.
    CNode* GetNode() const { return m_pNode; }
    void SetNode(CNode* node) { m_pNode = node; }

    // 1 when the owner absorbs the signal arriving here, else 0.
    int OfferSignal(std::int32_t value, std::int32_t sourceIndex, std::int32_t phase);
    CTraceResult ForwardTrace(std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex);
    CTraceResult ForwardLoadTrace(std::int32_t motorType, std::int32_t phase, std::int32_t otherPhase,
                                  std::int32_t sourceIndex);
    // Resistance of the path that begins at this terminal, in ohms or one of the sentinels.
    float GetPathLoad(std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex);

private:
    std::int32_t m_nX = 0;
    std::int32_t m_nY = 0;
    std::uint16_t m_nNumber = 0;
    CPort* m_pPartner = nullptr;
    CCircuitObj* m_pOwner = nullptr;
    CNode* m_pNode = nullptr;
    std::int32_t m_nOriginX = 0;
    std::int32_t m_nOriginY = 0;
};
