// Writes the seed corpora of the readers' fuzz targets from what the build assembled: symbol
// libraries, example drawings, their clipboard payloads and scripts, settings and PLC simulator
// files written by the program's own classes, wiring drawings, and texts in CP949. Small on purpose:
// one or two elements per library and the smallest examples, so the committed corpus stays a few
// hundred kB.
// Usage: zarvo_reader_seeds <install folder> <output folder>   (one folder per target below it)
#include "model/CElementLibrary.h"
#include "model/CPlcSimLink.h"
#include "platform/archive/CArchive.h"
#include "platform/script/CScripProcess.h"
#include "platform/settings/CSettings.h"
#include "platform/text/CodePage.h"
#include "platform/doc/CScriptedPrompt.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/CWiringContext.h"

#include <QGuiApplication>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int g_nFailures = 0;

void Put(const fs::path& dir, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    fs::create_directories(dir);
    std::ofstream file(dir / name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "could not write %s\n", (dir / name).string().c_str());
        ++g_nFailures;
    }
}

void Put(const fs::path& dir, const std::string& name, const std::string& text)
{
    Put(dir, name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The files of a folder with the extension (any letter case), in name order.
std::vector<fs::path> FilesOf(const fs::path& dir, const std::string& ext)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && Lower(entry.path().extension().string()) == ext)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string SafeName(const fs::path& file)
{
    return Lower(file.stem().string());
}

// A library of some of the elements of another, stored as the library stores itself; it must load.
std::vector<std::uint8_t> LibraryOf(const CElementLibrary& library, const std::vector<int>& indices)
{
    CArchive ar;
    ar << library.GetId() << library.GetName();
    ar.WriteCount(static_cast<std::uint32_t>(indices.size()));
    for (int i : indices)
        ar.WriteObject(library.GetAt(i));
    std::vector<std::uint8_t> bytes = ar.TakeBuffer();
    CElementLibrary check;
    if (!check.LoadFromBytes(bytes) || check.GetCount() != static_cast<int>(indices.size())) {
        std::fprintf(stderr, "a library of %zu elements of %s does not load\n", indices.size(),
                     library.GetName().c_str());
        ++g_nFailures;
    }
    return bytes;
}

// Libraries of the first and the last element of every symbol library; a drawing of them all; the
// scripts and names they carry.
void WriteLibrarySeeds(const fs::path& install, const fs::path& out, std::set<std::string>& scripts,
                       std::set<std::string>& names)
{
    CElementLibrary empty;
    Put(out / "fuzz_library", "empty.lib", empty.StoreToBytes());
    CUndoManager undo;
    CCircuitDoc drawing(&undo);
    int x = 0;
    for (const fs::path& file : FilesOf(install / "Library", ".lib")) {
        CElementLibrary library;
        std::string error;
        if (!library.LoadFromFile(file.string(), &error) || library.GetCount() == 0) {
            std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
            ++g_nFailures;
            continue;
        }
        for (int i = 0; i < library.GetCount(); ++i) {
            if (!library.GetAt(i)->GetScript().empty())
                scripts.insert(library.GetAt(i)->GetScript());
            names.insert(library.GetAt(i)->GetName());
        }
        const int last = library.GetCount() - 1;
        Put(out / "fuzz_library", SafeName(file) + ".lib",
            LibraryOf(library, last > 0 ? std::vector<int>{0, last} : std::vector<int>{0}));
        // The drawing takes each library's first element, as the palette hands it over.
        std::unique_ptr<CElectricObj> copy = library.GetAt(0)->Clone(&drawing);
        copy->Offset(x, 0);
        x += 100;
        drawing.AddObject(std::move(copy));
    }
    Put(out / "fuzz_cpg", "one_of_each_library.cpg", drawing.StoreToBytes());
}

// The smallest example drawings as the program stores them, and clipboard payloads of them.
void WriteDrawingSeeds(const fs::path& install, const fs::path& out)
{
    std::vector<fs::path> examples = FilesOf(install / "Example", ".cpg");
    std::sort(examples.begin(), examples.end(), [](const fs::path& a, const fs::path& b) {
        return fs::file_size(a) != fs::file_size(b) ? fs::file_size(a) < fs::file_size(b) : a < b;
    });
    CUndoManager undo;
    {
        CCircuitDoc blank(&undo);
        Put(out / "fuzz_cpg", "blank.cpg", blank.StoreToBytes());
        Put(out / "fuzz_paste", "nothing.clip", blank.MakeClipboardPayload({}));
    }
    std::map<std::string, int> taken;
    for (const fs::path& file : examples) {
        // The two smallest drawings of each symbol standard (the name ends in _KS or _IEC).
        const std::string stem = file.stem().string();
        if (++taken[stem.substr(stem.rfind('_') + 1)] > 2)
            continue;
        CCircuitDoc doc(&undo);
        std::string error;
        if (!doc.LoadFromFile(file.string(), &error)) {
            std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
            ++g_nFailures;
            continue;
        }
        Put(out / "fuzz_cpg", SafeName(file) + ".cpg", doc.StoreToBytes());
        const CElectricObjList roots = doc.GetObjectTree().GetRoots();
        Put(out / "fuzz_paste", SafeName(file) + ".clip", doc.MakeClipboardPayload(roots));
        if (roots.size() > 2)
            Put(out / "fuzz_paste", SafeName(file) + "_two.clip", doc.MakeClipboardPayload({roots[0], roots[1]}));
    }
}

// Settings files written by the settings class itself: every kind of value, texts that need quotes.
void WriteSettingsSeeds(const fs::path& out)
{
    char folder[] = "/tmp/zarvo-seeds-XXXXXX";
    if (!mkdtemp(folder)) {
        ++g_nFailures;
        return;
    }
    const std::string path = std::string(folder) + "/Zarvo.ini";
    auto take = [&](const std::string& name) {
        std::ifstream file(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Put(out / "fuzz_settings", name, bytes);
        fs::remove(path);
    };
    {
        CSettings settings(path);
        settings.SetString(CSettings::kPathKey, "path", "/opt/zarvo");
        settings.SetString(CSettings::kPositionKey, "version", "1.0.3");
        settings.WriteProfileString("Settings", "Standard", "KS");
        settings.WriteProfileInt("Settings", "Zoom", 150);
        settings.WriteProfileInt("Settings", "Negative", -2147483647 - 1);
        settings.SetBinary(std::string(CSettings::kAppKey) + "\\Window", "Placement", {0, 1, 2, 0x7F, 0x80, 0xFF});
        take("program.ini");
    }
    {
        CSettings settings(path);
        settings.WriteProfileString("Recent File List", "File1", "  leading and trailing  ");
        settings.WriteProfileString("Recent File List", "File2", "\"quoted\" \\ back\tslash\r\nline");
        settings.WriteProfileString("Recent File List", "File3", "회로도.CPG");
        settings.SetString(std::string(CSettings::kAppKey) + "\\Deep\\Nested\\Key", "Value", "=;#[]");
        take("quoting.ini");
    }
    Put(out / "fuzz_settings", "hand_edited.ini",
        std::string(
            "\xEF\xBB\xBF; a comment\r\n[software\\zarvo software\\zarvo\\settings]\r\nzoom = 0x10\r\nZOOM=99999999999\r\n"
            "[  Software\\\\Zarvo Software\\Zarvo\\Settings\\ ]\nStandard=\"IEC\nbroken=\"\\x4\"\n[unclosed\nname=value\n"));
    fs::remove_all(folder);
}

// Scripts with the blocks an element hands them: a terminal each, the element's state.
void WriteScriptSeeds(const fs::path& out, const std::set<std::string>& scripts)
{
    int n = 0;
    for (const std::string& script : scripts) {
        if (n >= 24)
            break;
        ScriptBlock block{};
        block[ScriptSlot::nState] = n % 2;
        block[ScriptSlot::nTerminal] = n % 4;
        block[ScriptSlot::nVoltageIn] = 220;
        block[ScriptSlot::nCurrentIn] = 150;
        block[ScriptSlot::nPhase] = 2147483647;
        std::vector<std::uint8_t> bytes(sizeof(ScriptBlock));
        std::memcpy(bytes.data(), block.data(), sizeof(ScriptBlock));
        bytes.insert(bytes.end(), script.begin(), script.end());
        Put(out / "fuzz_script", "element" + std::to_string(n++) + ".lua", bytes);
    }
    if (n == 0) {
        std::fprintf(stderr, "no element scripts found in the libraries\n");
        ++g_nFailures;
    }
}

// PLC simulator inputs in the layout of fuzz_plc: sections just large enough, too small, no file.
void WritePlcSeeds(const fs::path& out)
{
    auto seed = [&](const std::string& name, std::size_t dataSize, std::size_t ioSize, const std::string* file,
                    std::uint8_t fill) {
        std::vector<std::uint8_t> bytes;
        const std::size_t d = dataSize - 1;
        const std::size_t io = ioSize - 1;
        bytes = {static_cast<std::uint8_t>(d & 0xFF), static_cast<std::uint8_t>(d >> 8),
                 static_cast<std::uint8_t>(io & 0xFF), static_cast<std::uint8_t>(io >> 8),
                 static_cast<std::uint8_t>(file ? file->size() : 255)};
        if (file)
            bytes.insert(bytes.end(), file->begin(), file->end());
        for (std::size_t i = 0; i < dataSize; ++i)
            bytes.push_back(i >= CPlcSimLink::kOutputImageOffset ? fill : 0);
        Put(out / "fuzz_plc", name, bytes);
    };
    const std::string cpu4 = std::string("*") + char(CPlcSimLink::kCpuType);
    const std::string cpu96 = "*\x60";
    const std::string markOnly = "*";
    seed("running.plc", CPlcSimLink::kMinDataMemorySize, CPlcSimLink::kMinIoSize, &cpu4, 0xA5);
    seed("other_cpu.plc", CPlcSimLink::kMinDataMemorySize + 64, CPlcSimLink::kMinIoSize, &cpu96, 0xFF);
    seed("mark_only.plc", CPlcSimLink::kMinDataMemorySize, CPlcSimLink::kMinIoSize, &markOnly, 0x0F);
    seed("no_file.plc", CPlcSimLink::kMinDataMemorySize, CPlcSimLink::kMinIoSize, nullptr, 0x3C);
    seed("small_sections.plc", CPlcSimLink::kMinDataMemorySize - 1, CPlcSimLink::kMinIoSize - 1, &cpu4, 0x81);
}

// Texts in CP949: element names of the libraries and the program's messages, and some ASCII.
void WriteCp949Seeds(const fs::path& out, const std::set<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        if (joined.size() < 2000)
            joined += name + "\n";
    Put(out / "fuzz_cp949", "element_names.txt", Utf8ToCp949(joined));
    Put(out / "fuzz_cp949", "messages.txt",
        Utf8ToCp949("시뮬레이션을 시작할수 없습니다.\n 맵파일 접근 에러\nSLOT 타입 미설정\n"));
    Put(out / "fuzz_cp949", "mixed.txt",
        Utf8ToCp949("Lamp PL_1 램프 ABCabc 0123 ~!@#") + std::string("\x81\x41\xFE\xFE\xC8", 5));
}

// The archive target's own little record hierarchy (fuzz_archive): a header, then records of its
// node and leaf classes, linked and nested.
class FuzzNode : public CObject {
    DECLARE_SERIAL(FuzzNode)
public:
    std::int32_t m_nValue = 0;
    std::string m_strName;
    CRect m_rect;
    std::vector<CObject*> m_children;
    CObject* m_pLink = nullptr;
    void Serialize(CArchive& ar) override
    {
        ar << m_nValue << m_strName << m_rect;
        ar.WriteCount(static_cast<std::uint32_t>(m_children.size()));
        for (CObject* child : m_children)
            ar.WriteObject(child);
        ar.WriteObject(m_pLink);
    }
};
IMPLEMENT_SERIAL(FuzzNode, CObject, 0)

class FuzzLeaf : public CObject {
    DECLARE_SERIAL(FuzzLeaf)
public:
    double m_dValue = 0;
    void Serialize(CArchive& ar) override { ar << m_dValue; }
};
IMPLEMENT_SERIAL(FuzzLeaf, CObject, 1)

void WriteArchiveSeeds(const fs::path& out)
{
    FuzzLeaf leaf;
    leaf.m_dValue = 2.5;
    FuzzNode inner;
    inner.m_nValue = 7;
    inner.m_strName = "inner";
    inner.m_children = {&leaf};
    FuzzNode outer;
    outer.m_nValue = -1;
    outer.m_strName = "outer";
    outer.m_rect = CRect(1, 2, 30, 40);
    outer.m_children = {&inner, &leaf};
    outer.m_pLink = &inner;
    inner.m_pLink = &outer; // a cycle, as a crafted stream may hold
    CArchive ar;
    ar << std::int32_t(3) << std::string("document");
    ar.WriteCount(2);
    ar.WriteObject(&outer);
    ar.WriteObject(&leaf);
    Put(out / "fuzz_archive", "nodes.bin", ar.TakeBuffer());
}

// A wiring drawing's part at (x, y), made by the document's factory as the palette makes it.
void AddSeedWiringPart(CRealDoc& doc, int kind, int x, int y)
{
    std::unique_ptr<CObj> part = doc.GetFactory().CreateObjectByType(kind, 1, 1);
    const CRect r = part->GetObjRect();
    part->MoveTo(CRect(x, y, x + r.Width(), y + r.Height()), 0);
    doc.AddRootObject(std::move(part));
}

// Wiring drawings as the program stores them: an empty one, and a lamp and a push switch with a
// wire of two segments and a free text.
void WriteWiringDrawingSeeds(const fs::path& out)
{
    CWiringContext context;
    {
        CRealDoc blank;
        Put(out / "fuzz_rpg", "blank.rpg", blank.StoreToBytes());
    }
    CRealDoc doc;
    AddSeedWiringPart(doc, 68, 100, 100);
    AddSeedWiringPart(doc, 1, 300, 100);
    std::unique_ptr<CObj> wire = doc.GetFactory().CreateObjectByType(503, 0, 1);
    auto* chain = static_cast<CListManager*>(wire.get());
    auto corner0 = std::make_shared<CPoint>(150, 200);
    auto corner1 = std::make_shared<CPoint>(150, 250);
    auto corner2 = std::make_shared<CPoint>(320, 250);
    auto* first = new CRealLine;
    first->AttachPoints(corner0, corner1);
    chain->InsertHeadLine(first);
    auto* second = new CRealLine;
    second->AttachPoints(corner1, corner2);
    chain->AppendLine(second);
    doc.AddRootObject(std::move(wire));
    std::unique_ptr<CObj> text = doc.GetFactory().CreateObjectByType(500, 0, 1);
    text->MoveTo(CRect(400, 400, 460, 420), 0);
    doc.AddRootObject(std::move(text));
    doc.GetPageSetting().SetPageName("seed");
    Put(out / "fuzz_rpg", "lamp_switch_wire.rpg", doc.StoreToBytes());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <install folder> <output folder>\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const fs::path install = argv[1];
    const fs::path out = argv[2];
    for (const char* target : {"fuzz_library", "fuzz_cpg", "fuzz_paste", "fuzz_settings", "fuzz_script", "fuzz_plc",
                               "fuzz_cp949", "fuzz_archive", "fuzz_rpg"}) {
        std::error_code ignored;
        fs::remove_all(out / target, ignored);
    }
    std::set<std::string> scripts;
    std::set<std::string> names;
    WriteLibrarySeeds(install, out, scripts, names);
    WriteDrawingSeeds(install, out);
    WriteSettingsSeeds(out);
    WriteScriptSeeds(out, scripts);
    WritePlcSeeds(out);
    WriteCp949Seeds(out, names);
    WriteArchiveSeeds(out);
    WriteWiringDrawingSeeds(out);
    return g_nFailures == 0 ? 0 : 1;
}
