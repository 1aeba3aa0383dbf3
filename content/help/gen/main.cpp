// Builds the pages of the element help book from its text source and the shipped libraries:
//   zarvo_helpgen <topics.txt> <library folder> <output folder>
// For every topic key it writes "<key>.html" (the description) and "<key>_op.html" (the steps of
// its operation page), pictures of the element's KS and IEC symbols in both states drawn from the
// libraries themselves, the first page "index.html" and the help project "zv-zarvo.qhp" that
// qhelpgenerator compiles. Fails (and writes no project) when a key of the table has no block or a
// block names a key the table does not know.
#include "model/CElementLibrary.h"
#include "schematic/ElementHelpTopics.h"
#include "wiring/parts/PartHelpTopics.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace {

// One [key] block of the source. ReadTopics fills it line by line from name=text pairs, and main
// refuses a topic that lacks a title, what, terminals, sim or steps; an empty use, real, pins or
// settings only leaves its section out of the page. The key stays the first field, since
// ReadTopics sets it by position when a block opens.
struct CTopic {
    QString key;
    QString title;
    QString what;
    QString terminals;
    QString sim;
    QString use;
    QString real;
    // The real part's pins in words, one line each, where its internal picture is too small to read.
    QStringList pins;
    QString settings; // which property sets a reading or a trip point, and the value to give it
    // The number is the picture the step shows, 0 at rest or 1 operated; the text is its caption.
    std::vector<std::pair<int, QString>> steps;
};

// The order counts: where several elements share a key, the one in the earliest library here is
// the one pictured.
const char* const kKsFiles[] = {"POWERKS.LIB",      "LINEKS.LIB",       "SWITCHKS.LIB",     "SWITCHCONTROLKS.LIB",
                                "FUSE&LAMPKS.LIB",  "OUTPUTCOILKS.LIB", "SWITCHCOILKS.LIB", "MOTORKS.LIB",
                                "BUZER&BELLKS.Lib", "INDUCTANCEKS.LIB", "DIAGRAMKS.LIB",    "PLC.LIB",
                                "MEASUREKS.LIB"};
// Must have as many entries as kKsFiles. main picks one of the two arrays by reference in a
// conditional expression, which works only while both have the same array type; with different
// lengths the loop over the choice would not compile.
const char* const kIecFiles[] = {"POWERIEC.LIB",      "LINEIEC.LIB",       "SWITCHIEC.LIB",     "SWITCHCONTROLIEC.LIB",
                                 "FUSE&LAMPIEC.LIB",  "OUTPUTCOILIEC.LIB", "SWITCHCOILIEC.LIB", "MOTORIEC.LIB",
                                 "BUZER&BELLIEC.Lib", "INDUCTANCEIEC.LIB", "DIAGRAMIEC.LIB",    "PLC.LIB",
                                 "MEASUREIEC.LIB"};

// Appends the blocks to topics in file order. A bad line is reported and skipped rather than
// ending the read, so one run lists all of them, and the result is then false.
bool ReadTopics(const QString& path, std::vector<CTopic>& topics)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "%s: cannot be read\n", qPrintable(path));
        return false;
    }
    QTextStream in(&file);
    int lineNo = 0;
    bool ok = true;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Counted before blank and comment lines are skipped, so that messages give the line an
        // editor shows.
        ++lineNo;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            // Drops the two brackets: "[abc]" has 5 characters, and mid(1, 3) leaves "abc". The
            // lines that follow belong to this block until the next header.
            topics.push_back({line.mid(1, line.size() - 2), {}, {}, {}, {}, {}, {}, {}, {}, {}});
            continue;
        }
        const int eq = line.indexOf('=');
        // A text line ahead of the first header has no topic to go to, so it is refused like a
        // line without '='.
        if (topics.empty() || eq < 0) {
            std::fprintf(stderr, "%s:%d: expected [key] or name=text\n", qPrintable(path), lineNo);
            ok = false;
            continue;
        }
        CTopic& t = topics.back();
        // Only the first '=' separates, so the text may contain more of them. The name is not
        // trimmed: "title = X" gives "title " with a space, which matches no name below.
        const QString name = line.left(eq);
        const QString text = line.mid(eq + 1);
        // A single-valued name given twice keeps the later text, while pins and op add an entry
        // each time, in source order.
        if (name == "title")
            t.title = text;
        else if (name == "what")
            t.what = text;
        else if (name == "terminals")
            t.terminals = text;
        else if (name == "sim")
            t.sim = text;
        else if (name == "use")
            t.use = text;
        else if (name == "real")
            t.real = text;
        else if (name == "pins")
            t.pins << text;
        else if (name == "set")
            t.settings = text;
        else if (name == "op" && text.size() > 2 && (text[0] == '0' || text[0] == '1') && text[1] == '|')
            t.steps.emplace_back(text[0] == '1' ? 1 : 0, text.mid(2));
        else {
            // Malformed steps end up here too: "op=1|" leaves "1|", just 2 characters with no
            // caption, and "op=2|x" names a picture that does not exist.
            std::fprintf(stderr, "%s:%d: unknown line\n", qPrintable(path), lineNo);
            ok = false;
        }
    }
    return ok;
}

