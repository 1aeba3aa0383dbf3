/*
 * Explains one element at a time on two stacked pages, a help browser and an animated operation
 * view. ShowElement copies the element and works out its topic code, ToggleMode recomputes the
 * code for the other page, and both end in ShowTopic, which turns the code into a key and fills
 * the page of the present mode. The operation view is stopped whenever the browser page is shown
 * or the window closes.
 */
#include "schematic/ui/describe/CElementHelpDlg.h"

#include "schematic/ElementHelpTopics.h"
#include "platform/ui/help/CHelpBooks.h"
#include "platform/ui/help/CHelpBrowser.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

CElementHelpDlg::CElementHelpDlg(CHelpBooks* books, QWidget* parent) : QDialog(parent), m_pBooks(books)
{
    setObjectName(QStringLiteral("ElementHelpDlg"));
    setWindowTitle(QStringLiteral("요소 설명"));
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    m_pCloseButton = new QPushButton(QStringLiteral("닫기"), this);
    m_pModeButton = new QPushButton(QStringLiteral("플래쉬"), this);
    // QDialog makes its push buttons auto-default, so Enter could press one of them; this turns
    // that off.
    m_pCloseButton->setAutoDefault(false);
    m_pModeButton->setAutoDefault(false);
    buttons->addWidget(m_pCloseButton);
    buttons->addWidget(m_pModeButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    m_pPages = new QStackedWidget(this);
    m_pBrowser = new CHelpBrowser(books, m_pPages);
    m_pOperation = new COperationView(m_pPages);
    m_pPages->addWidget(m_pBrowser);
    m_pPages->addWidget(m_pOperation);
    layout->addWidget(m_pPages, 1);
    connect(m_pCloseButton, &QPushButton::clicked, this, &CElementHelpDlg::OnCloseButton);
    connect(m_pModeButton, &QPushButton::clicked, this, &CElementHelpDlg::ToggleMode);
    resize(kMinWidth, kMinHeight);
}

CElementHelpDlg::~CElementHelpDlg() = default;

QImage CElementHelpDlg::SymbolPicture(CElectricObj* element, int picture)
{
    if (!element)
        return {};
    // The element sets its own world transform (its turn), so its picture is drawn at scale 1 and
    // enlarged by the operation page.
    const CRect symbol = element->GetSymbolRect().Normalized();
    // An empty symbol still yields a picture of at least one pixel plus the margin of 5 on each
    // side: 40 by 20 becomes 50 by 30.
    const int w = std::max(1, symbol.Width()), h = std::max(1, symbol.Height());
    QImage image(w + 10, h + 10, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const CRect at(5, 5, 5 + w, 5 + h);
    element->DrawPrimitiveList(picture == 1 ? CElectricObj::listState1 : CElectricObj::listState0, p, at, nullptr);
    element->DrawPrimitiveList(CElectricObj::listTerminals, p, at, nullptr);
    return image;
}

bool CElementHelpDlg::ShowElement(CElectricObj& element)
{
    // A new element starts on its description page, even if the last one was left on the operation
    // page.
    m_nMode = 1;
    m_pModeButton->setText(QStringLiteral("플래쉬"));
    m_pElement = element.Clone(nullptr);
    // State and terminal count are kept from this moment, so ToggleMode later computes its code
    // from the same values.
    m_nState = element.GetState();
    m_nTerminals = element.GetTerminalCount();
    m_nCode = helptopic::DescriptionCode(element.GetType(), element.GetCategory(), m_nState, m_nTerminals);
    m_nCodeShown = m_nCode;
    return ShowTopic();
}

void CElementHelpDlg::ToggleMode()
{
    m_nMode = m_nMode == 1 ? 0 : 1;
    m_pModeButton->setText(m_nMode == 0 ? QStringLiteral("설명") : QStringLiteral("플래쉬"));
    // The button's own offsets in both directions: they lead to the same key as the description's.
    if (m_pElement)
        m_nCode = helptopic::OperationCode(m_pElement->GetType(), m_pElement->GetCategory(), m_nState, m_nTerminals);
    m_nCodeShown = m_nCode;
    ShowTopic();
}

bool CElementHelpDlg::ShowTopic()
{
    const std::string_view key = helptopic::KeyOfCode(m_nCodeShown);
    // Copied into the member, which outlives the view returned by the lookup.
    m_strKey.assign(key.begin(), key.end());
    const QString page = QString::fromStdString(m_strKey);
    if (m_nMode == 1) {
        m_pOperation->Stop();
        m_pPages->setCurrentWidget(m_pBrowser);
        if (m_pBooks)
            m_pBrowser->setSource(m_pBooks->ElementPage(page + QStringLiteral(".html")));
        else
            m_pBrowser->setHtml(CHelpBrowser::NotFoundPage(QUrl(page + QStringLiteral(".html"))));
    } else {
        QString title;
        std::vector<COperationView::CStep> steps;
        if (m_pBooks)
            steps = COperationView::ParseSteps(
                QString::fromUtf8(m_pBooks->PageData(m_pBooks->ElementPage(page + QStringLiteral("_op.html")))),
                &title);
        // Without books or without parsed steps, a single step carries the notice, so the view
        // still has something to show.
        if (steps.empty())
            steps.push_back({0, QStringLiteral("이 요소의 동작 페이지가 없습니다.")});
        // The callback holds a plain pointer to the window's copy of the element. Once ShowElement
        // has replaced that copy, the content must be set again before the operation view draws;
        // ToggleMode does so through ShowTopic.
        m_pOperation->SetContent([element = m_pElement.get()](int picture) { return SymbolPicture(element, picture); },
                                 title, std::move(steps));
        m_pPages->setCurrentWidget(m_pOperation);
    }
    return true;
}

void CElementHelpDlg::OnCloseButton()
{
    m_pOperation->Stop();
    hide();
    // The owner deletes the window: not inside this handler, which still runs on it.
    if (m_closeHandler)
        QMetaObject::invokeMethod(
            this, [handler = m_closeHandler] { handler(); }, Qt::QueuedConnection);
}

void CElementHelpDlg::closeEvent(QCloseEvent* event)
{
    m_pOperation->Stop();
    QDialog::closeEvent(event);
}

void CElementHelpDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Raises just the side that is too short: 500 by 600 becomes 551 by 600. The resize brings a
    // further resize event, which then passes this test and ends the chain.
    if (width() < kMinWidth || height() < kMinHeight)
        resize(std::max(width(), kMinWidth), std::max(height(), kMinHeight));
}
