#pragma once
// "새로운 파일 생성": the choice between a new project, a new schematic and a new real-wiring drawing,
// shown as a list of large icons under a banner; the first choice is selected at the start. "열기",
// a double-click or Enter ends it with the choice (the selected item's place + 1, or 0 when none is
// selected); "취소" and Escape cancel.
// It touches no file.
#include <QDialog>

#include <string>

class QListWidget;
class QPushButton;

class CNewFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit CNewFileDlg(const std::string& installFolder, QWidget* parent = nullptr);

    // 1 new project, 2 new schematic, 3 new real wiring, 0 nothing selected.
    int GetChoice() const { return m_nChoice; }
    QListWidget* GetList() const { return m_pList; }
    QPushButton* GetOpenButton() const { return m_pOpen; }

    void OnOpen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QListWidget* m_pList;
    QPushButton* m_pOpen;
    QPixmap m_banner;
    int m_nChoice = 0;
};
