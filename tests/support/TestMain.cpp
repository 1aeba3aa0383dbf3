// The main of every test program. ctest hands the tests one environment variable only (its list of
// variables is split apart on the way through test discovery), and a test program run whole, as
// the sanitizer stage runs them, gets none: so the program sets what the tests need itself, where
// the caller has not set it already. Settings go to a folder of the run's own, never to the
// user's configuration.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("ZARVO_INSTALL_DIR", ZARVO_BUILD_INSTALL_DIR, 0);
    QTemporaryDir config;
    if (config.isValid())
        setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
