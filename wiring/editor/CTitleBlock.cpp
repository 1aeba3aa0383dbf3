#include "wiring/editor/CTitleBlock.h"

#include "platform/archive/CArchive.h"

bool CTitleBlock::operator==(const CTitleBlock& other) const = default;

void CTitleBlock::Serialize(CArchive&) {}
