// A program printed to a PDF file by the stand-in's printer: the file's page count, read back by
// pdfinfo, is the cover, the variable page and the program's pages.
#include "tests/ileditor/print/IlPrintFixture.h"

#include "ileditor/print/ILPrint.h"
#include "ileditor/vorbel/CMemoryHost.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

class IlPrintPdf : public IlPrintFixture {};

TEST_F(IlPrintPdf, FixtureProgramPrintsToAPdfWhosePageCountPdfinfoConfirms)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        GTEST_SKIP() << "pdfinfo is not installed";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("motor.pdf")).toStdString();
    // The rows a page of the PDF printer holds, by the page rule: the printer's own font, the
    // narrow-page rule, the header's five rows.
    int rowsPerPage = 0;
    {
        const std::unique_ptr<ILPrintTarget> probe = CMemoryHost::MakePdfPrinter(path);
        const ILTextMetrics m = probe->GetTextMetrics();
        int cw = m.aveCharWidth, h = m.height;
        if (probe->HorzRes() / cw < 96) {
            const int narrow = probe->HorzRes() / 96;
            h += ((narrow - cw) * 100 / cw) * h / 100;
            cw = narrow;
        }
        rowsPerPage = probe->VertRes() / h - 5;
    }
    ASSERT_GT(rowsPerPage, 10);
    ASSERT_FALSE(QFile::exists(QString::fromStdString(path))) << "taking the printer writes no file";
    // Two full pages and three rows more: three program pages after the cover and the variables.
    std::vector<ILLine> records;
    for (int i = 0; i < 2 * rowsPerPage + 3; ++i) {
        records.push_back(i % 7 == 0 ? ILMakeLine(1, "^^", "", Utf8ToCp949("전동기 기동 회로"))
                                     : ILMakeLine(1, "LD", "X" + std::to_string(i), Utf8ToCp949("설명")));
    }
    SetRecords(records);
    m_host.SetPrinter([path] { return CMemoryHost::MakePdfPrinter(path); });
    m_host.SetPrintSettings(true, false, 0, 0);
    EXPECT_EQ(PrintILProgram(m_host, m_window, 0), 1);

    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {QString::fromStdString(path)});
    ASSERT_TRUE(pdfinfo.waitForFinished());
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+5\\b")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("MOTOR.SRC"))) << "the document is named after the program";
}
