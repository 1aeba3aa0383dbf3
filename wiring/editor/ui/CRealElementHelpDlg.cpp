/*
 * Shows help for one kind of part in a window with two stacked pages: a browser with the
 * description and a view that plays the operation step by step. ShowDescription and ShowFlash
 * first remember the object's kind, then ShowPage or ShowOperation derives a page name from that
 * kind and a variant and brings the matching widget to the front. Later button presses work from
 * the remembered kind alone. The operation view fetches its pictures through PartPicture, which
 * picks a number from the part's state table and leaves loading and scaling to PartPictureNumber.
 */
#include "wiring/editor/ui/CRealElementHelpDlg.h"

#include "platform/ui/help/CHelpBooks.h"
#include "platform/ui/help/CHelpBrowser.h"
#include "platform/ui/help/COperationView.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CObj.h"
#include "wiring/parts/CPartPictureCache.h"
#include "wiring/parts/PartHelpTopics.h"
#include "wiring/parts/PartKindTable.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>

CRealElementHelpDlg::CRealElementHelpDlg(CHelpBooks* books, QWidget* parent) : QDialog(parent), m_pBooks(books)
{
    setObjectName(QStringLiteral("RealElementHelpDlg"));
    setWindowTitle(QStringLiteral("요소 설명"));
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    // The buttons sit in the strip above the page, the mode button first.
    m_pFlashButton = new QPushButton(QStringLiteral("플래쉬"), this);
    m_pCloseButton = new QPushButton(QStringLiteral("닫기"), this);
    m_pFlashButton->setGeometry(4, 1, 72, 20);
    m_pCloseButton->setGeometry(82, 1, 66, 20);
    // A push button in a dialog is otherwise an auto-default one, which the Enter key could press
    // while the reader is in the page.
    m_pFlashButton->setAutoDefault(false);
    m_pCloseButton->setAutoDefault(false);
    m_pPages = new QStackedWidget(this);
    m_pBrowser = new CHelpBrowser(books, m_pPages);
    m_pBrowser->setObjectName(QStringLiteral("요소설명"));
    m_pOperation = new COperationView(m_pPages);
    m_pPages->addWidget(m_pBrowser);
    m_pPages->addWidget(m_pOperation);
    connect(m_pCloseButton, &QPushButton::clicked, this, &CRealElementHelpDlg::OnCloseButton);
    connect(m_pFlashButton, &QPushButton::clicked, this, &CRealElementHelpDlg::OnFlashButton);
    resize(kWidth, kHeight);
}

CRealElementHelpDlg::~CRealElementHelpDlg() = default;

void CRealElementHelpDlg::OpenFor(std::unique_ptr<CRealElementHelpDlg>& slot, QWidget* parent, CObj* object,
                                  CHelpBooks* books)
{
    // The previous window is destroyed before the new one is built; assigning alone would have
    // both alive for a moment.
    slot.reset();
    slot = std::make_unique<CRealElementHelpDlg>(books, parent);
    slot->show();
    slot->ShowDescription(object, 1);
}

std::string CRealElementHelpDlg::KeyForKind(int kind, int variant)
{
    return std::string(parthelp::KeyForKind(kind, variant));
}

// Keeps the kind and not the pointer. A null object leaves the earlier kind in place, which is
// what lets ShowFlash(nullptr) show the last part again, whereas ShowDescription(nullptr) does
// nothing.
void CRealElementHelpDlg::Remember(CObj* object)
{
    if (!object)
        return;
    m_bHasObject = true;
    m_nKind = object->GetKind();
}

void CRealElementHelpDlg::ShowDescription(CObj* object, int variant)
{
    Remember(object);
    if (object)
        ShowPage(variant);
}

void CRealElementHelpDlg::ShowFlash(CObj* object, int variant)
{
    Remember(object);
    if (m_bHasObject)
        ShowOperation(variant);
}

void CRealElementHelpDlg::ShowPage(int variant)
{
    m_strShownKey = KeyForKind(m_nKind, variant);
    const QString page = QString::fromStdString(m_strShownKey) + QStringLiteral(".html");
    // Stopped before the browser comes to the front, so the steps do not run on behind it.
    m_pOperation->Stop();
    m_pPages->setCurrentWidget(m_pBrowser);
    if (m_pBooks)
        m_pBrowser->setSource(m_pBooks->ElementPage(page));
    else
        m_pBrowser->setHtml(CHelpBrowser::NotFoundPage(QUrl(page)));
}

