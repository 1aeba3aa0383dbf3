// Lays out the user manual as a PDF from its text source and the screenshots:
//   zarvo_manualgen <manual.txt> <screenshot folder> <output.pdf>
// A4 pages: a title page with the contents and their page numbers, then one chapter per page run,
// numbered chapters, sections and figures, and a footer with the chapter and the page number. The
// text is set in NanumBarunGothic (fonts-nanum), embedded in the PDF, so the Korean text reads and
// searches the same everywhere. The PDF is written beside the output and renamed over it at the
// end, so a failed run never leaves a half-written manual.
#include "content/manual/gen/ManualSource.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kDpi = 300;
constexpr double kMarginLeftMm = 22;
constexpr double kMarginRightMm = 22;
constexpr double kMarginTopMm = 20;
constexpr double kMarginBottomMm = 14;
constexpr double kFooterMm = 10;         // below the text, inside the bottom of the paint area
constexpr double kShotMmPerPixel = 0.2;  // a screenshot's pixel on paper, at most the text width
constexpr double kShotMaxHeightMm = 150; // and at most this high
// NanumGothic maps its space glyph back to U+0001 in the PDF, so copied or searched text would
// lose its spaces; NanumBarunGothic of the same package maps it to a space.
const char* const kFamily = "NanumBarunGothic";
const QColor kHeadingColour(0x1f, 0x4e, 0x79);
const QColor kNoteColour(0xee, 0xf4, 0xfa);
const QColor kNoteBorder(0x9d, 0xb9, 0xd5);
const QColor kGrey(0x60, 0x60, 0x60);

// Lengths on the PDF's own pixels: the page, the painting of the footer.
double Px(double mm)
{
    return mm * kDpi / 25.4;
}

// Lengths of the text formats (margins, indents, borders, pictures, tab stops): the layout takes
// them in pixels of a 96 dpi screen and scales them to the PDF's resolution itself.
double Lx(double mm)
{
    return mm * 96 / 25.4;
}

