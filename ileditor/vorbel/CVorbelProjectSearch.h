#pragma once
// The stand-in's project-wide find and cross reference: each open program's stored IL section is
// handed to the plug-in (ILPlugin::MultiFindIL, CrossReferenceIL) as a file of its own, and the
// results the plug-in gives the host are listed in a dialog, one row each with the program's name
// and the record index. They search the programs as last saved.
#include "ileditor/host/ILHost.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class CMemoryHost;
class ILPlugin;
class QWidget;

class CVorbelProjectSearch {
public:
    struct Program {
        ILWindowId window = 0;
        QString path;
    };
    // The rows of a project-wide find for text (CP949) over the programs' stored sections.
    static QStringList FindRows(CMemoryHost& host, ILPlugin& plugin, const std::vector<Program>& programs,
                                const std::string& text, bool wholeText);
    static QStringList CrossReferenceRows(CMemoryHost& host, ILPlugin& plugin, const std::vector<Program>& programs);
    // Asks for the text and lists the rows of the find (crossReference: the cross reference instead).
    static void Run(QWidget* owner, CMemoryHost& host, ILPlugin& plugin, const std::vector<Program>& programs,
                    bool crossReference);

private:
    // Calls search(fd) with the program's IL section copied to the start of a temporary file; false
    // when the program file has no readable section.
    template <typename Search> static bool WithSection(const QString& path, Search&& search);
};
