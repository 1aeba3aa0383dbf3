// Every reader of a drawing, project, library, workbook or picture refuses, at once and with its
// usual "cannot read" answer, a name that is no regular file: a named pipe no one writes to (which
// would hold the program forever), a link to a device that never ends or reads as empty, a folder.
#include "app/CFileManager.h"
#include "model/CElementLibrary.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/io/SafeSave.h"
#include "platform/workbook/CBiffReader.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/objects/CDibImage.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

struct NoRegularFileCase {
    const char* what;
    std::function<void(const std::string& path)> make;
};

// What each reader answers for a path: "" when it read a file, else its message.
struct FileReaderCase {
    const char* name; // the extension the reader is offered
    std::function<std::string(const std::string& path)> read;
    const char* refusal;
};

std::string ReadDrawing(const std::string& path)
{
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    std::string error;
    return doc.LoadFromFile(path, &error) ? std::string() : error;
}

std::string ReadWiring(const std::string& path)
{
    CRealDoc doc;
    std::string error;
    return doc.LoadFromFile(path, &error) ? std::string() : error;
}

std::string ReadLibrary(const std::string& path)
{
    CElementLibrary library;
    std::string error;
    return library.LoadFromFile(path, &error) ? std::string() : error.substr(0, error.find(" /"));
}

std::string ReadWorkbook(const std::string& path)
{
    std::string error;
    return CBiffReader::ReadFile(path, "Sheet1", &error) ? std::string() : error;
}

std::string ReadPicture(const std::string& path)
{
    CDibImage image;
    return image.LoadFromFile(path) ? std::string() : std::string("refused");
}

std::string ReadProject(const std::string& path)
{
    CScriptedPrompt prompt;
    CFileManager files(nullptr, &prompt);
    const std::string text = files.ReadTextFile(path);
    const std::vector<std::string> told = prompt.GetMessageTexts();
    return text.empty() && !told.empty() ? told.front() : std::string();
}

const FileReaderCase kReaders[] = {
    {"CPG", ReadDrawing, "the file cannot be read"},
    {"RPG", ReadWiring, "파일을 읽을 수 없습니다."},
    {"EPJ", ReadProject, "file open error!"},
    {"LIB", ReadLibrary, "cannot open the library file"},
    {"xls", ReadWorkbook, "the file cannot be read"},
    {"GIF", ReadPicture, "refused"},
    {"JPG", ReadPicture, "refused"},
};

const NoRegularFileCase kNoFiles[] = {
    {"a named pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    {"a link to /dev/zero", [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); }},
    {"a link to /dev/null", [](const std::string& path) { ASSERT_EQ(::symlink("/dev/null", path.c_str()), 0); }},
    {"a folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }},
};

} // namespace

TEST(NoRegularFile, ReadWholeFileRefusesPipesDevicesAndFolders)
{
    QTemporaryDir dir;
    int n = 0;
    for (const NoRegularFileCase& c : kNoFiles) {
        const std::string path = dir.path().toStdString() + "/x" + std::to_string(n++) + ".CPG";
        c.make(path);
        EXPECT_FALSE(ReadWholeFile(path).has_value()) << c.what;
        EXPECT_FALSE(ReadWholeFile(path, 16).has_value()) << c.what;
    }
}

TEST(NoRegularFile, EveryReaderRefusesItWithItsCannotReadAnswer)
{
    QTemporaryDir dir;
    int n = 0;
    for (const FileReaderCase& reader : kReaders) {
        for (const NoRegularFileCase& c : kNoFiles) {
            const std::string path = dir.path().toStdString() + "/x" + std::to_string(n++) + "." + reader.name;
            c.make(path);
            EXPECT_EQ(reader.read(path), reader.refusal) << reader.name << " reader on " << c.what;
        }
    }
}
