// The program's own prompt through Qt's real file dialog: a name typed without an extension is
// saved with the dialog's default extension, one typed with an extension in any case is kept. The
// dialog completes a name without any dot by itself; one that ends in a dot is the prompt's work.
#include "platform/ui/CQtUserPrompt.h"

#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Types the name into the save dialog once it is shown and accepts it.
void TypeIntoNextFileDialog(const QString& name)
{
    QTimer::singleShot(0, [name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        static_cast<QDialog*>(dialog)->accept(); // the dialog's own accept, as its Save button
    });
}

TEST(QtUserPrompt, SaveDialogAddsTheDefaultExtensionToANameTypedWithoutOne)
{
    EnsureQtApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CQtUserPrompt prompt;
    const std::vector<CFileFilter> filters{{"DXF file format(*.dxf)", {"*.dxf"}}};
    struct Case {
        const char* typed;
        const char* saved;
    } cases[] = {{"plan", "plan.dxf"}, {"PLAN.DXF", "PLAN.DXF"}, {"plan.dxf", "plan.dxf"}, {"plan.", "plan.dxf"}};
    for (const Case& c : cases) {
        TypeIntoNextFileDialog(QString::fromUtf8(c.typed));
        const auto path = prompt.GetSaveFileName("Save DXF File As", dir.path().toStdString() + "/", filters, "dxf");
        ASSERT_TRUE(path.has_value()) << c.typed;
        EXPECT_EQ(QDir(dir.path()).relativeFilePath(QString::fromStdString(*path)).toStdString(), c.saved) << c.typed;
    }
}

} // namespace
