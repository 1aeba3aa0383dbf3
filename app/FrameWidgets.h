#pragma once
// Small widgets of the main frame's bars: the key handling of its combo boxes, the colour
// drop-down buttons, the start-up splash and the loading of the program's pictures.
#include <QObject>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QComboBox;
class QIcon;

// A toolbar picture from the install folder's "icons" folder (an SVG, sharp at every size). A
// generic action names the desktop theme's icon, which is preferred when the theme has one.
QIcon LoadFrameIcon(const std::string& installFolder, const QString& name, const QString& themeName = {});

// Keys of the toolbar combo boxes: Enter and Escape close the list when open and report "return"
// (the typed value is taken), Up and Down without Alt or Ctrl open a closed list. Both are consumed.
class CComboKeyFilter : public QObject {
public:
    CComboKeyFilter(QComboBox* pCombo, std::function<void()> onReturn);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_pCombo;
    std::function<void()> m_onReturn;
};

// A toolbar button with a drop-down of colours and "자동" (automatic). Pressing the button itself
// applies the current colour again; the drop-down picks another.
class CColourButton : public QToolButton {
    Q_OBJECT
public:
    CColourButton(std::uint32_t nID, const QIcon& icon, const QString& tip, std::uint32_t colour,
                  std::function<void(std::uint32_t nID, std::uint32_t colour)> onPick, QWidget* parent = nullptr);
    std::uint32_t GetColour() const { return m_colour; }
    // Sets the colour shown in the bar under the picture; kAutomatic shows none.
    void SetColour(std::uint32_t colour);
    // The colours offered, as COLORREF values (0x00BBGGRR).
    static const std::vector<std::uint32_t>& Palette();
    // Picks a colour as a choice in the drop-down does.
    void Pick(std::uint32_t colour);

private:
    void UpdatePicture();

    std::uint32_t m_nID;
    std::uint32_t m_colour;
    QIcon m_baseIcon;
    std::function<void(std::uint32_t, std::uint32_t)> m_onPick;
};

// The start-up picture, shown over the main frame for 2000 ms. Only while enabled (the program's
// own start), and never twice at once.
class CStartupSplash : public QWidget {
public:
    static void EnableSplash(bool bEnable) { s_bEnabled = bEnable; }
    static void ShowSplash(QWidget* pParent, const std::string& installFolder);
    static CStartupSplash* GetShown() { return s_pShown; }
    ~CStartupSplash() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CStartupSplash(QWidget* pParent, const QString& picturePath);
    QString m_strPicture;
    static bool s_bEnabled;
    static CStartupSplash* s_pShown;
};
