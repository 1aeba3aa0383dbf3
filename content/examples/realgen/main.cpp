// Builds the real-wiring practice examples from their text sources:
//   zarvo_realexamplegen <source folder> <output folder>
// Every "<name>.rex" becomes "<name>.RPG", made through the wiring editor's own objects and saved
// through the document's own file code. Nothing is written for a source with an error.
//   zarvo_realexamplegen --kinds <id>...
// prints where the terminals of the part kinds lie, for writing a source.
#include "RealExampleBuilder.h"

#include "wiring/editor/CRealDoc.h"

#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
    // The labels are measured in the fonts they are drawn in.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "--kinds") {
        std::vector<int> kinds;
        for (int i = 2; i < argc; ++i)
            kinds.push_back(std::atoi(argv[i]));
        CRealExampleBuilder::DescribeKinds(kinds, std::cout);
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source folder> <output folder> | --kinds <id>...\n", argv[0]);
        return 2;
    }
    const QStringList sources = QDir(QString::fromLocal8Bit(argv[1])).entryList({"*.rex"}, QDir::Files, QDir::Name);
    bool ok = !sources.isEmpty();
    for (const QString& name : sources) {
        const std::string path = std::string(argv[1]) + "/" + name.toStdString();
        CRealExampleSource source;
        std::vector<std::string> errors;
        CRealDoc doc;
        if (ReadRealExampleSource(path, source, errors) && CRealExampleBuilder::Build(source, path, doc, errors)) {
            const std::string out =
                std::string(argv[2]) + "/" + QFileInfo(name).completeBaseName().toStdString() + ".RPG";
            std::string error;
            if (!doc.SaveToFile(out, &error))
                errors.push_back(out + ": " + error);
        }
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        ok = ok && errors.empty();
    }
    return ok ? 0 : 1;
}
