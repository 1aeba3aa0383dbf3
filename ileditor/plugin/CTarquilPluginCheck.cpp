// The plug-in's export of the entry's own check over what a window holds: the one answer to "would
// the entry take this line under these declarations", for the environment's declaration changes,
// its undo and its tests.
#include "ileditor/entry/ILEntryWriter.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/plugin/CTarquilPlugin.h"

#include <algorithm>

std::vector<ILPlugin::RefusedLine> CTarquilPlugin::RefusedILLines(ILWindowId window)
{
    std::vector<RefusedLine> refused;
    const std::uint32_t count = m_host.MemCount(ILHost::kILLineArray, window);
    std::vector<ILLine> lines;
    // The last record is the empty one that ends every program.
    if (count < 2 || !ILLineStore::ReadILLines(m_host, window, 0, count - 1, lines)) {
        return refused;
    }
    // A check that asks for a declaration leaves the entry's buffers as it found them.
    const ILEntryBuffers kept = ILGetEntryBuffers();
    for (std::size_t at = 0; at < lines.size();) {
        const auto rows = std::min<std::size_t>(
            static_cast<std::size_t>(std::clamp<std::int16_t>(lines[at].rows, 1, 32000)), lines.size() - at);
        const ILCheckResult check =
            ILEntryWriter::CheckILPastedLine(m_host, window, &lines[at], static_cast<int>(rows));
        if (!check.accepted) {
            RefusedLine line;
            line.line = static_cast<std::uint32_t>(at);
            line.messageId = check.messageId;
            if (check.messageId != 0) {
                line.message = FormatILMessage(check.messageId, check.messageArg, check.messageArg2);
            }
            refused.push_back(std::move(line));
        }
        at += rows;
    }
    ILGetEntryBuffers() = kept;
    return refused;
}
