#pragma once
// The operation page of a description window: how an element or a part operates, shown one step
// after the other, each step a picture of the thing in its rest or its other state and a caption of
// what happens, stepped by a timer. The steps come from the help book's operation page (its list
// items, class "p0" or "p1" naming the picture); the pictures come from the window that shows it,
// since only it knows what it describes (a schematic symbol, a part's photograph).
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class COperationView : public QWidget {
    Q_OBJECT
public:
    struct CStep {
        int picture = 0; // 0 rest state, 1 the other state
        QString caption;
    };
    // The picture of a step (0 or 1), at its natural size; a null image shows the caption only.
    using CPictureSource = std::function<QImage(int picture)>;
    static constexpr int kStepMs = 1500;

    explicit COperationView(QWidget* parent = nullptr);
    void SetContent(CPictureSource pictures, QString title, std::vector<CStep> steps);
    const std::vector<CStep>& GetSteps() const { return m_steps; }
    const QString& GetTitle() const { return m_strTitle; }
    int GetCurrentStep() const { return m_nStep; }
    void NextStep();
    void Stop() { m_timer.stop(); }
    bool IsRunning() const { return m_timer.isActive(); }

    // The steps of an operation page: its list items, class "p0" or "p1" naming the picture.
    static std::vector<CStep> ParseSteps(const QString& html, QString* title = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CPictureSource m_pictures;
    QString m_strTitle;
    std::vector<CStep> m_steps;
    int m_nStep = 0;
    QTimer m_timer;
};