QString Q(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Numbers the chapters and sections as they come: "3. <chapter>", "3.2 <section>".
class CHeadingNumbers {
public:
    // The block's numbered heading; a null string for a block that is no heading.
    QString Next(const CManualBlock& block)
    {
        if (block.kind == CManualBlock::chapter) {
            m_nSection = 0;
            return QStringLiteral("%1. %2").arg(++m_nChapter).arg(Q(block.text));
        }
        if (block.kind == CManualBlock::section)
            return QStringLiteral("%1.%2 %3").arg(m_nChapter).arg(++m_nSection).arg(Q(block.text));
        return QString();
    }

private:
    int m_nChapter = 0;
    int m_nSection = 0;
};

// The numbered heading of every chapter and section, in order, and the page each begins on.
struct CHeading {
    QString text;
    bool chapter = false;
    int page = 0;
};

class CManualLayout {
public:
    CManualLayout(const CManualSource& source, QString shots, QSizeF page)
        : m_source(source), m_shots(std::move(shots)), m_page(page)
    {
    }

    // Builds the document; the contents show the pages of `headings` (zeros the first time).
    bool Build(QTextDocument& doc, const std::vector<CHeading>& headings);
    // The numbered headings and, after a Build and a layout, where each begins.
    std::vector<CHeading> Headings(QTextDocument& doc) const;

private:
    // The text's width in the formats' units.
    double FormatWidth() const { return m_page.width() * 96 / kDpi; }
    QTextCharFormat Body() const
    {
        QTextCharFormat f;
        f.setFont(QFont(kFamily, 10));
        f.setForeground(Qt::black);
        return f;
    }
    QTextBlockFormat Paragraph() const
    {
        QTextBlockFormat f;
        f.setBottomMargin(Lx(2.2));
        f.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        f.setAlignment(Qt::AlignJustify);
        return f;
    }
    // A block of bold text in the heading colour.
    void InsertHeading(QTextCursor& cursor, const QTextBlockFormat& format, int points, const QString& text) const;
    // The text with its **bold** runs.
    void InsertRich(QTextCursor& cursor, const QString& text, const QTextCharFormat& base) const;
    void InsertTitlePage(QTextCursor& cursor, const std::vector<CHeading>& headings) const;
    bool InsertFigure(QTextDocument& doc, QTextCursor& cursor, const CManualBlock& block, int number) const;
    void InsertNote(QTextCursor& cursor, const QString& text) const;

    const CManualSource& m_source;
    QString m_shots;
    QSizeF m_page;
};

void CManualLayout::InsertHeading(QTextCursor& cursor, const QTextBlockFormat& format, int points,
                                  const QString& text) const
{
    QTextCharFormat c = Body();
    c.setFont(QFont(kFamily, points, QFont::Bold));
    c.setForeground(kHeadingColour);
    cursor.insertBlock(format, Body());
    cursor.insertText(text, c);
}

void CManualLayout::InsertRich(QTextCursor& cursor, const QString& text, const QTextCharFormat& base) const
{
    QTextCharFormat bold = base;
    bold.setFontWeight(QFont::Bold);
    const QStringList runs = text.split(QStringLiteral("**"));
    for (qsizetype i = 0; i < runs.size(); ++i)
        if (!runs[i].isEmpty())
            cursor.insertText(runs[i], i % 2 ? bold : base);
}

void CManualLayout::InsertTitlePage(QTextCursor& cursor, const std::vector<CHeading>& headings) const
{
    QTextBlockFormat top;
    top.setTopMargin(Lx(12));
    top.setAlignment(Qt::AlignLeft);
    QTextCharFormat title = Body();
    title.setFont(QFont(kFamily, 28, QFont::Bold));
    title.setForeground(kHeadingColour);
    cursor.setBlockFormat(top);
    cursor.insertText(Q(m_source.title), title);

    QTextBlockFormat sub;
    sub.setTopMargin(Lx(3));
    sub.setBottomMargin(Lx(12));
    sub.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    QTextCharFormat subtitle = Body();
    subtitle.setFont(QFont(kFamily, 13));
    subtitle.setForeground(kGrey);
    cursor.insertBlock(sub, Body());
    cursor.insertText(Q(m_source.subtitle), subtitle);

    QTextBlockFormat contentsTitle;
    contentsTitle.setTopMargin(Lx(6));
    contentsTitle.setBottomMargin(Lx(4));
    InsertHeading(cursor, contentsTitle, 14, QStringLiteral("차례"));

    // One line per heading: the page number at a right tab stop at the end of the line.
    for (const CHeading& h : headings) {
        // Tab stops count from the block's left margin.
        const double indent = h.chapter ? 0 : Lx(7);
        QTextBlockFormat line;
        line.setTabPositions({QTextOption::Tab(FormatWidth() - indent - Lx(0.5), QTextOption::RightTab)});
        line.setLeftMargin(indent);
        line.setTopMargin(h.chapter ? Lx(2.2) : Lx(0.3));
        QTextCharFormat f = Body();
        f.setFont(QFont(kFamily, h.chapter ? 10.5 : 9.5, h.chapter ? QFont::Bold : QFont::Normal));
        cursor.insertBlock(line, Body());
        cursor.insertText(h.text + '\t' + QString::number(h.page), f);
    }
}

bool CManualLayout::InsertFigure(QTextDocument& doc, QTextCursor& cursor, const CManualBlock& block, int number) const
{
    const QString path = m_shots + '/' + Q(block.image) + ".png";
    QImage image(path);
    if (image.isNull()) {
        std::fprintf(stderr, "zarvo_manualgen: line %d: the screenshot %s cannot be read\n", block.line,
                     qPrintable(path));
        return false;
    }
    // A thin frame, so a window's edge shows on white paper.
    image = image.convertToFormat(QImage::Format_RGB888);
    {
        QPainter p(&image);
        p.setPen(QColor(0xa0, 0xa0, 0xa0));
        p.drawRect(0, 0, image.width() - 1, image.height() - 1);
    }
    const QString name = QStringLiteral("shot:") + Q(block.image);
    doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
    // At most the text's width, and low enough to leave room for the caption and some text.
    double width = std::min(FormatWidth(), Lx(image.width() * kShotMmPerPixel));
    const double maxHeight = Lx(kShotMaxHeightMm);
    if (width * image.height() / image.width() > maxHeight)
        width = maxHeight * image.width() / image.height();
    QTextImageFormat picture;
    picture.setName(name);
    picture.setWidth(width);
    picture.setHeight(width * image.height() / image.width());

    // The picture and its caption stay on one page.
    QTextBlockFormat f;
    f.setAlignment(Qt::AlignHCenter);
    f.setNonBreakableLines(true);
    f.setTopMargin(Lx(2));
    f.setBottomMargin(Lx(4));
    cursor.insertBlock(f, Body());
    cursor.insertImage(picture);
    QTextCharFormat caption = Body();
    caption.setFont(QFont(kFamily, 9));
    caption.setForeground(kGrey);
    cursor.insertText(QString(QChar::LineSeparator), caption);
    QTextCharFormat label = caption;
    label.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("그림 %1. ").arg(number), label);
    InsertRich(cursor, Q(block.text), caption);
    return true;
}

