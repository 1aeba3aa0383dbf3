#pragma once
// The stand-in's project-wide find and cross reference: each open program's stored IL section is
// handed to the plug-in (ILPlugin::MultiFindIL, CrossReferenceIL) as a file of its own, and the
// results the plug-in gives the host become rows, each with the program's name and the record
// index, which the main frame lists in its results pane (CVorbelSearchResults). They search the
// programs as last saved.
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
    // One result: the program's file, the record the plug-in reported and the row that shows it.
    struct Result {
        QString path;
        std::int32_t record = -1;
        QString row;
        std::string found; // what was found there (CP949): the operand, or the name referred to
    };
    // The results of a project-wide find for text (CP949) over the programs' stored sections.
    static std::vector<Result> Find(CMemoryHost& host, ILPlugin& plugin, const std::vector<Program>& programs,
                                    const std::string& text, bool wholeText);
    static std::vector<Result> CrossReference(CMemoryHost& host, ILPlugin& plugin,
                                              const std::vector<Program>& programs);
    // Their rows, in order.
    static QStringList Rows(const std::vector<Result>& results);
    static QStringList FindRows(CMemoryHost& host, ILPlugin& plugin, const std::vector<Program>& programs,
                                const std::string& text, bool wholeText)
    {
        return Rows(Find(host, plugin, programs, text, wholeText));
    }
    static QStringList CrossReferenceRows(CMemoryHost& host, ILPlugin& plugin, const std::vector<Program>& programs)
    {
        return Rows(CrossReference(host, plugin, programs));
    }
    // Asks for the text to find (owner the dialog's parent); false when the user cancelled or gave none.
    static bool AskFindText(QWidget* owner, QString& text);

private:
    // Calls search(fd) with the program's IL section copied to the start of a temporary file; false
    // when the program file has no readable section.
    template <typename Search> static bool WithSection(const QString& path, Search&& search);
};
