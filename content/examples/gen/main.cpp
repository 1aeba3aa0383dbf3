// Builds the practice examples' drawings from their text sources:
//   zarvo_examplegen <source folder> <library folder> <output folder>
// Every "<name>.ex" becomes "<name>_KS.CPG" and "<name>_IEC.CPG": copies of the library elements
// the source names, placed and wired in a schematic document and saved through the document's own
// file code, so a drawing reads back exactly as the program writes it. Nothing is written for a
// source with an error.
#include "ExampleSource.h"

#include "model/CElementLibrary.h"
#include "model/CWireObj.h"
#include "model/ui/dialogs/ElementDialogData.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <map>
#include <memory>

namespace {

CElementLibrary* Library(const std::string& folder, const std::string& file)
{
    static std::map<std::string, std::unique_ptr<CElementLibrary>> cache;
    auto& slot = cache[file];
    if (!slot) {
        slot = std::make_unique<CElementLibrary>();
        std::string error;
        if (!slot->LoadFromFile(folder + "/" + file, &error)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
            slot.reset();
            cache.erase(file);
            return nullptr;
        }
    }
    return slot.get();
}

bool Build(const CExampleSource& source, const std::string& srcPath, const std::string& libFolder, int standard,
           const std::string& outPath)
{
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    doc.SetSymbolStandard(standard);
    doc.SetDescription(source.title);
    for (const CExamplePlace& p : source.places) {
        CElementLibrary* lib = Library(libFolder, ExampleLibraryFile(p.library, standard));
        const int index = lib ? lib->FindByName(p.element) : CElementLibrary::nNoSelection;
        CElectricObj* model = lib ? lib->GetAt(index) : nullptr;
        if (!model) {
            std::fprintf(stderr, "%s:%d: no element %s in %s\n", srcPath.c_str(), p.line, p.element.c_str(),
                         ExampleLibraryFile(p.library, standard).c_str());
            return false;
        }
        lib->SetSelectedIndex(CElementLibrary::nNoSelection);
        std::unique_ptr<CElectricObj> copy = model->Clone(&doc);
        const CRect r = model->GetSymbolRect();
        copy->MoveTo(CRect(p.x, p.y, p.x + r.Width(), p.y + r.Height()), nullptr);
        // Named as the element dialog names it, with the name's label beside the symbol, unless the
        // source moves the label clear of a symbol that draws where the dialog puts it.
        if (!p.name.empty())
            StoreNameAndLabel(*copy, p.name);
        if (const CExampleLabel& at = p.labels[standard]; at.placed) {
            CRect label = copy->GetLabelRect();
            label.OffsetRect(p.x + at.dx - label.left, p.y + at.dy - label.top);
            if (label.left < 0 || label.top < 0) {
                std::fprintf(stderr, "%s:%d: the label leaves the drawing\n", srcPath.c_str(), p.line);
                return false;
            }
            copy->SetLabelRect(label);
        }
        if (p.rating >= 0)
            copy->SetMaxCurrent(p.rating);
        if (p.set >= 0)
            copy->SetSetValue(p.set);
        if (p.power >= 0)
            copy->SetPower(p.power);
        doc.AddObject(std::move(copy));
    }
    for (const CExampleWire& w : source.wires) {
        for (std::size_t i = 0; i + 3 < w.xy.size(); i += 2) {
            auto wire = std::make_unique<CWireObj>();
            wire->SetPoints({CPoint(w.xy[i], w.xy[i + 1]), CPoint(w.xy[i + 2], w.xy[i + 3])});
            wire->BuildPorts();
            doc.AddObject(std::move(wire));
        }
    }
    std::string error;
    if (!doc.SaveToFile(outPath, &error)) {
        std::fprintf(stderr, "%s: %s\n", outPath.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <source folder> <library folder> <output folder>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList sources = QDir(QString::fromLocal8Bit(argv[1])).entryList({"*.ex"}, QDir::Files, QDir::Name);
    bool ok = !sources.isEmpty();
    for (const QString& name : sources) {
        const std::string path = std::string(argv[1]) + "/" + name.toStdString();
        CExampleSource source;
        std::vector<std::string> errors;
        if (!ReadExampleSource(path, source, errors)) {
            for (const std::string& e : errors)
                std::fprintf(stderr, "%s\n", e.c_str());
            ok = false;
            continue;
        }
        const std::string base = std::string(argv[3]) + "/" + QFileInfo(name).completeBaseName().toStdString();
        ok = Build(source, path, argv[2], 0, base + "_KS.CPG") && ok;
        ok = Build(source, path, argv[2], 1, base + "_IEC.CPG") && ok;
    }
    return ok ? 0 : 1;
}