void CManualLayout::InsertNote(QTextCursor& cursor, const QString& text) const
{
    QTextTableFormat box;
    box.setBackground(kNoteColour);
    box.setBorder(Lx(0.3));
    box.setBorderBrush(kNoteBorder);
    box.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    box.setCellPadding(Lx(2.5));
    box.setCellSpacing(0);
    box.setTopMargin(Lx(1.5));
    box.setBottomMargin(Lx(4));
    box.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    cursor.insertTable(1, 1, box);
    QTextBlockFormat f = Paragraph();
    f.setBottomMargin(0);
    cursor.setBlockFormat(f);
    QTextCharFormat label = Body();
    label.setFontWeight(QFont::Bold);
    label.setForeground(kHeadingColour);
    cursor.insertText(QStringLiteral("참고  "), label);
    InsertRich(cursor, text, Body());
    cursor.movePosition(QTextCursor::End);
}

bool CManualLayout::Build(QTextDocument& doc, const std::vector<CHeading>& headings)
{
    doc.clear();
    QTextCursor cursor(&doc);
    InsertTitlePage(cursor, headings);

    CHeadingNumbers numbers;
    int figureNo = 0;
    QTextList* list = nullptr;
    CManualBlock::Kind listKind = CManualBlock::paragraph;
    for (const CManualBlock& block : m_source.blocks) {
        const bool item = block.kind == CManualBlock::bullet || block.kind == CManualBlock::step;
        if (!item || block.kind != listKind)
            list = nullptr;
        listKind = item ? block.kind : CManualBlock::paragraph;
        const QString heading = numbers.Next(block);
        switch (block.kind) {
        case CManualBlock::chapter: {
            QTextBlockFormat f;
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            f.setBottomMargin(Lx(6));
            f.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                          QTextLength(QTextLength::PercentageLength, 100));
            InsertHeading(cursor, f, 19, heading);
            break;
        }
        case CManualBlock::section: {
            QTextBlockFormat f;
            f.setTopMargin(Lx(5));
            f.setBottomMargin(Lx(2.5));
            InsertHeading(cursor, f, 13, heading);
            break;
        }
        case CManualBlock::paragraph:
            cursor.insertBlock(Paragraph(), Body());
            InsertRich(cursor, Q(block.text), Body());
            break;
        case CManualBlock::bullet:
        case CManualBlock::step: {
            QTextBlockFormat f = Paragraph();
            f.setBottomMargin(Lx(1.2));
            f.setAlignment(Qt::AlignLeft);
            cursor.insertBlock(f, Body());
            if (!list) {
                QTextListFormat lf;
                lf.setStyle(block.kind == CManualBlock::bullet ? QTextListFormat::ListDisc
                                                               : QTextListFormat::ListDecimal);
                lf.setIndent(1);
                list = cursor.createList(lf);
            } else {
                list->add(cursor.block());
            }
            InsertRich(cursor, Q(block.text), Body());
            break;
        }
        case CManualBlock::note: InsertNote(cursor, Q(block.text)); break;
        case CManualBlock::figure:
            if (!InsertFigure(doc, cursor, block, ++figureNo))
                return false;
            break;
        }
    }
    return true;
}

