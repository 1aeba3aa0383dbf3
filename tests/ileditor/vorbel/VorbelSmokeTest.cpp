// The stand-in environment with the real plug-in library: a program opens in the plug-in's window,
// an edit is saved, and the program reopens with the edited records.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/host/ILHost.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "platform/text/CodePage.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Copies the records of the window's program out of the host. The result is empty when there are
// none or when the host's record size is not sizeof(ILLine), since the memcpy below relies on both
// layouts being equal; callers check the size before indexing.
std::vector<ILLine> VorbelSmokeLines(ILHost& host, ILWindowId window)
{
    std::vector<ILLine> lines;
    const std::uint32_t count = host.MemCount(ILHost::kILLineArray, window);
    if (count == 0 || host.MemRecordSize(ILHost::kILLineArray, window) != sizeof(ILLine))
        return lines;
    const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, 0, count);
    // The bytes are used only between lock and unlock; the returned vector is a copy of its own.
    const ILBlockView bytes = host.BlockLock(block);
    lines.resize(count);
    std::memcpy(lines.data(), bytes.data, count * sizeof(ILLine));
    host.BlockUnlock(block);
    return lines;
}

// A paint device that keeps the texts drawn on it and where, so that a test reads what a window shows.
class CVorbelTextRecorder : public QPaintDevice {
public:
    // The position is in device coordinates, so texts drawn under different painter transforms can
    // be compared.
    struct Text {
        QPointF at;
        QString text;
    };
    explicit CVorbelTextRecorder(QSize size) : m_size(size) {}
    ~CVorbelTextRecorder() override = default;
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const std::vector<Text>& Texts() const { return m_engine.texts; }

protected:
    // Describes a 96 dpi device of the given pixel size. Millimetres are pixels * 25.4 / 96,
    // written in integers with the multiplication first: 960 pixels give 254 mm, 640 give 169.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Qt asks for the ratio a second time as a fixed-point number; the bare scale factor
        // stands for 1.0 and so agrees with the case above.
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claiming all features keeps QPainter from emulating missing ones, which could turn text
        // into other drawing that never reaches drawTextItem.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Nothing is stored here because drawTextItem reads the current transform from the
        // engine's state itself.
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            // The point arrives in the painter's logical coordinates; mapping it makes the y of
            // two texts on one row equal even if the painter was translated in between.
            texts.push_back({state->transform().map(at), item.text()});
        }
        Type type() const override { return QPaintEngine::User; }
        mutable std::vector<Text> texts;
    };
    QSize m_size;
    // Mutable because paintEngine() is const yet must hand out a pointer through which QPainter
    // changes the engine.
    mutable Engine m_engine;
};

// Reads at most width bytes, so a field that fills its whole width without a terminating zero is
// not overrun; a shorter one ends at its first zero.
std::string VorbelSmokeField(const char* field, std::size_t width)
{
    return std::string(field, strnlen(field, width));
}

