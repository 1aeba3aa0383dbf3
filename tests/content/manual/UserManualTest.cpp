// The user manual: the reader of its text source refuses what the layout could not show, and the
// built PDF at the path the Help menu opens holds every numbered heading of the source, each
// chapter on a page of its own, the contents on the first page, and one picture per figure.
#include "content/manual/gen/ManualSource.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kManualSource = std::string(ZARVO_SOURCE_DIR) + "/content/manual/manual.txt";
const std::string kManualPdf = std::string(ZARVO_BUILD_INSTALL_DIR) + "/Library/Rorivav/UseExprain.pdf";

// What a poppler tool printed; empty when it did not run or failed.
QString RunPoppler(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text without white space: where a line breaks differs between layouts; the words and their
// order are what count.
QString ManualWords(const QString& text)
{
    QString words;
    for (QChar c : text)
        if (!c.isSpace())
            words += c;
    return words;
}

struct CSourceCase {
    const char* text;
    bool ok;
    const char* error; // the start of the first error, when not ok
};

class ManualSourceReader : public ::testing::TestWithParam<CSourceCase> {};

} // namespace

TEST_P(ManualSourceReader, AcceptsOnlyWhatTheLayoutCanShow)
{
    const CSourceCase& c = GetParam();
    CManualSource source;
    std::vector<std::string> errors;
    EXPECT_EQ(ParseManualSource(c.text, source, errors), c.ok);
    if (!c.ok) {
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front().rfind(c.error, 0), 0u) << errors.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManualSourceReader,
    ::testing::Values(CSourceCase{"title T\n= A\ntext\n", true, ""}, CSourceCase{"= A\ntext\n", false, "0: no title"},
                      CSourceCase{"title T\ntext\n= A\n", false, "2: text before the first chapter"},
                      CSourceCase{"title T\n== S\n", false, "2: a section before the first chapter"},
                      CSourceCase{"title T\n= A\n[그림 main-window]\n", false, "3: a figure needs a caption"},
                      CSourceCase{"title T\n= A\n[그림 Main] 주 창\n", false, "3: a figure needs [그림 name]"},
                      CSourceCase{"title T\n= A\n\n\n**굵게 text\n", false, "5: an unclosed **"}));

TEST(ManualSourceReader, JoinsTheLinesOfABlockAndNumbersNothing)
{
    CManualSource source;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseManualSource("title 제목\nsubtitle 부제\n% note\n= 시작\n첫 줄\n둘째 줄\n\n1. 하나\n 이어서\n"
                                  "12. 둘\n* 점\n! 참고\n[그림 run-1] 실행 중\n== 절\n",
                                  source, errors));
    EXPECT_EQ(source.title, "제목");
    EXPECT_EQ(source.subtitle, "부제");
    ASSERT_EQ(source.blocks.size(), 8u);
    EXPECT_EQ(source.blocks[1].text, "첫 줄 둘째 줄");
    EXPECT_EQ(source.blocks[2].kind, CManualBlock::step);
    EXPECT_EQ(source.blocks[2].text, "하나 이어서");
    EXPECT_EQ(source.blocks[3].text, "둘");
    EXPECT_EQ(source.blocks[4].kind, CManualBlock::bullet);
    EXPECT_EQ(source.blocks[5].kind, CManualBlock::note);
    EXPECT_EQ(source.blocks[6].kind, CManualBlock::figure);
    EXPECT_EQ(source.blocks[6].image, "run-1");
    EXPECT_EQ(source.blocks[6].text, "실행 중");
    EXPECT_EQ(source.blocks[7].kind, CManualBlock::section);
}

class UserManual : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<std::string> errors;
        ASSERT_TRUE(ReadManualSource(kManualSource, m_source, errors)) << (errors.empty() ? "" : errors.front());
        ASSERT_TRUE(std::filesystem::is_regular_file(kManualPdf)) << kManualPdf << " is not built";
    }
    CManualSource m_source;
};