std::vector<CHeading> CManualLayout::Headings(QTextDocument& doc) const
{
    std::vector<CHeading> result;
    CHeadingNumbers numbers;
    for (const CManualBlock& block : m_source.blocks) {
        const QString heading = numbers.Next(block);
        if (!heading.isNull())
            result.push_back({heading, block.kind == CManualBlock::chapter, 0});
    }
    // Each heading is the first block that holds its text after the title page's contents. The
    // layout works lazily: asking for the whole size lays every block out first.
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    layout->documentSize();
    std::size_t next = 0;
    bool pastContents = false;
    for (QTextBlock b = doc.begin(); b.isValid() && next < result.size(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            pastContents = true;
        if (!pastContents || b.text() != result[next].text)
            continue;
        // A page break moves the block's first line, not the block's own top: the line tells the page.
        const QTextLayout* lines = b.layout();
        const double y = lines && lines->lineCount() > 0 ? lines->position().y() + lines->lineAt(0).rect().bottom()
                                                         : layout->blockBoundingRect(b).top();
        result[next].page = static_cast<int>(y / m_page.height()) + 1;
        ++next;
    }
    return result;
}

// A figure that would run over the end of a page begins the next one instead: a block of lines
// kept together is moved by the layout, but its picture is still painted on both pages. Each move
// shifts what follows, so the figures are checked again until none crosses a page end.
void KeepFiguresWhole(QTextDocument& doc, double pageHeight)
{
    for (int round = 0; round < 100; ++round) {
        doc.documentLayout()->documentSize(); // lays every block out
        bool moved = false;
        for (QTextBlock b = doc.begin(); b.isValid() && !moved; b = b.next()) {
            const QTextLayout* lines = b.layout();
            if (!b.text().contains(QChar::ObjectReplacementCharacter) || !lines || lines->lineCount() == 0)
                continue;
            const double top = lines->position().y() + lines->lineAt(0).y();
            const QTextLine last = lines->lineAt(lines->lineCount() - 1);
            const double bottom = lines->position().y() + last.y() + last.height();
            if (static_cast<int>(top / pageHeight) == static_cast<int>((bottom - 1) / pageHeight))
                continue;
            QTextBlockFormat f;
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(b).mergeBlockFormat(f);
            moved = true;
        }
        if (!moved)
            return;
    }
}

bool WriteManual(const CManualSource& source, const QString& shots, const QString& output)
{
    const QString partial = output + QStringLiteral(".part");
    QFile::remove(partial);
    bool ok = false;
    {
        QPdfWriter writer(partial);
        writer.setResolution(kDpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginLeftMm, kMarginTopMm, kMarginRightMm, kMarginBottomMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(Q(source.title));
        writer.setCreator(QStringLiteral("Zarvo"));
        const QRectF paint = writer.pageLayout().paintRectPixels(kDpi);
        const QSizeF page(paint.width(), paint.height() - Px(kFooterMm));

        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&writer);
        doc.setDocumentMargin(0);
        doc.setIndentWidth(Lx(6));
        doc.setDefaultFont(QFont(kFamily, 10));
        doc.setPageSize(page);
        CManualLayout layout(source, shots, page);
        // Twice: the first pass finds the pages of the headings, the second writes them into the
        // contents, whose lines keep their length, so nothing moves.
        if (!layout.Build(doc, layout.Headings(doc)))
            return false;
        KeepFiguresWhole(doc, page.height());
        const std::vector<CHeading> headings = layout.Headings(doc);
        if (!layout.Build(doc, headings))
            return false;
        KeepFiguresWhole(doc, page.height());
        const std::vector<CHeading> again = layout.Headings(doc);
        bool same = again.size() == headings.size();
        for (std::size_t i = 0; same && i < again.size(); ++i)
            same = again[i].page == headings[i].page;
        if (!same) {
            std::fprintf(stderr, "zarvo_manualgen: the contents moved the pages\n");
            return false;
        }

        QPainter painter;
        if (!painter.begin(&writer)) {
            std::fprintf(stderr, "zarvo_manualgen: %s cannot be written\n", qPrintable(partial));
            return false;
        }
        const int pages = doc.pageCount();
        QFont footerFont(kFamily, 8);
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            painter.save();
            painter.translate(0, -i * page.height());
            // One pixel short of the next page: a block that a page break starts exactly there would
            // otherwise be drawn, clipped but still in the text, at the foot of this page too.
            doc.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height() - 1));
            painter.restore();
            if (i == 0)
                continue;
            // The footer: the chapter the page belongs to and the page number.
            QString chapter;
            for (const CHeading& h : headings)
                if (h.chapter && h.page <= i + 1)
                    chapter = h.text;
            const QRectF footer(0, paint.height() - Px(kFooterMm * 0.6), page.width(), Px(kFooterMm * 0.6));
            painter.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), Px(0.2)));
            painter.drawLine(footer.topLeft(), footer.topRight());
            painter.setPen(kGrey);
            painter.setFont(footerFont);
            painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom,
                             Q(source.title) + QStringLiteral("  ·  ") + chapter);
            painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom, QString::number(i + 1));
        }
        ok = painter.end();
    }
    if (!ok) {
        std::fprintf(stderr, "zarvo_manualgen: %s cannot be written\n", qPrintable(partial));
        QFile::remove(partial);
        return false;
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        std::fprintf(stderr, "zarvo_manualgen: %s cannot be written\n", qPrintable(output));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: zarvo_manualgen <manual.txt> <screenshot folder> <output.pdf>\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    CManualSource source;
    std::vector<std::string> errors;
    if (!ReadManualSource(argv[1], source, errors)) {
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s:%s\n", argv[1], e.c_str());
        return 1;
    }
    if (!QFontDatabase::families().contains(QString::fromLatin1(kFamily))) {
        std::fprintf(stderr, "zarvo_manualgen: the font %s is missing (Debian package fonts-nanum)\n", kFamily);
        return 1;
    }
    return WriteManual(source, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
