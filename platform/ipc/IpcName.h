#pragma once
// Kernel object names of the original (file mappings, events) become POSIX names for shm_open and
// sem_open: one leading slash, no other slash, a length every POSIX call accepts. Every program of
// the system and the stand-in of the PLC simulator go through this one mapping, so they meet.
#include <string>
#include <string_view>

// "DRAMMAP" -> "/zarvo-DRAMMAP". A "Global\" or "Local\" prefix is dropped (there are no sessions
// here); slashes, backslashes and control bytes become '_'; names too long for sem_open are cut
// and given a hash of the whole name so that two long names stay apart. Case is kept: the
// original's names are case-sensitive too.
std::string PosixIpcName(std::string_view windowsName);