TEST(VorbelSmoke, OpensAProgramSavesAnEditAndReopensIt)
{
    CVorbelWithSample sample;
    ASSERT_TRUE(sample.Start());
    CVorbelApp& vorbel = sample.vorbel;
    const std::string& path = sample.path;
    CVorbelMainFrame* frame = vorbel.GetMainFrame();
    CVorbelHost& host = vorbel.GetHost();

    ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(path)));
    ILWindowId window = frame->GetActiveILWindow();
    ASSERT_NE(window, 0u);
    ASSERT_NE(frame->GetSubWindow(window)->widget(), nullptr);
    std::vector<ILLine> lines = VorbelSmokeLines(host, window);
    // The eight lines of the fixture and the trailing record.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(VorbelSmokeField(lines[0].instruction, 18), "LD");
    EXPECT_EQ(VorbelSmokeField(lines[0].operand, 20), "%IX0.0");
    EXPECT_EQ(VorbelSmokeField(lines[3].instruction, 18), "ST");

    // The plug-in's line window shows the program: one row per record, the trailing one included, each
    // line's operand and comment on its row.
    QWidget* ilFrame = frame->GetSubWindow(window)->widget();
    auto* rows = ilFrame->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
    ASSERT_NE(rows, nullptr);
    {
        // render() paints into the recorder before it returns, so the texts can be read straight
        // afterwards.
        CVorbelTextRecorder recorder(rows->viewport()->size());
        rows->viewport()->render(&recorder);
        // A number that was never drawn stays at -1 and breaks the rising order checked below.
        std::vector<qreal> numberRows(9, -1);
        qreal operandRow = -1;
        // Differs from the other start values on purpose: if nothing at all was drawn, operandRow
        // would equal numberRows[0] at -1, but this one would not.
        qreal commentRow = -2;
        for (const auto& t : recorder.Texts()) {
            bool isNumber = false;
            const int number = t.text.toInt(&isNumber);
            // Only numbers within ten pixels of the left edge count as row numbers, so a number
            // inside a statement or comment is not mistaken for one.
            if (isNumber && number >= 0 && number < 9 && t.at.x() < 10) {
                numberRows[static_cast<std::size_t>(number)] = t.at.y();
            }
            // Only the first match is kept, so the same operand on a later row does not move the
            // position.
            if (t.text == "%IX0.0" && operandRow < 0) {
                operandRow = t.at.y();
            }
            if (t.text.contains(QString::fromUtf8("시작 버")) && commentRow < 0) {
                commentRow = t.at.y();
            }
        }
        for (std::size_t i = 1; i < numberRows.size(); ++i) {
            EXPECT_GT(numberRows[i], numberRows[i - 1]) << "row " << i;
        }
        EXPECT_EQ(operandRow, numberRows[0]);
        EXPECT_EQ(commentRow, numberRows[0]);
    }

    // The caret goes down to line 3 by keys and the status bar says so.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(rows, &down);
    }
    EXPECT_EQ(host.GetLineNumText(), Utf8ToCp949("행 3삽입\tF8"));

    // Line 3 changed as the entry module writes a line, and the program marked changed. (Typing it
    // into the entry boxes is the end-to-end test's.)
    {
        ILLine edited = lines[3];
        ILSetText(edited.operand, "%QX0.3");
        // Reading one record yields a block of the right size, which is then overwritten and
        // written back to the same index.
        const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, 3, 1);
        const ILBlockView bytes = host.BlockLock(block);
        ASSERT_NE(bytes.data, nullptr);
        ILStoreRecord(bytes.data, edited);
        host.BlockUnlock(block);
        ASSERT_EQ(host.MemWrite(ILHost::kILLineArray, window, 3, 1, block), 1);
        // Despite its name this writes no file: it marks the program changed, and NeedSave stays
        // nonzero until the save command below.
        host.SaveIt(window);
    }
    EXPECT_NE(host.NeedSave(window), 0);
    EXPECT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    EXPECT_EQ(host.NeedSave(window), 0);
    ASSERT_TRUE(frame->CloseILWindow(window));
    EXPECT_EQ(frame->GetActiveILWindow(), 0u);
    // Closing deletes the program's timed backup, never the program.
    ASSERT_TRUE(std::filesystem::exists(path));

    ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(path)));
    // The earlier id belonged to the closed window, so the reopened program's id is fetched anew.
    window = frame->GetActiveILWindow();
    const std::vector<ILLine> reopened = VorbelSmokeLines(host, window);
    ASSERT_EQ(reopened.size(), 9u);
    EXPECT_EQ(VorbelSmokeField(reopened[3].instruction, 18), "ST");
    EXPECT_EQ(VorbelSmokeField(reopened[3].operand, 20), "%QX0.3");
    for (std::size_t i = 0; i < 8; ++i) {
        if (i != 3) {
            EXPECT_EQ(std::memcmp(&reopened[i], &lines[i], sizeof(ILLine)), 0) << "line " << i;
        }
    }
    // Saved again, the file ends after the section and the environment's time stamp as before.
    const auto savedSize = std::filesystem::file_size(path);
    EXPECT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    // A save that appended a second section or time stamp instead of replacing the first would
    // show as a larger file.
    EXPECT_EQ(std::filesystem::file_size(path), savedSize);
}

TEST(VorbelSmoke, MissingPluginLibraryIsToldInKorean)
{
    CTarquilLibrary library;
    EXPECT_FALSE(library.Load({"/nonexistent/libtarquil.so"}));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_NE(library.GetError().find("찾을 수 없습니다"), std::string::npos);
    // The message must also name the path that was tried, so that the user can see which file is
    // missing.
    EXPECT_NE(library.GetError().find("/nonexistent/libtarquil.so"), std::string::npos);
}

} // namespace

namespace {

TEST(VorbelSmoke, MissingEnvironmentFileIsToldInKorean)
{
    CVorbelApp vorbel;
    VorbelOptions options;
    // The plug-in path is the real one, which leaves the environment file as the intended cause of
    // the failure.
    options.tarquilPath = ZARVO_TARQUIL_PATH;
    options.environmentPath = "/nonexistent/environment.txt";
    options.realMessageBoxes = false;
    EXPECT_FALSE(vorbel.Start(options, std::string()));
    EXPECT_TRUE(vorbel.GetError().contains(QString::fromUtf8("환경 파일")));
    // After a failed Start there is no main frame, so a caller must check the result before using
    // GetMainFrame().
    EXPECT_EQ(vorbel.GetMainFrame(), nullptr);
}

} // namespace
