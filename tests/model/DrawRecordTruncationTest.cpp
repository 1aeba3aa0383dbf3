// Every primitive and grid record cut short anywhere is refused by the archive with an error; none
// is half read into an object that survives.
#include "model/CDrawDecoRect.h"
#include "model/CDrawPlug.h"
#include "model/CDrawRect.h"
#include "model/CDrawText.h"
#include "model/CLattice.h"

#include "DrawTestSupport.h"

#include <gtest/gtest.h>

using namespace drawtest;

TEST(DrawRecords, EveryTruncationIsAnArchiveError)
{
    CDrawRect rect(CRect(1, 2, 3, 4));
    CDrawPlug plug(CRect(1, 2, 3, 4));
    CDrawText text(CRect(1, 2, 3, 4));
    CDrawDecoRect deco(CRect(1, 2, 3, 4));
    deco.m_strCaption = std::string(300, 'c');
    CLattice lattice;
    const CObject* objects[] = {&rect, &plug, &text, &deco, &lattice};
    for (const CObject* obj : objects) {
        const Bytes whole = StoreObject(*obj);
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            CArchive ar(Bytes(whole.begin(), whole.begin() + cut));
            EXPECT_THROW(delete ar.ReadObject(), CArchiveException)
                << obj->GetRuntimeClass()->m_lpszClassName << " cut at " << cut;
        }
        CArchive ar(whole);
        std::unique_ptr<CObject> back(ar.ReadObject());
        EXPECT_TRUE(back && back->GetRuntimeClass() == obj->GetRuntimeClass());
        EXPECT_TRUE(ar.IsAtEnd());
    }
}
