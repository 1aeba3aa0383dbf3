/*
 * Offers three kinds of new drawing or project and keeps the answer as a number. Button,
 * double-click and Enter all lead to OnOpen, which turns the selected row into that number and
 * accepts; the caller reads it after exec and does the creating itself. The banner is no widget:
 * paintEvent draws it in a strip that the layout's top margin leaves free.
 */
#include "app/project/CNewFileDlg.h"

#include "app/FrameWidgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kBannerWidth = 252;
constexpr int kBannerHeight = 48;
} // namespace

CNewFileDlg::CNewFileDlg(const std::string& installFolder, QWidget* parent)
    : QDialog(parent), m_pList(new QListWidget(this)), m_pOpen(new QPushButton(QStringLiteral("열기"), this))
{
    setWindowTitle(QStringLiteral("새로운 파일 생성"));
    setWindowIcon(LoadFrameIcon(installFolder, QStringLiteral("zarvo")));
    m_banner = LoadFrameIcon(installFolder, QStringLiteral("newfile-banner")).pixmap(kBannerWidth, kBannerHeight);

    m_pList->setViewMode(QListView::IconMode);
    m_pList->setIconSize(QSize(32, 32));
    m_pList->setMovement(QListView::Static);
    m_pList->setFlow(QListView::LeftToRight);
    m_pList->setGridSize(QSize(78, 64)); // the three choices side by side under the banner
    m_pList->setWordWrap(true);
    m_pList->setFixedHeight(110);
    const struct {
        const char* text;
        const char* icon;
    } items[] = {{"새 프로젝트", "newfile-project"}, {"회로도", "newfile-schematic"}, {"실배선", "newfile-wiring"}};
    // Each item adds itself to the list, which then owns it. OnOpen counts rows, so a moved entry
    // changes what callers create.
    for (const auto& item : items)
        new QListWidgetItem(LoadFrameIcon(installFolder, QString::fromLatin1(item.icon)), QString::fromUtf8(item.text),
                            m_pList);
    // The list shows its current item marked as soon as it has the focus; that item is the
    // selected one, so "열기" and Enter take what the learner sees chosen.
    m_pList->setCurrentRow(0);

    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    // With auto-default on, a focused button would take Enter as its own click. Off, Enter reaches
    // keyPressEvent and opens even while "취소" has the focus.
    m_pOpen->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(m_pOpen, &QPushButton::clicked, this, &CNewFileDlg::OnOpen);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_pList->setCurrentItem(item);
        OnOpen();
    });

    auto* layout = new QVBoxLayout(this);
    // 10 above the banner, its height of 48 and 8 below make 66, so the list starts clear of the
    // banner's end at 58.
    layout->setContentsMargins(14, 10 + kBannerHeight + 8, 14, 10);
    layout->addWidget(m_pList);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pOpen);
    buttons->addSpacing(30);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(kBannerWidth + 28);
}

void CNewFileDlg::OnOpen()
{
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    // Rows count from 0: the third item, row 2, gives 3. With nothing selected the dialog is still
    // accepted, so callers must take 0 as no choice.
    m_nChoice = selected.isEmpty() ? 0 : m_pList->row(selected.first()) + 1;
    accept();
}

void CNewFileDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(14, 10, m_banner);
}

void CNewFileDlg::keyPressEvent(QKeyEvent* event)
{
    // Only Enter and Escape are the dialog's keys.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOpen();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
