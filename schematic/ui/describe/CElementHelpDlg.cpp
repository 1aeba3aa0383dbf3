#include "schematic/ui/describe/CElementHelpDlg.h"

#include "schematic/ElementHelpTopics.h"
#include "schematic/ui/describe/CHelpBooks.h"
#include "schematic/ui/describe/CHelpBrowser.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextDocument>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------------------
// Operation page

COperationView::COperationView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OperationPage"));
    m_timer.setInterval(kStepMs);
    connect(&m_timer, &QTimer::timeout, this, &COperationView::NextStep);
}

std::vector<COperationView::CStep> COperationView::ParseSteps(const QString& html, QString* title)
{
    std::vector<CStep> steps;
    static const QRegularExpression item(QStringLiteral("<li class=\"p([01])\">(.*?)</li>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QTextDocument text;
        text.setHtml(QString(m.captured(2)).remove(tags));
        steps.push_back({m.captured(1).toInt(), text.toPlainText().trimmed()});
    }
    if (title) {
        static const QRegularExpression heading(QStringLiteral("<h1>(.*?)</h1>"));
        QTextDocument text;
        text.setHtml(heading.match(html).captured(1));
        *title = text.toPlainText();
    }
    return steps;
}

void COperationView::SetContent(CElectricObj* element, QString title, std::vector<CStep> steps)
{
    m_pElement = element;
    m_strTitle = std::move(title);
    m_steps = std::move(steps);
    m_nStep = 0;
    if (m_steps.size() > 1)
        m_timer.start();
    else
        m_timer.stop();
    update();
}

void COperationView::NextStep()
{
    if (m_steps.empty())
        return;
    m_nStep = (m_nStep + 1) % static_cast<int>(m_steps.size());
    update();
}

void COperationView::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.fillRect(rect(), Qt::white);
    g.setRenderHint(QPainter::Antialiasing);
    QFont font = g.font();
    font.setPixelSize(18);
    font.setBold(true);
    g.setFont(font);
    g.setPen(QColor(0x1d, 0x3f, 0x73));
    g.drawText(QRect(16, 10, width() - 32, 30), Qt::AlignLeft | Qt::AlignVCenter, m_strTitle);
    if (m_steps.empty())
        return;
    const CStep& step = m_steps[static_cast<std::size_t>(m_nStep)];
    if (m_pElement) {
        // The element sets its own world transform (its turn), so its picture is drawn at scale 1
        // and enlarged afterwards.
        const CRect symbol = m_pElement->GetSymbolRect().Normalized();
        const int w = std::max(1, symbol.Width()), h = std::max(1, symbol.Height());
        QImage picture(w + 10, h + 10, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            const CRect at(5, 5, 5 + w, 5 + h);
            m_pElement->DrawPrimitiveList(step.picture == 1 ? CElectricObj::listState1 : CElectricObj::listState0, p,
                                          at, nullptr);
            m_pElement->DrawPrimitiveList(CElectricObj::listTerminals, p, at, nullptr);
        }
        const double scale = std::max(1.0, std::min(3.0, std::min((width() - 40) / double(picture.width()),
                                                                  (height() - 200) / double(picture.height()))));
        const QSize size(int(picture.width() * scale), int(picture.height() * scale));
        g.drawImage(QRect(QPoint((width() - size.width()) / 2, 60), size),
                    picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    font.setPixelSize(15);
    font.setBold(false);
    g.setFont(font);
    g.setPen(Qt::black);
    g.drawText(QRect(20, height() - 110, width() - 40, 70), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               step.caption);
    font.setPixelSize(12);
    g.setFont(font);
    g.setPen(QColor(110, 110, 110));
    g.drawText(QRect(20, height() - 34, width() - 40, 24), Qt::AlignHCenter,
               QStringLiteral("단계 %1 / %2").arg(m_nStep + 1).arg(m_steps.size()));
}

// ---------------------------------------------------------------------------------------------
// Window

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

bool CElementHelpDlg::ShowElement(CElectricObj& element)
{
    m_nMode = 1;
    m_pModeButton->setText(QStringLiteral("플래쉬"));
    m_pElement = element.Clone(nullptr);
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
        if (steps.empty())
            steps.push_back({0, QStringLiteral("이 요소의 동작 페이지가 없습니다.")});
        m_pOperation->SetContent(m_pElement.get(), title, std::move(steps));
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
    if (width() < kMinWidth || height() < kMinHeight)
        resize(std::max(width(), kMinWidth), std::max(height(), kMinHeight));
}
