#pragma once
// The reason a reader of outside bytes gives the user when it refuses a file, in Korean. The
// readers' own texts (CArchiveException::what(), the standard library's) are English and name the
// detail a developer looks for; a learner is told only what kind of damage it is: cut short, an
// unknown kind of element, an absurd size, or otherwise wrong contents.
#include <exception>
#include <string>

std::string ReadFailureReason(const std::exception& e);
