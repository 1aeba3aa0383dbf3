/*
 * Runs a Python snippet through a shell pipe and collects its output. Errors share that stream
 * through 2>&1. When the pipe cannot be opened the result is empty; otherwise pclose waits for the
 * interpreter on return.
 */
#include "tests/support/RunPython.h"

#include <cstdio>
#include <filesystem>
#include <memory>

const char* PythonInterpreter()
{
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

std::string RunPython(const std::string& script, const std::string& arg)
{
    const std::string command = std::string(PythonInterpreter()) + " -c '" + script + "' '" + arg + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
        out += buffer;
    return out;
}
