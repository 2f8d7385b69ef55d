#pragma once

#include <QMainWindow>

// A main window that the user cannot move: while restored it stays centred on its screen.
class FixedMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit FixedMainWindow(QWidget* parent = nullptr);

    // Centres the restored window, frame included, on its screen; the only way to place it.
    void centreOnScreen();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Back home unless maximised or minimised, once the window system has told the whole
    // new geometry (the frame of a restored window comes with its move and resize).
    void keepHomeLater();
    void keepHome();

    bool m_placed = false;
    bool m_pending = false;
};
