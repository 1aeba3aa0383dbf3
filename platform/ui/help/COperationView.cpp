/*
 * Plays the steps of an operation page as a slide show. ParseSteps extracts steps and title from
 * the page's HTML, SetContent stores them with a picture source and starts the timer, and each
 * tick moves m_nStep on and repaints. Painting asks the picture source for the step's image every
 * time, so nothing is cached here.
 */
#include "platform/ui/help/COperationView.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

COperationView::COperationView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OperationPage"));
    m_timer.setInterval(kStepMs);
    connect(&m_timer, &QTimer::timeout, this, &COperationView::NextStep);
}

// A list item of class p1 with the text "Closed" becomes the step {1, "Closed"}; items of other
// classes are skipped.
std::vector<COperationView::CStep> COperationView::ParseSteps(const QString& html, QString* title)
{
    std::vector<CStep> steps;
    // The dot also matches line breaks, so an item may span lines, and the lazy group stops at the
    // first closing tag instead of swallowing the following items.
    static const QRegularExpression item(QStringLiteral("<li class=\"p([01])\">(.*?)</li>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QTextDocument text;
        // Inner tags are removed first; the text document then decodes character entities into
        // plain text.
        text.setHtml(QString(m.captured(2)).remove(tags));
        steps.push_back({m.captured(1).toInt(), text.toPlainText().trimmed()});
    }
    if (title) {
        // Without a heading on a single line the capture is empty, and so is the title.
        static const QRegularExpression heading(QStringLiteral("<h1>(.*?)</h1>"));
        QTextDocument text;
        text.setHtml(heading.match(html).captured(1));
        *title = text.toPlainText();
    }
    return steps;
}

void COperationView::SetContent(CPictureSource pictures, QString title, std::vector<CStep> steps)
{
    m_pictures = std::move(pictures);
    m_strTitle = std::move(title);
    m_steps = std::move(steps);
    // Back to the first step, as the old index could lie beyond the end of a shorter new list.
    m_nStep = 0;
    // A single step has nothing to change to, so the timer runs only from two steps on.
    if (m_steps.size() > 1)
        m_timer.start();
    else
        m_timer.stop();
    update();
}

void COperationView::NextStep()
{
    // Also keeps the remainder below from dividing by zero.
    if (m_steps.empty())
        return;
    // Wraps round: three steps run 0, 1, 2, 0.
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
    const QImage picture = m_pictures ? m_pictures(step.picture) : QImage();
    // The picture lies between the title and the caption, with a gap above the caption.
    const QRect caption(20, height() - 110, width() - 40, 70);
    // In a widget 400 high the caption starts at 290 and the band covers 60 to 280, a height of
    // 220. In a very small window the height turns negative and the picture is left out.
    const QRect band(20, 60, width() - 40, caption.top() - 10 - 60);
    if (!picture.isNull() && band.width() > 0 && band.height() > 0) {
        // Small pictures are enlarged up to three times; one larger than the band (a part's
        // photograph in a small window) is made smaller, never run over the caption.
        const double scale =
            std::min(3.0, std::min(band.width() / double(picture.width()), band.height() / double(picture.height())));
        // A 100 x 50 picture in a band of 560 x 220 could grow 4.4 times but stops at 3, giving
        // 300 x 150. The lower limit of 1 keeps a very thin picture from vanishing.
        const QSize size(std::max(1, int(picture.width() * scale)), std::max(1, int(picture.height() * scale)));
        g.drawImage(QRect(QPoint((width() - size.width()) / 2, band.top()), size),
                    picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    font.setPixelSize(15);
    font.setBold(false);
    g.setFont(font);
    g.setPen(Qt::black);
    g.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, step.caption);
    font.setPixelSize(12);
    g.setFont(font);
    g.setPen(QColor(110, 110, 110));
    // The step index counts from zero, the display from one.
    g.drawText(QRect(20, height() - 34, width() - 40, 24), Qt::AlignHCenter,
               QStringLiteral("단계 %1 / %2").arg(m_nStep + 1).arg(m_steps.size()));
}