void CRealElementHelpDlg::ShowOperation(int variant)
{
    m_strShownKey = KeyForKind(m_nKind, variant);
    const QString page = QString::fromStdString(m_strShownKey) + QStringLiteral("_op.html");
    QString title;
    std::vector<COperationView::CStep> steps;
    if (m_pBooks)
        steps = COperationView::ParseSteps(QString::fromUtf8(m_pBooks->PageData(m_pBooks->ElementPage(page))), &title);
    // Reached without help books as well as for a page that yields no steps: the view then gets a
    // single step with picture 0 and a notice as its text.
    if (steps.empty())
        steps.push_back({0, QStringLiteral("이 요소의 동작 페이지가 없습니다.")});
    // The kind is captured by value, so the pictures of this content stay with its part even if
    // another object is remembered later.
    m_pOperation->SetContent([kind = m_nKind](int picture) { return PartPicture(kind, picture); }, title,
                             std::move(steps));
    m_pPages->setCurrentWidget(m_pOperation);
}

void CRealElementHelpDlg::OnFlashButton()
{
    const bool wasShown = m_nFlashShown != 0;
    m_nFlashShown = wasShown ? 0 : 1;
    if (!m_bHasObject)
        return;
    // The remembered kind, not an object the drawing may have deleted since.
    if (wasShown) {
        ShowPage(1);
        m_pFlashButton->setText(QStringLiteral("FLASH"));
    } else {
        // Variant 0 is used for the operation and 1 for the description; the button's text names
        // the page the next press brings.
        ShowOperation(0);
        m_pFlashButton->setText(QStringLiteral("요소설명"));
    }
}

void CRealElementHelpDlg::GoBack()
{
    m_pBrowser->backward();
    m_pBrowser->reload();
}

void CRealElementHelpDlg::GoForward()
{
    m_pBrowser->forward();
    m_pBrowser->reload();
}

QImage CRealElementHelpDlg::PartPicture(int kind, int picture)
{
    const SPartKindRow* row = FindPartKindRow(kind);
    if (!row)
        return {};
    // The rest state is the state a new part takes; the other state is the first working state
    // that shows another picture (state 0 is the part damaged by an overload).
    int rest = -1;
    for (const SPartStateRow& s : row->states)
        if (s.state == row->initialState && s.picture >= 0)
            rest = s.picture;
    // No state gave a rest picture: take the first one listed for the part, or number 0 if none is
    // listed.
    if (rest < 0)
        rest = row->pictures.empty() ? 0 : row->pictures.front();
    int number = rest;
    // Example: the initial state 1 has picture 0, and states 0, 2 and 3 have pictures 3, 0 and 1.
    // Rest is 0; for picture 1 the search skips state 0, passes states 1 and 2 because they look
    // the same as rest, and takes 1 from state 3. If no state differs, or for another value of
    // picture, the rest picture is shown.
    if (picture == 1)
        for (const SPartStateRow& s : row->states)
            if (s.state != 0 && s.picture >= 0 && s.picture != rest) {
                number = s.picture;
                break;
            }
    return PartPictureNumber(kind, number);
}

QImage CRealElementHelpDlg::PartPictureNumber(int kind, int number)
{
    const SPartKindRow* row = FindPartKindRow(kind);
    if (!row)
        return {};
    CImageProcessing image;
    if (!CPartPictureCache::Load(image, PartPictureName(row->stem, number)))
        return {};
    // Large parts (the PLC unit, the cam switches) are brought down to what the page can show.
    constexpr int kLargest = 260;
    QImage drawn(image.GetWidth(), image.GetHeight(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled first; white also shows through
    // wherever the picture does not paint.
    drawn.fill(Qt::white);
    {
        // The inner block ends the painter before drawn is replaced or returned; an image must not
        // be swapped while it is being painted on.
        QPainter p(&drawn);
        image.DrawPicture(p);
    }
    // The longer side becomes 260 and the other follows: 520 x 130 turns into 260 x 65. Smaller
    // pictures keep their size.
    if (drawn.width() > kLargest || drawn.height() > kLargest)
        drawn = drawn.scaled(kLargest, kLargest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return drawn;
}

void CRealElementHelpDlg::OnCloseButton()
{
    m_pOperation->Stop();
    accept();
}

void CRealElementHelpDlg::closeEvent(QCloseEvent* event)
{
    // The window frame's close button comes this way and the dialog's own button through
    // OnCloseButton; each path stops the operation view itself.
    m_pOperation->Stop();
    QDialog::closeEvent(event);
}

void CRealElementHelpDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // No layout manages this window: the buttons keep their fixed places and only the page area
    // follows the size. The lower bound of 0 keeps a window smaller than the margins from giving a
    // negative width or height.
    m_pPages->setGeometry(kPageLeft, kPageTop, std::max(0, width() - kPageLeft - kPageRight),
                          std::max(0, height() - kPageTop - kPageBottom));
}
