// The print dialog and the print preview of both editors start from the program's one printer: the
// orientation and the file the user chose in the last print stay while the program runs.
#include "tests/app/ProgramTestSupport.h"
#include "tests/support/QtTestApp.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "schematic/ui/CCircuitFrame.h"
#include "schematic/ui/CCircuitView.h"
#include "wiring/editor/ui/CRealFrame.h"
#include "wiring/editor/ui/CRealView.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// What a print dialog showed when it opened: its orientation and its output file.
struct SShown {
    std::string orientation;
    std::string file;
};

const char* OrientationName(QPageLayout::Orientation o)
{
    return o == QPageLayout::Portrait ? "portrait" : "landscape";
}

// act gets the modal window once the dialog about to be opened runs its loop.
void WhenModalOpens(const std::function<void(QWidget*)>& act)
{
    QTimer::singleShot(0, [act] { act(QApplication::activeModalWidget()); });
}

// Gives the command that opens the print dialog, notes what the dialog shows, and then, as the
// user does, picks the orientation in its properties, types the file and prints; without a file
// it cancels instead.
SShown PrintThroughDialog(const std::function<void()>& command, QPageLayout::Orientation pick, const QString& file)
{
    SShown shown{"(no dialog)", "(no dialog)"};
    WhenModalOpens([&](QWidget* dialog) {
        auto* print = qobject_cast<QDialog*>(dialog);
        if (!print)
            return;
        if (auto* name = print->findChild<QLineEdit*>(QStringLiteral("filename")))
            shown.file = name->text().toStdString();
        auto* properties = print->findChild<QAbstractButton*>(QStringLiteral("properties"));
        if (!properties || file.isEmpty()) {
            shown.orientation = "(not looked at)";
            print->reject();
            return;
        }
        WhenModalOpens([&](QWidget* page) {
            auto* setup = qobject_cast<QDialog*>(page);
            if (!setup)
                return;
            for (const char* name : {"portrait", "landscape"})
                if (auto* button = setup->findChild<QRadioButton*>(QString::fromLatin1(name));
                    button && button->isChecked())
                    shown.orientation = name;
            if (auto* button = setup->findChild<QRadioButton*>(QString::fromLatin1(OrientationName(pick))))
                button->click();
            setup->accept();
        });
        properties->click();
        if (auto* name = print->findChild<QLineEdit*>(QStringLiteral("filename")))
            name->setText(file);
        print->accept();
    });
    command();
    return shown;
}

class PrintDialogSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        ASSERT_TRUE(StartProgramWithOwnSettings(app, dir.filePath("Zarvo.ini"), prompt));
        frame = app.GetMainFrame();
        CProjectWorkspace& workspace = frame->GetProjectHost().GetWorkspace();
        workspace.SetNewFileDialog([] { return std::optional<int>(2); }); // a schematic, no project open
        ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileNew));
        auto* circuit = dynamic_cast<CCircuitFrame*>(frame->GetActiveChild());
        ASSERT_NE(circuit, nullptr);
        schematic = circuit->GetCircuitView();
        workspace.SetNewFileDialog([] { return std::optional<int>(3); });
        ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileNew));
        auto* real = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
        ASSERT_NE(real, nullptr);
        wiring = real->GetView();
        ASSERT_NE(schematic, nullptr);
        ASSERT_NE(wiring, nullptr);
    }

    CSimulatorApp app;
    CScriptedPrompt* prompt = nullptr;
    CMainFrame* frame = nullptr;
    CCircuitView* schematic = nullptr;
    CRealView* wiring = nullptr;
    QTemporaryDir dir;
};

// The fault: the dialog opened in landscape on the default file every time, even right after a
// portrait print to another file, so a second Enter overwrote the PDF printed before. It opens on
// what was chosen last, whichever editor printed it, and the preview starts from it too.
TEST_F(PrintDialogSettings, TheDialogOpensOnTheOrientationAndFileChosenLast)
{
    const QString first = dir.filePath(QStringLiteral("first.pdf"));
    const QString second = dir.filePath(QStringLiteral("second.pdf"));
    const auto printSchematic = [this] { schematic->PrintWithDialog(); };
    const auto printWiring = [this] { wiring->PrintWithDialog(); };

    // The program's printer starts landscape; the schematic goes to the first file in portrait.
    const SShown atStart = PrintThroughDialog(printSchematic, QPageLayout::Portrait, first);
    EXPECT_EQ(atStart.orientation, "landscape");
    EXPECT_TRUE(QFileInfo::exists(first));

    // The wiring window's dialog opens on that choice; it goes to the second file in landscape.
    const SShown afterFirst = PrintThroughDialog(printWiring, QPageLayout::Landscape, second);
    EXPECT_EQ(afterFirst.orientation, "portrait");
    EXPECT_EQ(afterFirst.file, first.toStdString());
    EXPECT_TRUE(QFileInfo::exists(second));

    // The schematic's preview shows the page as the last print left the printer.
    std::string previewOrientation = "(no preview)";
    std::string previewFile = "(no preview)";
    WhenModalOpens([&](QWidget* dialog) {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog)) {
            previewOrientation = OrientationName(preview->printer()->pageLayout().orientation());
            previewFile = preview->printer()->outputFileName().toStdString();
            preview->reject();
        }
    });
    schematic->PrintPreview();
    EXPECT_EQ(previewOrientation, "landscape");
    EXPECT_EQ(previewFile, second.toStdString());

    // And the schematic's dialog, cancelled this time, offers the second file.
    const SShown afterSecond = PrintThroughDialog(printSchematic, QPageLayout::Portrait, QString());
    EXPECT_EQ(afterSecond.file, second.toStdString());
}

} // namespace
