// Part kinds write pin numbers, values and contact labels into their drawings, and text needs the
// application's fonts: this program gets its application before any test runs, whichever test
// draws first.
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

namespace {

class CPartKindQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnsureQtApplication(); }
};

[[maybe_unused]] const ::testing::Environment* const kPartKindQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new CPartKindQtEnvironment);

} // namespace