// The first element of the standard's libraries whose description shows the key.
struct CFound {
    // Borrowed from its library, so it is valid only as long as main keeps that library loaded.
    CElectricObj* element = nullptr;
    QString library;
};

// Paints one state of the element, chosen by list, with its terminals and saves it as a picture of
// 200 by 200 pixels.
void DrawPicture(CElectricObj& e, int list, const QString& path)
{
    constexpr int kScale = 2;
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is scaled and saved.
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        CRect symbol = e.GetSymbolRect();
        // Shifts the symbol so that its top-left corner lies at (5, 5), wherever the library keeps
        // it: one at (120, 80) moves by (-115, -75). That leaves 95 pixels to the right and
        // downwards before the image cuts it off.
        symbol.OffsetRect(5 - symbol.left, 5 - symbol.top);
        e.DrawPrimitiveList(list, g, symbol, nullptr);
        // The terminals are a list of their own and are drawn over either state, in the same
        // rectangle so that they meet the symbol.
        e.DrawPrimitiveList(CElectricObj::listTerminals, g, symbol, nullptr);
    }
    image.scaled(image.size() * kScale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(path);
}

QString Esc(const QString& s)
{
    // Also escapes double quotes, so the result fits inside the quoted attributes of the help
    // project as well as in page text.
    return s.toHtmlEscaped();
}

// Each page carries the style itself, so there is no style sheet to list in the help project.
const char* const kStyle = "<style>body{font-family:'NanumGothic',sans-serif;margin:12px;line-height:150%}"
                           "h1{font-size:18pt;color:#1d3f73}h2{font-size:13pt;color:#1d3f73;margin-top:14px}"
                           "td{padding:4px 10px;text-align:center}.note{color:#555}</style>";

// Replaces an existing file. The bytes are UTF-8 because Head declares that charset; false means
// the file could not be opened.
bool WriteText(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(text.toUtf8());
    return true;
}

// Takes the title unescaped and leaves the body open; the caller must add the closing body and
// html tags.
QString Head(const QString& title)
{
    return "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\"><title>" + Esc(title) + "</title>" +
           kStyle + "</head><body>\n";
}

} // namespace

