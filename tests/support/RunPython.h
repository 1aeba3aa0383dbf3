#pragma once
// Runs a short Python program (python3 -c) with one argument and returns what it printed, its
// errors included, so a test can read a file back with an outside library (xlrd, ezdxf).
#include <string>

// The distribution's interpreter, which has the distribution's libraries (ezdxf, xlrd) and starts at
// once; "python3" from the search path only where there is none.
const char* PythonInterpreter();

std::string RunPython(const std::string& script, const std::string& arg);
