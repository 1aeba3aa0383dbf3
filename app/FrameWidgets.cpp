/*
 * Builds the icons, combo box key handling, colour buttons and splash window that the main frame
 * uses. In a colour button, a click on a swatch, on the automatic entry or on the button itself
 * goes through Pick, which stores the colour, redraws the picture and then calls the owner's
 * callback. The splash is governed by two static members: a switch that is off until enabled, and
 * a pointer to the window on screen that its constructor sets and its destructor clears.
 */
#include "app/FrameWidgets.h"

#include <QComboBox>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidgetAction>

QIcon LoadFrameIcon(const std::string& installFolder, const QString& name, const QString& themeName)
{
    const QString path =
        QString::fromStdString(installFolder) + QStringLiteral("/icons/") + name + QStringLiteral(".svg");
    // A missing file gives a null icon rather than an error, so callers may get an icon without a
    // picture.
    QIcon own = QFileInfo::exists(path) ? QIcon(path) : QIcon();
    if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName, own);
    return own;
}

// The filter is a child of the combo box and goes with it; pCombo must not be null.
CComboKeyFilter::CComboKeyFilter(QComboBox* pCombo, std::function<void()> onReturn)
    : QObject(pCombo), m_pCombo(pCombo), m_onReturn(std::move(onReturn))
{
    pCombo->installEventFilter(this);
    // In an editable combo box the line edit receives the typed keys, so it needs the filter too.
    // A line edit set after this point is not covered.
    if (pCombo->lineEdit())
        pCombo->lineEdit()->installEventFilter(this);
}

bool CComboKeyFilter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        m_pCombo->hidePopup();
        if (m_onReturn)
            m_onReturn();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // With Alt or Ctrl held the key passes through to the widget's own handling.
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            return false;
        m_pCombo->showPopup();
        return true;
    default: return false;
    }
}

namespace {
// The set top byte keeps this value apart from black (0x000000); FromColorRef drops that byte, so
// this must be tested for before converting.
constexpr std::uint32_t kAutomatic = 0xFF000000u;

// Red sits in the lowest byte: 0x003399 gives red 0x99, green 0x33, blue 0.
QColor FromColorRef(std::uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
} // namespace

const std::vector<std::uint32_t>& CColourButton::Palette()
{
    // Forty colours in five rows, as the toolkit's picker offers them (0x00BBGGRR).
    static const std::vector<std::uint32_t> colours = {
        0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x993333, 0x333333, 0x000080, 0x0066FF,
        0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080, 0x0000FF, 0x0099FF, 0x00CC99, 0x669933,
        0xCCCC33, 0xFF6633, 0x800080, 0x999999, 0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00,
        0x663399, 0xC0C0C0, 0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF};
    return colours;
}

CColourButton::CColourButton(std::uint32_t nID, const QIcon& icon, const QString& tip, std::uint32_t colour,
                             std::function<void(std::uint32_t, std::uint32_t)> onPick, QWidget* parent)
    : QToolButton(parent), m_nID(nID), m_colour(colour), m_baseIcon(icon), m_onPick(std::move(onPick))
{
    setToolTip(tip);
    setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(this);
    QAction* automatic = menu->addAction(QStringLiteral("자동"));
    connect(automatic, &QAction::triggered, this, [this] { Pick(kAutomatic); });
    auto* grid = new QWidget(menu);
    const auto& palette = Palette();
    const int columns = 8;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        auto* cell = new QToolButton(grid);
        const std::uint32_t c = palette[i];
        QPixmap swatch(14, 14);
        swatch.fill(FromColorRef(c));
        cell->setIcon(QIcon(swatch));
        cell->setAutoRaise(true);
        // Cells of 20 pixels at a step of 22: index 10 falls in column 2, row 1, at x 46, y 24.
        cell->setGeometry(int(i % columns) * 22 + 2, int(i / columns) * 22 + 2, 20, 20);
        connect(cell, &QToolButton::clicked, this, [this, menu, c] {
            // A click on a widget inside the menu does not close the menu by itself.
            menu->close();
            Pick(c);
        });
    }
    // The row count is rounded up: 40 colours in 8 columns make 5 rows, so 180 by 114 pixels.
    grid->setFixedSize(columns * 22 + 4, int((palette.size() + columns - 1) / columns) * 22 + 4);
    auto* gridAction = new QWidgetAction(menu);
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);
    setMenu(menu);
    connect(this, &QToolButton::clicked, this, [this] { Pick(m_colour); });
    UpdatePicture();
}

// Does not call the callback, so the owner can set the colour without triggering a pick.
void CColourButton::SetColour(std::uint32_t colour)
{
    m_colour = colour;
    UpdatePicture();
}

void CColourButton::Pick(std::uint32_t colour)
{
    SetColour(colour);
    if (m_onPick)
        m_onPick(m_nID, colour);
}

void CColourButton::UpdatePicture()
{
    // The picture with a bar of the current colour along its foot, drawn at a high resolution so
    // it stays sharp on every screen.
    const int size = 48;
    // Starts from the untouched base icon each time, so bars of earlier colours don't pile up.
    QPixmap pm = m_baseIcon.pixmap(QSize(size, size));
    if (pm.isNull()) {
        // A painter needs a real pixmap, so an empty icon becomes a transparent square that can
        // still carry the bar.
        pm = QPixmap(size, size);
        pm.fill(Qt::transparent);
    }
    if (m_colour != kAutomatic) {
        QPainter p(&pm);
        p.fillRect(QRect(4, size - 10, size - 8, 8), FromColorRef(m_colour));
    }
    setIcon(QIcon(pm));
}

bool CStartupSplash::s_bEnabled = false;
CStartupSplash* CStartupSplash::s_pShown = nullptr;

void CStartupSplash::ShowSplash(QWidget* pParent, const std::string& installFolder)
{
    if (!s_bEnabled || s_pShown)
        return;
    const QString path = QString::fromStdString(installFolder) + QStringLiteral("/icons/splash.svg");
    if (!QFileInfo::exists(path))
        return;
    auto* splash = new CStartupSplash(pParent, path);
    splash->show();
    splash->raise();
}

CStartupSplash::CStartupSplash(QWidget* pParent, const QString& picturePath)
    : QWidget(pParent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_strPicture(picturePath)
{
    s_pShown = this;
    // Closing also deletes the window, which lets the destructor clear s_pShown.
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    QSvgRenderer renderer(m_strPicture);
    const QSize size = renderer.isValid() ? renderer.defaultSize() : QSize(480, 280);
    resize(size);
    // Centred on the screen of the main frame.
    QScreen* screen = pParent && pParent->screen() ? pParent->screen() : nullptr;
    // Needs the size set above: a 480 by 280 splash on a 1920 by 1080 area at the origin lands at
    // 720, 400.
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    // With the splash as context object, the timer does nothing if the window is destroyed
    // earlier.
    QTimer::singleShot(2000, this, [this] { close(); });
}

CStartupSplash::~CStartupSplash()
{
    if (s_pShown == this)
        s_pShown = nullptr;
}

void CStartupSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QSvgRenderer renderer(m_strPicture);
    renderer.render(&p, QRectF(rect()));
}
