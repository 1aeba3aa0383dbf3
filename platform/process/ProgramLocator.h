#pragma once
// Where the programs of the system lie: the original found each as a fixed name in the install
// folder ("\Zarvo.exe", "\Nimbrel.exe"). Here the programs are installed side by side in one
// folder (bin/), while in the build tree each lies in its own folder; so a program is looked for
// beside the running one first, then where the build put it, then on the search path.
#include <string>

// The first executable file of: <folder of the running program>/name, buildPath (may be empty),
// name on $PATH. "" when there is none.
std::string LocateProgram(const std::string& name, const std::string& buildPath = {});
