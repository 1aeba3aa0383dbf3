#pragma once
// Names of kernel objects for one test: tests of several builds may run at once on one machine.
#include <string>
#include <unistd.h>

inline std::string UniqueIpcName(const std::string& base)
{
    static int counter = 0;
    return base + "-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}
