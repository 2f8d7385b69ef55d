// The restored main window stays centred on its screen as the user sees it, frame included,
// and a drag is undone. Run on the offscreen platform and, where one can be started, under a
// window manager whose frame has a title bar.
#include "mainwindow/fixedmainwindow.h"
#include "platform/windowplacement.h"

#include <QMoveEvent>
#include <QScreen>
#include <QWindow>
#include <QtTest>

class TestFixedMainWindow : public QObject
{
    Q_OBJECT

public:
    enum class Shown { Restored, MaximisedFirst, MaximisedWhileShown };

private slots:
    void centredPosition_data();
    void centredPosition();
    void restoredWindowCentredWithItsFrame_data();
    void restoredWindowCentredWithItsFrame();
};

void TestFixedMainWindow::centredPosition_data()
{
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("client"); // where the client area of 400 x 300 goes

    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("no frame") << QMargins() << screen << QPoint(440, 362);
    QTest::newRow("even border") << QMargins(2, 2, 2, 2) << screen << QPoint(440, 362);
    // Centred without the frame the window would sit 10 pixels too low.
    QTest::newRow("title bar") << QMargins(0, 20, 0, 0) << screen << QPoint(440, 372);
    QTest::newRow("title bar and borders") << QMargins(1, 20, 1, 5) << screen << QPoint(440, 369);
    QTest::newRow("left border only") << QMargins(8, 0, 0, 0) << screen << QPoint(444, 362);
    QTest::newRow("area off the origin, under a panel")
        << QMargins(1, 20, 1, 5) << QRect(0, 32, 1280, 992) << QPoint(440, 385);
}

void TestFixedMainWindow::centredPosition()
{
    QFETCH(QMargins, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, client);
    const QSize size(400, 300);
    const QPoint placed = platform::centredClientPosition(size, frame, area);
    QCOMPARE(placed, client);
    // The whole window, frame included, is centred to the pixel.
    const QRect whole = QRect(placed, size).marginsAdded(frame);
    QVERIFY(qAbs(whole.center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(whole.center().y() - area.center().y()) <= 1);
}

void TestFixedMainWindow::restoredWindowCentredWithItsFrame_data()
{
    QTest::addColumn<Shown>("shown");
    QTest::newRow("shown restored") << Shown::Restored;
    QTest::newRow("restored after maximised") << Shown::MaximisedFirst;
    // The window manager may tell the maximised size after the window is restored again.
    QTest::newRow("maximised and restored while shown") << Shown::MaximisedWhileShown;
}

void TestFixedMainWindow::restoredWindowCentredWithItsFrame()
{
    QFETCH(Shown, shown);
    FixedMainWindow window;
    window.resize(400, 300);
    window.centreOnScreen();
    if (shown == Shown::MaximisedFirst) {
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.isMaximized());
        window.showNormal();
    } else {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    const QRect area = window.screen()->availableGeometry();
    auto whereItIs = [&] {
        const QRect frame = window.frameGeometry();
        return QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(area.width())
            .arg(area.height());
    };
    auto verifyRestoredAndCentred = [&] {
        QTRY_VERIFY(!window.isMaximized());
        QTRY_COMPARE(window.size(), QSize(400, 300));
        // Under the window manager the frame has a title bar: the case worth the run. A
        // loaded machine may frame the window a while after it is exposed.
        if (QGuiApplication::platformName() == u"xcb")
            QTRY_VERIFY2_WITH_TIMEOUT(window.windowHandle()->frameMargins().top() >
                                          window.windowHandle()->frameMargins().bottom(),
                                      "the window manager gave the window no title bar", 15000);
        QTRY_VERIFY2_WITH_TIMEOUT(
            (window.frameGeometry().center() - area.center()).manhattanLength() <= 2,
            qPrintable(whereItIs()), 10000);
    };
    verifyRestoredAndCentred();
    if (QTest::currentTestFailed())
        return;
    if (shown == Shown::MaximisedWhileShown) {
        window.showMaximized();
        // The window system hears of the maximise before the restore.
        QCoreApplication::processEvents();
        window.showNormal();
        verifyRestoredAndCentred();
        if (QTest::currentTestFailed())
            return;
    }
    const QMargins frame = window.windowHandle()->frameMargins();
    qInfo("frame margins %d %d %d %d", frame.left(), frame.top(), frame.right(), frame.bottom());

    // A drag is undone.
    const QRect placed = window.geometry();
    window.move(window.pos() + QPoint(40, 30));
    QTRY_COMPARE(window.geometry(), placed);
}

Q_DECLARE_METATYPE(TestFixedMainWindow::Shown)

QTEST_MAIN(TestFixedMainWindow)
#include "tst_fixedmainwindow.moc"
