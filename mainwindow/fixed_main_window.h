#pragma once

#include <QMainWindow>

// A main window that the user cannot move: while restored it stays where the program put it.
class FixedMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit FixedMainWindow(QWidget* parent = nullptr);

    // Places the restored window; the only way to move it.
    void placeAt(const QPoint& position);

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    QPoint m_home;
    bool m_placed = false;
};