// Works in stages: read the topics, check them against the key tables, load the libraries, write
// the pages, then write the project. Returns 2 for wrong arguments, 1 for any failure and 0 when
// the book is complete.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <topics.txt> <library folder> <output folder>\n", argv[0]);
        return 2;
    }
    // Has to be set before the application object exists, because Qt picks its platform plugin
    // there; with this one no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString libFolder = QString::fromLocal8Bit(argv[2]);
    const QString out = QString::fromLocal8Bit(argv[3]);
    // Creates missing parents too, so this one call makes both the output folder and its images
    // folder.
    QDir().mkpath(out + "/images");

    std::vector<CTopic> topics;
    if (!ReadTopics(QString::fromLocal8Bit(argv[1]), topics))
        return 1;
    std::set<QString> known;
    for (const helptopic::CTopicRow& row : helptopic::kTopics)
        known.insert(QString::fromLatin1(row.key.data(), int(row.key.size())));
    // The key for elements without a topic counts as known, so the book must have a block for it
    // as well.
    known.insert(QString::fromLatin1(helptopic::kNoTopic.data(), int(helptopic::kNoTopic.size())));
    // The wiring parts' pages and operation pages, some shared with the schematic elements.
    for (const parthelp::CKindTopicRow& row : parthelp::kKindTopics) {
        known.insert(QString::fromLatin1(row.page.data(), int(row.page.size())));
        known.insert(QString::fromLatin1(row.operation.data(), int(row.operation.size())));
    }
    // The keys the source has a block for, compared with known in both directions: no unknown key
    // in the source, no known key left out.
    std::set<QString> given;
    bool ok = true;
    for (const CTopic& t : topics) {
        if (!known.count(t.key)) {
            std::fprintf(stderr, "%s: not a topic key\n", qPrintable(t.key));
            ok = false;
        }
        if (t.title.isEmpty() || t.what.isEmpty() || t.terminals.isEmpty() || t.sim.isEmpty() || t.steps.empty()) {
            std::fprintf(stderr, "%s: needs a title, a description, terminals, its operation and operation steps\n",
                         qPrintable(t.key));
            ok = false;
        }
        // Added even when the block was faulty, so that it is not reported a second time as
        // missing.
        given.insert(t.key);
    }
    for (const QString& k : known)
        if (!given.count(k)) {
            std::fprintf(stderr, "%s: the help book has no page for this key\n", qPrintable(k));
            ok = false;
        }
    // Up to here only folders have been made, so a faulty source writes no pages.
    if (!ok)
        return 1;

    // Both standards' libraries, and the first element of each per key.
    std::vector<std::unique_ptr<CElementLibrary>> libraries;
    // Indexed by standard, 0 for KS and 1 for IEC. The entries point into the libraries held
    // above, which must outlive them.
    std::map<QString, CFound> found[2];
    for (int standard = 0; standard < 2; ++standard) {
        const auto& files = standard == 0 ? kKsFiles : kIecFiles;
        for (const char* name : files) {
            auto lib = std::make_unique<CElementLibrary>();
            std::string error;
            if (!lib->LoadFromFile((libFolder + "/" + name).toStdString(), &error)) {
                std::fprintf(stderr, "%s: %s\n", name, error.c_str());
                return 1;
            }
            for (int i = 0; i < lib->GetCount(); ++i) {
                CElectricObj* e = lib->GetAt(i);
                if (e->GetCategory() == 355 || e->GetCategory() == 15)
                    continue;
                // Sources, meters and the like have no page of their own; no symbol stands for them.
                const std::string_view key =
                    helptopic::KeyOfElement(e->GetType(), e->GetCategory(), e->GetState(), e->GetTerminalCount());
                const QString k = QString::fromLatin1(key.data(), int(key.size()));
                if (key == helptopic::kNoTopic)
                    continue;
                if (!found[standard].count(k))
                    found[standard][k] = {e, QString::fromUtf8(lib->GetName().c_str())};
            }
            // Only the owning pointer moves; the library object stays where it is, so the element
            // pointers taken from it above remain valid.
            libraries.push_back(std::move(lib));
        }
    }

    // Collects each page and picture as it is made, because the help project has to list its
    // files.
    QStringList files{"index.html"};
    // These grow by one entry per topic, in source order, and are written out after the loop.
    QString toc, keywords, list;
    for (const CTopic& t : topics) {
        const QString page = t.key + ".html";
        const QString opPage = t.key + "_op.html";
        QString symbols;
        QString symbolRow;
        for (int standard = 0; standard < 2; ++standard) {
            const auto it = found[standard].find(t.key);
            if (it == found[standard].end())
                continue;
            const QString tag = standard == 0 ? "KS" : "IEC";
            // This list is the number of the state and hides the string of the same name outside,
            // which is used again further down.
            for (int list = 0; list < 2; ++list) {
                // The symbol table and the operation page build this name again on their own, so a
                // change to the pattern has to be made in all three places.
                const QString image = QString("images/%1_%2_%3.png").arg(t.key, tag).arg(list);
                DrawPicture(*it->second.element, list, out + "/" + image);
                files << image;
            }
            // All four texts go into one arg call, which replaces them in a single pass, so a
            // percent sign in an element's name is not taken for a placeholder.
            symbols +=
                QString(
                    "<tr><td><b>%1</b><br>%2 / %3</td><td><img src=\"images/%4_%1_0.png\" width=\"100\"><br>평상시</td>"
                    "<td><img src=\"images/%4_%1_1.png\" width=\"100\"><br>동작 시</td></tr>\n")
                    .arg(tag, Esc(it->second.library), Esc(QString::fromUtf8(it->second.element->GetName().c_str())),
                         t.key);
            if (symbolRow.isEmpty())
                symbolRow = tag;
        }
        QString html = Head(t.title) + "<h1>" + Esc(t.title) + "</h1>\n";
        html += "<h2>무엇인가</h2><p>" + Esc(t.what) + "</p>\n";
        // Stays empty for a topic with no element in either standard's libraries, such as a part
        // known only to the wiring side.
        if (!symbols.isEmpty())
            html += "<h2>기호</h2><table>" + symbols + "</table>\n";
        html += "<h2>단자</h2><p>" + Esc(t.terminals) + "</p>\n";
        html += "<h2>시뮬레이션에서의 동작</h2><p>" + Esc(t.sim) + "</p>\n";
        if (!t.use.isEmpty())
            html += "<h2>회로에서의 쓰임</h2><p>" + Esc(t.use) + "</p>\n";
        if (!t.real.isEmpty())
            html += "<h2>실배선에서</h2><p>" + Esc(t.real) + "</p>\n";
        if (!t.pins.isEmpty()) {
            html += "<h2>핀 번호와 배선</h2><ul>\n";
            for (const QString& line : t.pins)
                html += "<li>" + Esc(line) + "</li>\n";
            html += "</ul>\n";
        }
        if (!t.settings.isEmpty())
            html += "<h2>속성에서 정할 값</h2><p>" + Esc(t.settings) + "</p>\n";
        html += "<p class=\"note\"><a href=\"" + opPage +
                "\">동작 단계 보기</a> · <a href=\"index.html\">요소 목록</a></p>\n";
        html += "</body></html>\n";
        // The write stands before ok so that it still runs after an earlier page has failed.
        ok = WriteText(out + "/" + page, html) && ok;

        // The operation page: one item per step; class p0 or p1 names the picture the description
        // window draws for it.
        const QString tag = found[0].count(t.key) ? "KS" : (found[1].count(t.key) ? "IEC" : QString());
        QString op = Head(t.title + " 동작") + "<h1>" + Esc(t.title) + " - 동작</h1>\n<ol>\n";
        for (const auto& [picture, caption] : t.steps) {
            op += QString("<li class=\"p%1\">").arg(picture);
            // The tag is KS where that symbol exists, else IEC, else empty, and then the step is
            // text alone. A source line "op=1|..." gets class p1 and the picture ending in _1.png.
            if (!tag.isEmpty())
                op += QString("<img src=\"images/%1_%2_%3.png\" width=\"60\"> ").arg(t.key, tag).arg(picture);
            op += Esc(caption) + "</li>\n";
        }
        op += "</ol>\n<p class=\"note\"><a href=\"" + page + "\">설명으로 돌아가기</a></p></body></html>\n";
        ok = WriteText(out + "/" + opPage, op) && ok;
        files << page << opPage;

        toc +=
            QString(
                "      <section title=\"%1\" ref=\"%2\">\n        <section title=\"동작 단계\" ref=\"%3\"/>\n      </section>\n")
                .arg(Esc(t.title), page, opPage);
        // The id is the topic key, which lets a help viewer find the page by key and not only by
        // its title.
        keywords += QString("      <keyword name=\"%1\" id=\"%2\" ref=\"%3\"/>\n").arg(Esc(t.title), t.key, page);
        list += QString("<li><a href=\"%1\">%2</a></li>\n").arg(page, Esc(t.title));
    }
    ok = WriteText(out + "/index.html", Head("요소 설명") +
                                            "<h1>요소 설명</h1><p>회로도 요소와 실배선 부품의 기능, 기호, "
                                            "단자와 시뮬레이션에서의 동작을 설명합니다.</p>\n<ul>\n" +
                                            list + "</ul></body></html>\n") &&
         ok;
    // The namespace and virtual folder are part of each page's address in the compiled help, so
    // changing either one changes all those addresses.
    QString qhp = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n"
                  "  <namespace>org.zarvo.elements</namespace>\n  <virtualFolder>zv-zarvo</virtualFolder>\n"
                  "  <filterSection>\n    <toc>\n      <section title=\"요소 설명\" ref=\"index.html\">\n" +
                  toc + "      </section>\n    </toc>\n    <keywords>\n" + keywords + "    </keywords>\n    <files>\n";
    // The paths are relative to the project file, which is why it is written into the output
    // folder itself.
    for (const QString& f : files)
        qhp += "      <file>" + f + "</file>\n";
    qhp += "    </files>\n  </filterSection>\n</QtHelpProject>\n";
    // Here ok comes first on purpose, unlike the page writes: after a failed page the project is
    // not written.
    ok = ok && WriteText(out + "/zv-zarvo.qhp", qhp);
    if (!ok) {
        std::fprintf(stderr, "%s: the pages could not all be written\n", qPrintable(out));
        return 1;
    }
    return 0;
}
