#pragma once
// The plug-in's string table: the texts of its messages, captions and dialogs, by id (15361 and up).
// The plug-in owns its strings, so every host shows the same texts and a test can name the message
// it expects by id. Texts are kept in UTF-8 here and handed out as CP949, the form the records and
// the environment's message boxes take.
#include <string>

// The CP949 text of a string id, "" for an id the table does not hold.
std::string ILLoadString(int id);
// The UTF-8 text of a string id, nullptr for an id the table does not hold.
const char* ILStringUtf8(int id);

// Ids that several areas use.
enum : int {
    kILStrCaption = 15372, // the caption of every message box of the plug-in
    kILStrNoMemory = 15383,
};
