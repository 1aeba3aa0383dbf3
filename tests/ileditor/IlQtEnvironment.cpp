// The shell's windows are widgets: this program gets its application before any test runs, whichever
// test makes the first window.
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

namespace {

class CIlQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnsureQtApplication(); }
};

[[maybe_unused]] const ::testing::Environment* const kIlQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new CIlQtEnvironment);

} // namespace
