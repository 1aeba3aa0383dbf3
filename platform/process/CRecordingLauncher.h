#pragma once
// A launcher for tests: records what would have been started or opened and starts nothing.
#include "platform/process/IShellLauncher.h"

class CRecordingLauncher : public IShellLauncher {
public:
    struct Record {
        enum Kind { program, document } kind;
        std::string target; // the program, or the path or address
        std::vector<std::string> arguments;
        std::string workingFolder;
        bool operator==(const Record&) const = default;
    };

    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingFolder = {}) override
    {
        m_records.push_back({Record::program, program, arguments, workingFolder});
        return m_bResult;
    }
    bool OpenDocument(const std::string& pathOrUrl) override
    {
        m_records.push_back({Record::document, pathOrUrl, {}, {}});
        return m_bResult;
    }

    // What every call answers from now on (true at first), to test the callers' failure paths.
    void SetResult(bool result) { m_bResult = result; }
    const std::vector<Record>& GetRecords() const { return m_records; }
    void Clear() { m_records.clear(); }

private:
    std::vector<Record> m_records;
    bool m_bResult = true;
};
