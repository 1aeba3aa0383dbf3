/*
 * Links path tree nodes into parent and sibling lists and recycles them, allocating and freeing
 * nothing.
 */
#include "model/CPathNode.h"

#include <cassert>

void CPathNode::AppendChild(CPathNode* child)
{
    assert(child && !child->m_pParent && !child->m_pNext && !child->m_pPrev);
    child->m_pParent = this;
    child->m_pPrev = m_pLastChild;
    if (m_pLastChild)
        m_pLastChild->m_pNext = child;
    else
        m_pFirstChild = child;
    m_pLastChild = child;
}

// The dropped children keep their own parent and sibling links, so each needs Reset before
// AppendChild accepts it again.
void CPathNode::DropChildren()
{
    m_pFirstChild = nullptr;
    m_pLastChild = nullptr;
}

void CPathNode::Reset(CNode* node, CPort* entry, std::int32_t value)
{
    m_pParent = m_pNext = m_pPrev = m_pFirstChild = m_pLastChild = nullptr;
    m_pNode = node;
    m_pEntry = entry;
    m_nValue = value;
}
