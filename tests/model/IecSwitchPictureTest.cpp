// The IEC push buttons and limit switches drawn with a name the element dialog placed: the
// actuator keeps clear of the name, at rest and operated.
#include "LibraryCircuit.h"

#include "model/CElectricObj.h"
#include "model/ui/dialogs/ElementDialogData.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include <string>

using namespace libtest;

namespace {

// Where a text the painter wrote lies on the device: from its baseline start, in its font.
QRectF IecSwitchNameBox(const CRecordedPrimitive& text)
{
    const QFontMetricsF metrics(text.font, nullptr);
    const QPointF at = text.points.isEmpty() ? QPointF() : text.points.front();
    return {at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(text.text), metrics.height()};
}

} // namespace

// The fault: in IEC the push buttons' and limit switches' actuators ran through the last letter of
// a name the element dialog placed (PB0, LS1), on screen and in print. No stroke of the symbol
// crosses the name, at rest or operated.
TEST(IecSwitchPicture, APushButtonsOrLimitSwitchsActuatorStaysClearOfItsName)
{
    EnsureQtApplication();
    struct SNamedSwitch {
        const char* element;
        const char* name;
    };
    for (const SNamedSwitch& s : {SNamedSwitch{"PB-a", "PB0"}, SNamedSwitch{"PB-b", "PB1"}, SNamedSwitch{"LS-a", "LS1"},
                                  SNamedSwitch{"LS-b", "LS2"}}) {
        for (const int operated : {0, 1}) {
            SCOPED_TRACE(std::string(s.element) + (operated ? " operated" : " at rest"));
            LibraryCircuit c("IEC");
            CElectricObj& sw = c.Place("SWITCH", s.element, 200, 90);
            StoreNameAndLabel(sw, s.name);
            if (operated)
                LibraryCircuit::Operate(sw, sw.GetState() ? 0 : 1);
            CRecordingPaintDevice device(1000, 1000);
            {
                QPainter p(&device);
                sw.DrawSimulation(p, nullptr);
            }
            const CRecordedPrimitive* name = nullptr;
            for (const CRecordedPrimitive& item : device.Items())
                if (item.kind == CRecordedPrimitive::Kind::text && item.text == QString::fromUtf8(s.name))
                    name = &item;
            ASSERT_NE(name, nullptr) << device.Dump();
            const QRectF nameBox = IecSwitchNameBox(*name);
            for (const CRecordedPrimitive& item : device.Items()) {
                if (item.kind == CRecordedPrimitive::Kind::text)
                    continue;
                // A stroke crosses the name where a point along it lies in the name's box.
                bool crosses = false;
                for (int i = 0; i + 1 < item.points.size() && !crosses; ++i)
                    for (int k = 0; k <= 20 && !crosses; ++k)
                        crosses = nameBox.contains(item.points[i] + (item.points[i + 1] - item.points[i]) * (k / 20.0));
                if (item.kind == CRecordedPrimitive::Kind::ellipse)
                    crosses = item.rect.intersects(nameBox);
                EXPECT_FALSE(crosses) << "a stroke at " << item.rect.x() << "," << item.rect.y() << " "
                                      << item.rect.width() << "x" << item.rect.height() << " crosses the name at "
                                      << nameBox.x() << "," << nameBox.y() << " " << nameBox.width() << "x"
                                      << nameBox.height();
            }
        }
    }
}
