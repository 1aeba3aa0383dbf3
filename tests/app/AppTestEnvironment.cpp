// Every test of the application works on settings and a help collection of its own and never meets
// a running program's socket: all live in a fresh temporary folder of this test process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
class AppTestEnvironment : public ::testing::Environment {
public:
    AppTestEnvironment()
    {
        namespace fs = std::filesystem;
        m_folder = fs::temp_directory_path() / ("zarvo-app-tests-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        setenv("ZARVO_SETTINGS_FILE", (m_folder / "Zarvo.ini").c_str(), 1);
        setenv("ZARVO_INSTANCE_SOCKET", (m_folder / "instance").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_folder / "cache").c_str(), 1); // the help collection
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

private:
    std::filesystem::path m_folder;
};

// Made before main runs, so the variables are set before any test makes an application object.
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new AppTestEnvironment);
} // namespace
