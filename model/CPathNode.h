#pragma once
// One junction of a source's path tree. A chain head stands for the junction of one source terminal;
// the junctions that the chain's phase reached in a step hang below it as children, in the order they
// were found, and are dropped again at the end of the step.
//
// The links are plain pointers: the source circuit that made the nodes owns them all (see
// CSourceCircuit), so the tree never deletes through its links.
#include <cstdint>

class CNode;
class CPort;

class CPathNode {
public:
    CPathNode() = default;
    CPathNode(CNode* node, CPort* entry, std::int32_t value) : m_pNode(node), m_pEntry(entry), m_nValue(value) {}

    // Appends a node as the last child. The child must not hang anywhere yet.
    void AppendChild(CPathNode* child);
    // Forgets the children (their owner frees or reuses them).
    void DropChildren();

    CPathNode* GetParent() const { return m_pParent; }
    CPathNode* GetNextSibling() const { return m_pNext; }
    CPathNode* GetPrevSibling() const { return m_pPrev; }
    CPathNode* GetFirstChild() const { return m_pFirstChild; }
    CNode* GetNode() const { return m_pNode; }
    CPort* GetEntryTerminal() const { return m_pEntry; }
    std::int32_t GetValue() const { return m_nValue; }

    // Gives a node of the owner's pool a new identity; its links are cleared.
    void Reset(CNode* node, CPort* entry, std::int32_t value);

private:
    CPathNode* m_pParent = nullptr;
    CPathNode* m_pNext = nullptr;
    CPathNode* m_pPrev = nullptr;
    CPathNode* m_pFirstChild = nullptr;
    CPathNode* m_pLastChild = nullptr; // appending stays constant-time for long chains
    CNode* m_pNode = nullptr;
    CPort* m_pEntry = nullptr;
    std::int32_t m_nValue = 0; // carried into the search: 255, or a temperature sensor's reading
};
