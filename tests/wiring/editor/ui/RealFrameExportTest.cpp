// The wiring window's picture leaving the program: the enhanced metafile of the view, read back
// through libemf2svg's converter, and one printed page as PDF, read back through poppler's tools.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"
#include "wiring/objects/CImageProcessing.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace realframetest;

namespace {

std::vector<std::uint8_t> ReadRealFrameFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The text a converter wrote for the file, or why there is none.
QString RunRealFrameConverter(const QString& program, const QStringList& arguments, const QString& output)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no output");
    return QString::fromUtf8(file.readAll());
}

class RealFrameExport : public RealFrameFixture {
protected:
    void SetUp() override
    {
        RealFrameFixture::SetUp();
        AddPart(kGreenLampKind, CPoint(300, 200));
        AddText("PANEL-A1", CPoint(300, 400));
        m_frame->show();
    }
    // The metafile as libemf2svg's converter reads it, as SVG text (or why there is none); nothing
    // when the converter is not installed.
    std::optional<QString> ReadBackAsSvg(const std::string& emf)
    {
        const QString converter = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
        if (converter.isEmpty())
            return std::nullopt;
        const QString svg = QString::fromStdString(emf) + QStringLiteral(".svg");
        return RunRealFrameConverter(
            converter, {QStringLiteral("-i"), QString::fromStdString(emf), QStringLiteral("-o"), svg}, svg);
    }
    QTemporaryDir m_dir;
};

TEST_F(RealFrameExport, TheMetafileHoldsTheViewsPictureWithItsDescriptionAndReadsBack)
{
    ASSERT_TRUE(m_frame->StartSimulation());
    const std::string emf = m_dir.filePath("panel.emf").toStdString();
    m_host.m_prompt.QueuePath(emf);
    Run(CRealFrame::kCmdMetafile);
    m_frame->StopSimulation();
    const CScriptedPrompt::Record& dialog = m_host.m_prompt.GetRecords().back();
    // The drawing's name is proposed for the file (it proposed "noname"): this window's drawing has
    // no file, and its title no extension.
    EXPECT_EQ(dialog.initialPath, m_frame->windowTitle().toStdString() + ".emf");
    EXPECT_EQ(dialog.caption, "'" + m_frame->windowTitle().toStdString() + "' 윈도우 메타파일로 저장");
    EXPECT_EQ(dialog.defaultExt, "emf");
    ASSERT_EQ(dialog.filters.size(), 1u);
    EXPECT_TRUE(MatchesFilter("A.EMF", dialog.filters[0]));
    EXPECT_TRUE(Messages().empty());

    const std::vector<std::uint8_t> bytes = ReadRealFrameFile(emf);
    ASSERT_GT(bytes.size(), 88u);
    std::uint32_t type = 0;
    std::memcpy(&type, bytes.data(), 4);
    EXPECT_EQ(type, 1u); // the header record
    EXPECT_EQ(std::memcmp(bytes.data() + 40, " EMF", 4), 0);
    // The description is stored as UTF-16 text in the header.
    std::u16string description;
    for (char c : std::string(CRealFrame::kMetafileDescription))
        description.push_back(char16_t(c));
    const std::string needle(reinterpret_cast<const char*>(description.data()), description.size() * 2);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(needle), std::string::npos);

    const std::optional<QString> read = ReadBackAsSvg(emf);
    if (!read)
        GTEST_SKIP() << "emf2svg-conv is not installed";
    const QString& text = *read;
    EXPECT_TRUE(text.contains(QStringLiteral("PANEL-A1"))) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("On Simulation"))) << text.left(200).toStdString();
}

// The pictures an SVG holds: each image element's place and size, in the SVG's units.
std::vector<QRect> RealFrameSvgImages(const QString& svg)
{
    std::vector<QRect> images;
    static const QRegularExpression element(QStringLiteral("<image\\b[^>]*>"));
    const auto number = [](const QString& tag, const char* name) {
        const QRegularExpression attribute(QStringLiteral("\\b%1=\"(-?[0-9.]+)").arg(QLatin1String(name)));
        return int(std::lround(attribute.match(tag).captured(1).toDouble()));
    };
    for (auto it = element.globalMatch(svg); it.hasNext();) {
        const QString tag = it.next().captured(0);
        images.push_back(QRect(number(tag, "x"), number(tag, "y"), number(tag, "width"), number(tag, "height")));
    }
    return images;
}

