#pragma once
// Opens a DXF file the tests wrote with Python's ezdxf (dxf_audit.py beside this header) and
// compares what it finds with what the drawing held: no auditor error, and per block the same
// number of entities of each kind.
#include "platform/dxf/CDxfFile.h"
#include "tests/support/RunPython.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace dxftest {

struct AuditResult {
    bool ran = false;
    std::vector<std::string> errors;
    std::map<std::string, std::map<std::string, int>> counts; // block name -> entity type -> count
    std::map<std::string, std::vector<std::string>> texts;    // block name -> texts
    std::map<std::string, double> styles;                     // style name -> height
    std::string cecolor;
};

inline AuditResult Audit(const std::string& path)
{
    AuditResult result;
    // The test data folder's parent is the tests folder of the source tree.
    const auto script = std::filesystem::path(ZARVO_TEST_DATA_DIR).parent_path() / "platform" / "dxf" / "dxf_audit.py";
    const std::string command =
        "PYTHONIOENCODING=utf-8 " + std::string(PythonInterpreter()) + " '" + script.string() + "' '" + path + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    result.ran = ::pclose(pipe) == 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');)
            f.push_back(field);
        if (f.empty())
            continue;
        if (f[0] == "ERROR" && f.size() >= 3)
            result.errors.push_back(f[1] + " " + f[2]);
        else if (f[0] == "COUNT" && f.size() == 4)
            result.counts[f[1]][f[2]] = std::stoi(f[3]);
        else if (f[0] == "TEXT" && f.size() >= 2)
            result.texts[f[1]].push_back(f.size() >= 3 ? f[2] : "");
        else if (f[0] == "STYLE" && f.size() == 3)
            result.styles[f[1]] = std::stod(f[2]);
        else if (f[0] == "CECOLOR" && f.size() == 2)
            result.cecolor = f[1];
        else if (f[0] != "FIX")
            result.errors.push_back(line);
    }
    return result;
}

// The entity kinds as a DXF 2000 reader names them (polylines are light-weight polylines there).
inline std::map<std::string, int> CountKinds(const std::vector<CDxfEntity>& entities)
{
    std::map<std::string, int> counts;
    for (const CDxfEntity& e : entities) {
        switch (e.m_kind) {
        case CDxfEntityKind::line: ++counts["LINE"]; break;
        case CDxfEntityKind::circle: ++counts["CIRCLE"]; break;
        case CDxfEntityKind::arc: ++counts["ARC"]; break;
        case CDxfEntityKind::ellipse: ++counts["ELLIPSE"]; break;
        case CDxfEntityKind::solid: ++counts["SOLID"]; break;
        case CDxfEntityKind::polyline: ++counts["LWPOLYLINE"]; break;
        case CDxfEntityKind::text: ++counts["TEXT"]; break;
        case CDxfEntityKind::insert: ++counts["INSERT"]; break;
        }
    }
    return counts;
}

// Audits the file and expects it clean and holding exactly the drawing's blocks and entities.
inline AuditResult ExpectAuditedLike(const std::string& path, const CDxfDrawing& drawing)
{
    AuditResult audit = Audit(path);
    EXPECT_TRUE(audit.ran) << path;
    EXPECT_TRUE(audit.errors.empty()) << path << ": " << (audit.errors.empty() ? "" : audit.errors.front());
    std::map<std::string, std::map<std::string, int>> expected;
    expected["*Model_Space"] = CountKinds(drawing.m_entities);
    for (const CDxfBlock& b : drawing.m_blocks)
        expected[b.m_strName] = CountKinds(b.m_entities);
    for (auto& [name, counts] : expected)
        EXPECT_EQ(audit.counts[name], counts) << path << " block " << name;
    for (const auto& [name, counts] : audit.counts) {
        if (name != "*Paper_Space") {
            EXPECT_TRUE(expected.count(name)) << path << " unexpected block " << name;
        }
    }
    return audit;
}

} // namespace dxftest
