#pragma once
// The shipped symbol libraries as the model tests read them, from the build's install folder. The
// content checks (LibraryContentTest.cpp) and the circuits of library elements
// (LibraryCircuitTest.cpp) take their elements from the same cache.
#include "model/CElementLibrary.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace libtest {

inline std::string LibraryPath(const std::string& file)
{
    return std::string(ZARVO_BUILD_INSTALL_DIR) + "/Library/" + file;
}

// Each library file read once for the whole test program.
inline CElementLibrary& Library(const std::string& file)
{
    static std::map<std::string, std::unique_ptr<CElementLibrary>> cache;
    auto& slot = cache[file];
    if (!slot) {
        slot = std::make_unique<CElementLibrary>();
        std::string error;
        EXPECT_TRUE(slot->LoadFromFile(LibraryPath(file), &error)) << file << ": " << error;
    }
    return *slot;
}

} // namespace libtest
