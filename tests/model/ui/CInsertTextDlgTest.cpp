/*
 * Runs the modal text dialog without a user by queuing the edit and the button click before
 * DoModal starts. m_strText fills the edit field when the dialog opens and takes the edited text
 * back on OK, while Cancel leaves it alone. Buttons are found by their visible Korean captions.
 */
#include "model/ui/CInsertTextDlg.h"

#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
QPushButton* Button(CInsertTextDlg& dlg, const QString& text)
{
    // The caption must match exactly; a changed caption gives null, which the first test asserts
    // against before using the buttons.
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}
} // namespace

TEST(CInsertTextDlg, ShowsTheTitleLabelEditAndButtons)
{
    EnsureQtApplication();
    CInsertTextDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("문자열 삽입"));
    const auto labels = dlg.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("문자열 :"));
    ASSERT_NE(Button(dlg, QStringLiteral("확인")), nullptr);
    ASSERT_NE(Button(dlg, QStringLiteral("취소")), nullptr);
    EXPECT_TRUE(Button(dlg, QStringLiteral("확인"))->isDefault());
    EXPECT_EQ(dlg.GetEdit()->objectName(), QStringLiteral("edit1013"));
    EXPECT_TRUE(dlg.m_strText.empty());
}

TEST(CInsertTextDlg, OkHandsBackTheEditedText)
{
    EnsureQtApplication();
    CInsertTextDlg dlg;
    dlg.m_strText = "K1";
    QString shown;
    // DoModal blocks until the dialog closes, so this must be queued first; the zero delay lets it
    // run once the dialog's event loop turns.
    QTimer::singleShot(0, &dlg, [&] {
        shown = dlg.GetEdit()->text();
        dlg.GetEdit()->setText(QStringLiteral("전동기 M1"));
        Button(dlg, QStringLiteral("확인"))->click();
    });
    EXPECT_EQ(dlg.DoModal(), CInsertTextDlg::IDOK);
    EXPECT_EQ(shown, QStringLiteral("K1"));
    EXPECT_EQ(dlg.m_strText, "전동기 M1");
}

TEST(CInsertTextDlg, CancelKeepsTheText)
{
    EnsureQtApplication();
    CInsertTextDlg dlg;
    dlg.m_strText = "K1";
    QTimer::singleShot(0, &dlg, [&] {
        // The field is changed before Cancel so that a wrongly copied text would show up as X.
        dlg.GetEdit()->setText(QStringLiteral("X"));
        Button(dlg, QStringLiteral("취소"))->click();
    });
    EXPECT_EQ(dlg.DoModal(), CInsertTextDlg::IDCANCEL);
    EXPECT_EQ(dlg.m_strText, "K1");
}
