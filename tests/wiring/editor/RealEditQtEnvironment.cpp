// Parts and texts of a drawing write into their pictures, and text needs the
// application's fonts: this program gets its application before any test runs, whichever test
// draws first.
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

namespace {

class CRealEditQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnsureQtApplication(); }
};

[[maybe_unused]] const ::testing::Environment* const kRealEditQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new CRealEditQtEnvironment);

} // namespace
