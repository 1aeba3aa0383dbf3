#pragma once
// Shared-memory sections and named events live in a name space every user of the machine shares,
// so a section or event found under one of our names may have been put there by someone else to
// read or steer what passes through it. One we did not make ourselves, or that others may open,
// is refused.
#include <string>

struct stat;

// Empty when the object described is ours and closed to everybody else; otherwise why it is not.
std::string IpcOwnerProblem(const struct stat& st, const std::string& what);
// The same for a named event's POSIX name (its semaphore file); empty when it cannot be examined
// on this system.
std::string NamedEventOwnerProblem(const std::string& posixName);