TEST_F(UserManual, HasTheContentsFirstAndEveryChapterOnItsOwnPage)
{
    const QString text = RunPoppler("pdftotext", {"-enc", "UTF-8", QString::fromStdString(kManualPdf), "-"});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext cannot read the manual";
    // Spaces read back as spaces, so the manual can be searched and copied from.
    EXPECT_FALSE(text.contains(QChar(1)));
    EXPECT_TRUE(text.contains(QString::fromStdString(m_source.title)));
    QStringList pages = text.split('\f');
    for (QString& page : pages)
        page = ManualWords(page);
    ASSERT_GT(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(ManualWords(QString::fromStdString(m_source.title))));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("차례")));

    int chapter = 0;
    int section = 0;
    int page = 1; // the page the last heading was found on
    for (const CManualBlock& block : m_source.blocks) {
        QString heading;
        if (block.kind == CManualBlock::chapter) {
            section = 0;
            heading = QStringLiteral("%1. %2").arg(++chapter).arg(QString::fromStdString(block.text));
        } else if (block.kind == CManualBlock::section) {
            heading = QStringLiteral("%1.%2 %3").arg(chapter).arg(++section).arg(QString::fromStdString(block.text));
        } else {
            continue;
        }
        heading = ManualWords(heading);
        EXPECT_TRUE(pages[0].contains(heading)) << "not in the contents: " << heading.toStdString();
        // Headings follow each other in the source's order; a chapter opens its page.
        int found = -1;
        for (int i = page; i < pages.size() && found < 0; ++i)
            if (pages[i].contains(heading))
                found = i;
        ASSERT_GE(found, 0) << "not in the manual, in order: " << heading.toStdString();
        if (block.kind == CManualBlock::chapter) {
            EXPECT_GT(found, block.line == m_source.blocks.front().line ? 0 : page) << heading.toStdString();
            EXPECT_TRUE(pages[found].startsWith(heading))
                << heading.toStdString() << " on " << pages[found].left(40).toStdString();
        }
        page = found;
    }
    EXPECT_GE(chapter, 9);
}

// A supply placed from the palette gives its nominal voltage (DC 24 V, single-phase 220 V,
// three-phase 380 V), and the parts that bear a voltage are rated for 380 V: the wiring chapter says
// so where it tells how parts are placed, with where the voltage is set. The fault: it still said a
// placed supply gave 0 V and every part was rated 250 V, to be raised for a 380 V supply.
TEST_F(UserManual, TheWiringChapterSaysWhereAPlacedSuppliesVoltageIsSet)
{
    std::string wiring;
    bool inWiring = false, said = false;
    for (const CManualBlock& block : m_source.blocks) {
        if (block.kind == CManualBlock::chapter)
            inWiring = block.text == "실배선 도면";
        if (!inWiring)
            continue;
        wiring += block.text + "\n";
        if (block.kind == CManualBlock::note && block.text.find("24 V") != std::string::npos &&
            block.text.find("220 V") != std::string::npos && block.text.find("380 V") != std::string::npos &&
            block.text.find("현재전압(V)") != std::string::npos && block.text.find("객체 속성") != std::string::npos)
            said = true;
    }
    EXPECT_TRUE(said);
    for (const char* stale : {"전압은 0 V", "놓으면 0 V", "250 V"})
        EXPECT_EQ(wiring.find(stale), std::string::npos) << "the wiring chapter still says " << stale;
}

// A teacher who builds a lesson from the palette reads in the wiring chapter which property sets a
// reading or a trip point (a placed motor is 10 W, a placed thermal relay trips above 100 A, a
// placed counter counts to 0) and how the counter is wired, pin by pin, with its inputs fed a
// voltage.
TEST_F(UserManual, TheWiringChapterSaysWhichPropertySetsEachReadingAndTripPoint)
{
    std::string wiring;
    bool inWiring = false;
    for (const CManualBlock& block : m_source.blocks) {
        if (block.kind == CManualBlock::chapter)
            inWiring = block.text == "실배선 도면";
        if (inWiring)
            wiring += block.text + "\n";
    }
    ASSERT_FALSE(wiring.empty());
    for (const char* words :
         {"소비전력(W)", "현재전압(V)", "최대허용전류(A)", "최대허용전압(V)", "10 W", "100 A", "숫자", "2번과 7번",
          "4번(계수 입력)", "3번(리셋 입력)", "1번(입력 공통)", "6번과 8번", "무전압"})
        EXPECT_NE(wiring.find(words), std::string::npos) << "the wiring chapter does not say " << words;
}

TEST_F(UserManual, HoldsOnePictureForEveryFigure)
{
    int figures = 0;
    for (const CManualBlock& block : m_source.blocks)
        figures += block.kind == CManualBlock::figure;
    ASSERT_GT(figures, 0);
    const QString list = RunPoppler("pdfimages", {"-list", QString::fromStdString(kManualPdf)});
    ASSERT_FALSE(list.isEmpty()) << "pdfimages cannot read the manual";
    // After two header lines: page, num, type, width, height, ...
    int pictures = 0;
    for (const QString& line : list.split('\n').mid(2)) {
        const QStringList cells = line.simplified().split(' ');
        if (cells.size() < 5 || cells[2] != QStringLiteral("image"))
            continue;
        ++pictures;
        EXPECT_GE(cells[3].toInt(), 100) << line.toStdString();
        EXPECT_GE(cells[4].toInt(), 100) << line.toStdString();
    }
    EXPECT_EQ(pictures, figures);
}