TEST_F(RealFrameExport, TheMetafileHoldsAPictureForEveryPartTheWindowShows)
{
    // The parts' pictures from the install folder, as the program shows them.
    CPictureServices pictures;
    pictures.m_strInstallFolder = ZARVO_BUILD_INSTALL_DIR;
    ASSERT_TRUE(std::filesystem::exists(pictures.m_strInstallFolder + "/data/Push_Switch_01.kgb"));
    CImageProcessing::SetServices(&pictures);
    struct SRestore {
        ~SRestore() { CImageProcessing::SetServices(nullptr); }
    } restore;
    // The parts of the forward/reverse starter, at half size so that all of them are in the window.
    struct {
        int kind;
        CPoint at;
    } const parts[] = {{10, {60, 90}},   {43, {80, 290}},  {43, {260, 290}},  {45, {75, 500}},
                       {22, {460, 320}}, {22, {580, 320}}, {22, {700, 320}},  {64, {100, 790}},
                       {67, {860, 320}}, {68, {980, 320}}, {56, {1100, 300}}, {1, {1300, 300}}};
    std::vector<CObj*> placed;
    for (const auto& p : parts)
        placed.push_back(AddPart(p.kind, p.at));
    Run(CRealFrame::kCmdZoom50);
    const std::string emf = m_dir.filePath("parts.emf").toStdString();
    m_host.m_prompt.QueuePath(emf);
    ASSERT_TRUE(m_frame->ExportMetafile());
    EXPECT_TRUE(Messages().empty());

    const std::optional<QString> read = ReadBackAsSvg(emf);
    if (!read)
        GTEST_SKIP() << "emf2svg-conv is not installed";
    const QString& text = *read;
    const std::vector<QRect> images = RealFrameSvgImages(text);
    // Every part's picture where the window shows it: its page rectangle through the view's zoom
    // and scroll, to a pixel. The lamp and the text of the fixture are pictures and text too.
    const QTransform toClient = m_frame->GetView()->GetScreenTransform();
    for (CObj* part : placed) {
        const CRect r = part->GetObjRect().Normalized();
        const QRect shown = toClient.mapRect(QRectF(r.left, r.top, r.Width(), r.Height())).toRect();
        const bool found = std::any_of(images.begin(), images.end(), [&](const QRect& image) {
            return std::abs(image.left() - shown.left()) <= 1 && std::abs(image.top() - shown.top()) <= 1 &&
                   std::abs(image.width() - shown.width()) <= 1 && std::abs(image.height() - shown.height()) <= 1;
        });
        EXPECT_TRUE(found) << "kind " << part->GetKind() << " at " << shown.x() << "," << shown.y() << " "
                           << shown.width() << "x" << shown.height() << "; " << images.size() << " pictures";
    }
    EXPECT_TRUE(text.contains(QStringLiteral("PANEL-A1")));
}

TEST_F(RealFrameExport, AMetafileThatCannotBeWrittenIsReportedAndACancelledOneSaysNothing)
{
    m_host.m_prompt.QueuePath(m_dir.filePath("no/such/folder/x.emf").toStdString());
    EXPECT_FALSE(m_frame->ExportMetafile());
    EXPECT_EQ(Messages(), std::vector<std::string>{"윈도우 메타파일로 저장하는 과정에서 오류가 발생하였습니다."});
    EXPECT_FALSE(m_frame->ExportMetafile()); // cancelled
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(RealFrameExport, APrintedPageHoldsTheDrawingsTextAndInk)
{
    const QString pdf = m_dir.filePath("panel.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ASSERT_TRUE(m_frame->GetView()->PrintTo(printer));
    }
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftotext.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "poppler's tools are not installed";
    const QString txt = m_dir.filePath("panel.txt");
    const QString text = RunRealFrameConverter(pdftotext, {pdf, txt}, txt);
    EXPECT_TRUE(text.contains(QStringLiteral("PANEL-A1"))) << text.toStdString();
    // The page is not blank: some of it is dark ink.
    const QString png = m_dir.filePath("page");
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), pdf, png});
    ASSERT_TRUE(process.waitForFinished(-1));
    QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                ++dark;
    EXPECT_GT(dark, 20);
}

} // namespace
