// Window life cycle, dialogs and MDI child windows of the platform layer.

#include "platform/com/registry.h"
#include "platform/dialog.h"
#include "platform/form.h"
#include "platform/mdi.h"
#include "platform/menubar.h"
#include "platform/messagebox.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using platform::Form;
using platform::LoadedForms;

namespace {

// A window that logs each step of its life cycle; its unload handler answers cancelWith.
class LoggingForm : public Form
{
public:
    // The log is not owned: it must outlive the form. The name prefixes every entry, so the order
    // of steps of several forms can be told apart.
    explicit LoggingForm(QStringList* log, QString name = QStringLiteral("form"))
        : m_log(log), m_name(std::move(name))
    {
    }

    // Written into the unload handler's cancel argument: 0 lets the unload go on, any other value
    // refuses it.
    qint16 cancelWith = 0;
    // Stays -1 until the unload handler runs; then it holds the loaded-form count seen from inside
    // the handler.
    int countSeenByHandler = -1;
    // Run from the load handler, after its log entry; a test can unload the form from here.
    std::function<void()> onLoad;
    std::function<void()> onUnload;

protected:
    // Each load gets a new top-level widget, created hidden and with no parent; its object name
    // lets cleanup name it if it is left over.
    QWidget* createWindow() override
    {
        *m_log << m_name + QStringLiteral(" create");
        auto* window = new QWidget;
        window->setObjectName(m_name);
        window->resize(200, 100);
        return window;
    }
    void formLoad() override
    {
        *m_log << m_name + QStringLiteral(" load");
        if (onLoad)
            onLoad();
    }
    void formUnload(qint16& cancel) override
    {
        *m_log << m_name + QStringLiteral(" unload");
        // Read before onUnload runs, so the count reflects the form as it is when its handler
        // starts.
        countSeenByHandler = LoadedForms::count();
        if (onUnload)
            onUnload();
        // Set last so that onUnload cannot overwrite the answer the test chose.
        cancel = cancelWith;
    }
    // Logged as "gone"; tests expect it as the last step of a successful unload.
    void windowGone() override { *m_log << m_name + QStringLiteral(" gone"); }

private:
    QStringList* m_log;
    QString m_name;
};

// A window that is a platform::Dialog with a text box, a default and a cancel button, and a
// third ordinary button.
class DialogForm : public LoggingForm
{
public:
    using LoggingForm::LoggingForm;

    // These point into the dialog and are reset in windowGone so they never outlive the window
    // they belong to.
    QLineEdit* edit = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* other = nullptr;
    // The texts of the buttons clicked, in order, ampersands included, e.g. "&Ok".
    QStringList clicks;

protected:
    QWidget* createWindow() override
    {
        // The base version still logs "create"; its widget is not used and is deleted by the event
        // loop.
        LoggingForm::createWindow()->deleteLater();
        auto* dialog = new platform::Dialog;
        edit = new QLineEdit(dialog);
        ok = new QPushButton(QStringLiteral("&Ok"), dialog);
        cancel = new QPushButton(QStringLiteral("A&nnuler"), dialog);
        other = new QPushButton(QStringLiteral("Autre"), dialog);
        ok->move(0, 40);
        cancel->move(100, 40);
        other->move(200, 40);
        // Return and Enter go to the default button and Esc to the cancel button, unless another
        // button has the focus.
        dialog->setDefaultButton(ok);
        dialog->setCancelButton(cancel);
        // The dialog is the connection's context, so the lambdas are disconnected when the dialog
        // is destroyed and never use a form that is gone.
        for (QPushButton* button : {ok, cancel, other})
            QObject::connect(button, &QPushButton::clicked, dialog,
                             [this, button] { clicks << button->text(); });
        return dialog;
    }
    // Clears the pointers before the base logs "gone", so nothing can reach a deleted button.
    void windowGone() override
    {
        edit = nullptr;
        ok = cancel = other = nullptr;
        LoggingForm::windowGone();
    }
};

// The three ways a test asks a form to close; every one must reach the form's unload handler
// exactly once.
enum class CloseWay { WidgetClose, WindowSystemClose, UnloadCall };

void requestClose(Form& form, CloseWay way)
{
    switch (way) {
    case CloseWay::WidgetClose:
        // QWidget::close sends a close event to the widget.
        form.window()->close();
        break;
    case CloseWay::WindowSystemClose:
        // What the window manager's close box or Alt+F4 delivers.
        form.window()->windowHandle()->close();
        break;
    case CloseWay::UnloadCall:
        // Unloads directly, without any close event.
        form.unload();
        break;
    }
}

} // namespace

// Needed so CloseWay values can travel in a QTest data column.
Q_DECLARE_METATYPE(CloseWay)

class TestForms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadCreatesHiddenAndUnloadAsksTheHandler_data();
    void loadCreatesHiddenAndUnloadAsksTheHandler();
    void loadingTwiceLoadsOnce();
    void loadStepThatUnloadsLeavesNothing();
    void collectionCountsHiddenAndMinimisedWindows();
    void closeRequestGoesThroughUnloadHandler_data();
    void closeRequestGoesThroughUnloadHandler();
    void modelessDisplayReturnsAtOnce();
    void modalDisplayReturnsOnlyAfterUnload_data();
    void modalDisplayReturnsOnlyAfterUnload();
    void modalDisplayOfAWindowThatUnloadsOnLoadReturns();
    void programEndsWithTheLastWindowAfterStartup_data();
    void programEndsWithTheLastWindowAfterStartup();

    void dialogKeys_data();
    void dialogKeys();
    void dialogMinimised_data();
    void dialogMinimised();
    void dialogNeverClosesItself();
    void dialogCloseRequestGoesToUnloadHandlerNotCancel();

    void messageBoxAsShown_data();
    void messageBoxAsShown();

    void childWindow_data();
    void childWindow();
    void childWindowKeys_data();
    void childWindowKeys();
    void menuBarKeys_data();
    void menuBarKeys();
    void closingTheChildWindows_data();
    void closingTheChildWindows();

private:
    QStringList m_log;
};

void TestForms::init()
{
    m_log.clear();
    // The flag is set by only one test; with it false, unloading the last window does not end the
    // program.
    LoadedForms::setStartupReturned(false);
}

void TestForms::cleanup()
{
    // Reset again in case a failing test returned before resetting it itself.
    LoadedForms::setStartupReturned(false);
    // Windows are deleted later, so deferred deletes run before the top-level widgets are counted.
    testsupport::flushDeferredDeletes();
    QCOMPARE(LoadedForms::count(), 0);
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
    QStringList left;
    // Each top-level widget still alive is listed by class and object name, so a leak names the
    // widget that leaked.
    for (QWidget* widget : QApplication::topLevelWidgets())
        left << QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                    widget->objectName();
    QCOMPARE(left, QStringList());
}

void TestForms::loadCreatesHiddenAndUnloadAsksTheHandler_data()
{
    QTest::addColumn<qint16>("cancel");
    QTest::addColumn<bool>("unloads");
    // Any nonzero cancel refuses, whether -1 or 1.
    QTest::newRow("handler allows") << qint16(0) << true;
    QTest::newRow("handler cancels with True") << qint16(-1) << false;
    QTest::newRow("handler cancels with 1") << qint16(1) << false;
}

void TestForms::loadCreatesHiddenAndUnloadAsksTheHandler()
{
    QFETCH(qint16, cancel);
    QFETCH(bool, unloads);
    LoggingForm form(&m_log);
    // Loading creates the window and runs the load handler, but does not show it.
    QVERIFY(form.load());
    QVERIFY(form.isLoaded());
    QVERIFY(form.window());
    QVERIFY(!form.window()->isVisible());
    QCOMPARE(LoadedForms::count(), 1);
    // The window is created before the load handler runs.
    QCOMPARE(m_log, QStringList({"form create", "form load"}));

    form.cancelWith = cancel;
    QCOMPARE(form.unload(), unloads);
    QCOMPARE(form.countSeenByHandler, 1); // still counted while its handler runs
    QCOMPARE(form.isLoaded(), !unloads);
    QCOMPARE(LoadedForms::count(), unloads ? 0 : 1);
    // A successful unload drops the window; a refused one keeps it.
    QCOMPARE(form.window() != nullptr, !unloads);
    if (!unloads) {
        // Unloads for real, so the form ends unloaded for cleanup's checks.
        form.cancelWith = 0;
        QVERIFY(form.unload());
    }
    // The last step is "gone", whichever branch was taken.
    QCOMPARE(m_log.last(), QStringLiteral("form gone"));
}

void TestForms::loadingTwiceLoadsOnce()
{
    LoggingForm form(&m_log);
    QVERIFY(form.load());
    QWidget* window = form.window();
    // A second load of a loaded form succeeds without a new window or a second load handler run.
    QVERIFY(form.load());
    QCOMPARE(form.window(), window);
    QCOMPARE(LoadedForms::count(), 1);
    QCOMPARE(m_log, QStringList({"form create", "form load"}));
    QVERIFY(form.unload());
    // Loaded again after an unload: a new window.
    QVERIFY(form.load());
    QCOMPARE(LoadedForms::count(), 1);
    QVERIFY(form.unload());
    // Two "create" entries: the second load after an unload made a fresh window.
    QCOMPARE(m_log.count(u"form create"_qs), 2);
}

void TestForms::loadStepThatUnloadsLeavesNothing()
{
    LoggingForm form(&m_log);
    // The load handler unloads the form it is loading.
    form.onLoad = [&form] { form.unload(); };
    // load() reports failure, and nothing stays behind: no window and no count.
    QVERIFY(!form.load());
    QVERIFY(!form.isLoaded());
    QCOMPARE(LoadedForms::count(), 0);
    QVERIFY(!form.window());
}

void TestForms::collectionCountsHiddenAndMinimisedWindows()
{
    LoggingForm hidden(&m_log, QStringLiteral("hidden"));
    LoggingForm minimised(&m_log, QStringLiteral("minimised"));
    LoggingForm shown(&m_log, QStringLiteral("shown"));
    QVERIFY(hidden.load());
    // show() loads the form first.
    minimised.show();
    minimised.window()->showMinimized();
    shown.show();
    // Minimising may go through the window system, so the state is awaited.
    QTRY_VERIFY(minimised.window()->isMinimized());
    QCOMPARE(LoadedForms::count(), 3);
    // Forms are listed in the order they were loaded, hidden and minimised ones included.
    QCOMPARE(LoadedForms::all(), QList<Form*>({&hidden, &minimised, &shown}));

    // Seen from inside an unload handler, the window being unloaded still counts.
    minimised.onUnload = [] { QCOMPARE(LoadedForms::count(), 3); };
    QVERIFY(minimised.unload());
    QCOMPARE(LoadedForms::count(), 2);
    // The order of the others is kept after one is removed.
    QCOMPARE(LoadedForms::all(), QList<Form*>({&hidden, &shown}));
    QVERIFY(hidden.unload());
    QVERIFY(shown.unload());
}

void TestForms::closeRequestGoesThroughUnloadHandler_data()
{
    QTest::addColumn<CloseWay>("way");
    QTest::addColumn<qint16>("cancel");
    QTest::newRow("close(), allowed") << CloseWay::WidgetClose << qint16(0);
    QTest::newRow("close(), refused") << CloseWay::WidgetClose << qint16(-1);
    QTest::newRow("window system, allowed") << CloseWay::WindowSystemClose << qint16(0);
    QTest::newRow("window system, refused") << CloseWay::WindowSystemClose << qint16(-1);
}

void TestForms::closeRequestGoesThroughUnloadHandler()
{
    QFETCH(CloseWay, way);
    QFETCH(qint16, cancel);
    LoggingForm form(&m_log);
    form.show();
    // The window must be on screen for a window-system close to have a native window to act on.
    QVERIFY(QTest::qWaitForWindowExposed(form.window()));
    // Follows the widget after the form has let go of it, to see when it is really deleted.
    QPointer<QWidget> window = form.window();
    form.cancelWith = cancel;
    requestClose(form, way);
    // Whichever the way, one request runs the unload handler exactly once.
    QCOMPARE(m_log.count(u"form unload"_qs), 1);
    if (cancel != 0) {
        QVERIFY(form.isLoaded());
        QVERIFY(window && window->isVisible());
        // A second request, now allowed, must unload the form.
        form.cancelWith = 0;
        requestClose(form, way);
        QCOMPARE(m_log.count(u"form unload"_qs), 2);
    }
    QVERIFY(!form.isLoaded());
    QCOMPARE(LoadedForms::count(), 0);
    // The window is deleted only once deferred deletes run.
    testsupport::flushDeferredDeletes();
    QVERIFY(!window);
}

void TestForms::modelessDisplayReturnsAtOnce()
{
    LoggingForm form(&m_log);
    // show() loads, shows and returns; the "returned" entry follows the load steps with nothing
    // between.
    form.show(); // loads first
    m_log << QStringLiteral("returned");
    QCOMPARE(m_log, QStringList({"form create", "form load", "returned"}));
    QVERIFY(form.window()->isVisible());
    QCOMPARE(form.window()->windowModality(), Qt::NonModal);
    QVERIFY(form.unload());
}

void TestForms::modalDisplayReturnsOnlyAfterUnload_data()
{
    QTest::addColumn<CloseWay>("way");
    QTest::newRow("close()") << CloseWay::WidgetClose;
    QTest::newRow("window system") << CloseWay::WindowSystemClose;
    QTest::newRow("unload call") << CloseWay::UnloadCall;
}

void TestForms::modalDisplayReturnsOnlyAfterUnload()
{
    QFETCH(CloseWay, way);
    LoggingForm form(&m_log);
    // The first close request will be refused.
    form.cancelWith = -1;
    // The callback gets the modal widget; the log records whether it is the form's own window.
    testsupport::whenModal([&](QWidget* modal) {
        m_log << QStringLiteral("modal %1").arg(modal == form.window());
        requestClose(form, way); // refused: the display goes on
        // The zero-time timer runs the second request on a later pass of the modal loop, so the
        // log shows the display going on after the refused request.
        QTimer::singleShot(0, &form, [&] {
            m_log << QStringLiteral("still modal %1")
                         .arg(QApplication::activeModalWidget() == form.window());
            form.cancelWith = 0;
            requestClose(form, way);
        });
    });
    form.showModal();
    m_log << QStringLiteral("returned");
    QCOMPARE(m_log, QStringList({"form create", "form load", "modal 1", "form unload",
                                 "still modal 1", "form unload", "form gone", "returned"}));
    QVERIFY(!form.isLoaded());
}

void TestForms::modalDisplayOfAWindowThatUnloadsOnLoadReturns()
{
    LoggingForm form(&m_log);
    // The form unloads itself while loading.
    form.onLoad = [&form] { form.unload(); };
    // Must return at once; waiting for an unload that has already happened would hang the test.
    form.showModal();
    QVERIFY(!form.isLoaded());
    // No window ever becomes modal.
    QCOMPARE(m_log, QStringList({"form create", "form load", "form unload", "form gone"}));
}

void TestForms::programEndsWithTheLastWindowAfterStartup_data()
{
    QTest::addColumn<bool>("startupReturned");
    QTest::addColumn<int>("windows");
    QTest::addColumn<bool>("lastRefuses");
    QTest::addColumn<bool>("ends");
    // The program ends only when start-up has returned and the last loaded window unloads.
    QTest::newRow("start-up running, one window") << false << 1 << false << false;
    QTest::newRow("start-up running, two windows") << false << 2 << false << false;
    QTest::newRow("start-up returned, one window") << true << 1 << false << true;
    QTest::newRow("start-up returned, three windows") << true << 3 << false << true;
    // The last window refuses, so one window stays loaded and the program goes on.
    QTest::newRow("start-up returned, last refuses") << true << 2 << true << false;
}

void TestForms::programEndsWithTheLastWindowAfterStartup()
{
    QFETCH(bool, startupReturned);
    QFETCH(int, windows);
    QFETCH(bool, lastRefuses);
    QFETCH(bool, ends);
    // Held by pointer so each form keeps its address for the registry while the vector grows.
    std::vector<std::unique_ptr<LoggingForm>> forms;
    for (int i = 0; i < windows; ++i) {
        forms.push_back(std::make_unique<LoggingForm>(&m_log, QString::number(i)));
        forms.back()->show();
    }
    // Only the last form may refuse.
    forms.back()->cancelWith = lastRefuses ? -1 : 0;
    LoadedForms::setStartupReturned(startupReturned);

    // The unloads run inside an event loop; whether that loop is still running after each
    // one shows whether the program was told to end.
    QList<bool> runningAfter;
    // Runs inside the application's event loop, so QApplication::exec is running when the probe
    // starts.
    QTimer::singleShot(0, qApp, [&] {
        QEventLoop probe;
        // The unloads run inside the probe loop's own timer, so an exit request shows at once as
        // the probe no longer running.
        QTimer::singleShot(0, &probe, [&] {
            for (auto& form : forms) {
                form->unload();
                runningAfter << probe.isRunning();
            }
            if (probe.isRunning())
                QCoreApplication::exit(42); // nothing ended the program
        });
        probe.exec();
    });
    const int status = QApplication::exec();

    // The probe is running after each unload, except after the last one when the program ends.
    QList<bool> expected(windows, true);
    if (ends)
        expected.last() = false;
    QCOMPARE(runningAfter, expected);
    QCOMPARE(status, ends ? 0 : 42);
    // Reset before the remaining unloads so they do not request an end again.
    LoadedForms::setStartupReturned(false);
    for (auto& form : forms) {
        // A form that refused must now unload, so nothing stays loaded for cleanup.
        form->cancelWith = 0;
        form->unload();
    }
}

void TestForms::dialogKeys_data()
{
    // The key, where the focus is (steps joined by ", then "), whether the button the key aims at
    // is enabled, and the buttons clicked.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("clicks");
    // The expected clicks hold button texts as written, ampersands included.
    const QStringList ok{"&Ok"}, cancel{"A&nnuler"}, none;
    QTest::newRow("Return in the text box") << int(Qt::Key_Return) << "edit" << true << ok;
    QTest::newRow("Enter in the text box") << int(Qt::Key_Enter) << "edit" << true << ok;
    // Enter clicks the focused button, as on the Windows desktop.
    QTest::newRow("Return on another button")
        << int(Qt::Key_Return) << "other" << true << QStringList{"Autre"};
    QTest::newRow("Enter on another button")
        << int(Qt::Key_Enter) << "other" << true << QStringList{"Autre"};
    QTest::newRow("Return on the cancel button")
        << int(Qt::Key_Return) << "cancel" << true << cancel;
    QTest::newRow("Return on the default button") << int(Qt::Key_Return) << "ok" << true << ok;
    // Once the focus leaves a button for the text box, Return goes to the default button again.
    QTest::newRow("Return in the text box after a button had the focus")
        << int(Qt::Key_Return) << "other, then edit" << true << ok;
    // Esc clicks the cancel button wherever the focus is.
    QTest::newRow("Esc on another button") << int(Qt::Key_Escape) << "other" << true << cancel;
    QTest::newRow("Esc in the text box") << int(Qt::Key_Escape) << "edit" << true << cancel;
    QTest::newRow("Esc on the default button") << int(Qt::Key_Escape) << "ok" << true << cancel;
    // A disabled default or cancel button is not clicked, and no other button is clicked in its
    // place.
    QTest::newRow("Return, default button disabled")
        << int(Qt::Key_Return) << "edit" << false << none;
    QTest::newRow("Esc, cancel button disabled") << int(Qt::Key_Escape) << "edit" << false << none;
}

void TestForms::dialogKeys()
{
    QFETCH(int, key);
    QFETCH(QString, focus);
    QFETCH(bool, enabled);
    QFETCH(QStringList, clicks);
    DialogForm form(&m_log);
    form.show();
    // Only an active window gets key events.
    QVERIFY(QTest::qWaitForWindowActive(form.window()));
    (key == Qt::Key_Escape ? form.cancel : form.ok)->setEnabled(enabled);
    QWidget* target = nullptr;
    for (const QString& step : focus.split(u", then "_qs)) {
        // Each step moves the focus; the last step's widget gets the key.
        target = step == u"edit"     ? static_cast<QWidget*>(form.edit)
                 : step == u"ok"     ? form.ok
                 : step == u"cancel" ? form.cancel
                                     : form.other;
        target->setFocus(Qt::TabFocusReason);
        // Focus changes may arrive later, so the test waits for each before the next step.
        QTRY_COMPARE(QApplication::focusWidget(), target);
    }
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(form.clicks, clicks);
    // No key closes the dialog: it stays loaded and visible.
    QVERIFY(form.isLoaded());
    QVERIFY(form.window()->isVisible());
    QVERIFY(form.unload());
}

void TestForms::dialogMinimised_data()
{
    QTest::addColumn<Qt::WindowFlags>("flags");
    QTest::addColumn<bool>("staysMinimised");
    // A dialog with a title but no minimise control.
    QTest::newRow("no minimise control")
        << (Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) << false;
    QTest::newRow("a minimise control") << (Qt::Window | Qt::WindowTitleHint |
                                            Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint)
                                        << true;
}

// A window manager may minimise a window that offers no minimise control; with no task bar the
// user could never get it back.
void TestForms::dialogMinimised()
{
    QFETCH(Qt::WindowFlags, flags);
    QFETCH(bool, staysMinimised);
    DialogForm form(&m_log);
    QVERIFY(form.load());
    // Set before showing, since changing the flags of a shown widget hides it.
    form.window()->setWindowFlags(flags);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(form.window()));
    form.window()->showMinimized();
    QVERIFY(form.window()->isMinimized());
    if (staysMinimised) {
        // A restore would come from a zero-time timer.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(form.window()->isMinimized());
    } else {
        // With no minimise control the window comes back by itself.
        QTRY_VERIFY(!form.window()->isMinimized());
        QVERIFY(form.window()->isVisible());
    }
    QVERIFY(form.unload());
}

void TestForms::dialogNeverClosesItself()
{
    DialogForm form(&m_log);
    form.show();
    auto* dialog = qobject_cast<platform::Dialog*>(form.window());
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // accept() and done() with any code leave the dialog open and its result at 0.
    dialog->accept();
    dialog->done(QDialog::Accepted);
    dialog->done(7);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->result(), 0);
    // None of these calls clicks a button either.
    QVERIFY(form.clicks.isEmpty());
    // reject() is what Esc reaches: it clicks the cancel button and still does not close.
    dialog->reject();
    QCOMPARE(form.clicks, QStringList{"A&nnuler"});
    QVERIFY(dialog->isVisible());
    QVERIFY(form.isLoaded());
    QVERIFY(form.unload());
}

void TestForms::dialogCloseRequestGoesToUnloadHandlerNotCancel()
{
    DialogForm form(&m_log);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(form.window()));
    form.cancelWith = -1;
    // A window-system close and a widget close both go to the unload handler, which refuses both.
    form.window()->windowHandle()->close();
    form.window()->close();
    QCOMPARE(m_log.count(u"form unload"_qs), 2);
    // A close request is not taken as a click of the cancel button.
    QVERIFY(form.clicks.isEmpty());
    QVERIFY(form.window()->isVisible());
    form.cancelWith = 0;
    // Allowed this time: the form unloads.
    form.window()->close();
    QVERIFY(!form.isLoaded());
}

void TestForms::messageBoxAsShown_data()
{
    QTest::addColumn<platform::MessageIcon>("icon");
    QTest::addColumn<QMessageBox::Icon>("shown");
    QTest::addColumn<QString>("text");
    const QString plain = QStringLiteral("Le texte du message.");
    // Exclamation is shown as a warning box, Critical as a critical box.
    QTest::newRow("exclamation") << platform::MessageIcon::Exclamation << QMessageBox::Warning
                                 << plain;
    QTest::newRow("critical") << platform::MessageIcon::Critical << QMessageBox::Critical << plain;
    // A name from a list file, already cut to its shown length, has no blank to wrap at.
    QTest::newRow("a long word")
        << platform::MessageIcon::Critical << QMessageBox::Critical
        << QStringLiteral("Ouverture de la base %1… : erreur 0x80040010").arg(QString(99, u'X'));
    // Each of the 70 repeated characters takes two UTF-16 units, a surrogate pair.
    QTest::newRow("a long word of pairs")
        << platform::MessageIcon::Exclamation << QMessageBox::Warning
        << QString(60, u'a') + QString::fromUcs4(U"\U0001F600", 1).repeated(70);
}

// The real box, with no test responder: what a person sees, closed by its OK button.
void TestForms::messageBoxAsShown()
{
    QFETCH(platform::MessageIcon, icon);
    QFETCH(QMessageBox::Icon, shown);
    QFETCH(QString, text);

    // No responder, so the real box is shown and must be closed by the poll below.
    platform::setMessageBoxResponder({});
    // What the box showed, copied while it is open since the box is gone once messageBox returns.
    struct Seen
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QMessageBox::StandardButton> buttons;
        Qt::WindowModality modality = Qt::NonModal;
        int labelNeeds = 0, labelHas = 0;
    };
    std::optional<Seen> seen;
    bool timedOut = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    // messageBox blocks in its own loop, so the box is looked at from a timer that runs in that
    // loop.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            poll.stop();
            // Buttons are filled in just below.
            Seen s{box->windowTitle(), box->text(), box->icon(), {}, box->windowModality()};
            for (QAbstractButton* button : box->buttons())
                s.buttons << box->standardButton(button);
            // QMessageBox names its text label so; its width is compared with the width the text
            // needs.
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                s.labelNeeds = label->minimumSizeHint().width();
                s.labelHas = label->width();
            }
            seen = s;
            // Clicking OK closes the box the way a person would; done(0) closes it if there is no
            // OK button.
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                box->done(0);
        } else if (clock.elapsed() > 5000) {
            // No modal box came: close whatever box there is, so the test ends.
            poll.stop();
            timedOut = true;
            // Any visible box is closed, even one that is not application-modal, so the test never
            // hangs.
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* other = qobject_cast<QMessageBox*>(widget); other && other->isVisible())
                    other->done(0);
        }
    });
    // Polls every 10 ms.
    poll.start(10);
    platform::messageBox(text, icon, QStringLiteral("Message VESTRAMIK"));
    QVERIFY2(!timedOut, "no application-modal message box came within 5 s");
    QVERIFY(seen);
    QCOMPARE(seen->title, QStringLiteral("Message VESTRAMIK"));
    // Shown whole: break chances may be added, nothing else, and no line is wider than the box.
    QCOMPARE(QString(seen->text).remove(QChar(0x200B)), text);
    QVERIFY2(seen->labelNeeds <= seen->labelHas,
             qPrintable(QStringLiteral("the text needs %1 px, its label has %2")
                            .arg(seen->labelNeeds)
                            .arg(seen->labelHas)));
    QCOMPARE(seen->icon, shown);
    QCOMPARE(seen->buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    // The box blocks the whole application, not only one window.
    QCOMPARE(seen->modality, Qt::ApplicationModal);
}

void TestForms::childWindow_data()
{
    QTest::addColumn<QSize>("client");
    QTest::newRow("module window") << QSize(480, 320);
    QTest::newRow("narrow") << QSize(120, 40);
    // A client size larger than the area it is placed in.
    QTest::newRow("larger than the area") << QSize(900, 700);
}

void TestForms::childWindow()
{
    QFETCH(QSize, client);
    platform::MdiArea area;
    area.setObjectName(QStringLiteral("area"));
    area.resize(640, 480);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    auto* content = new QWidget;
    // Wraps the content in a child window whose content area has the client size.
    QPointer<QMdiSubWindow> child = platform::addChildWindow(&area, content, client);
    QVERIFY(child);
    QVERIFY(child->isVisible());
    QCOMPARE(area.subWindowList(), QList<QMdiSubWindow*>{child});
    // The size may be applied on a later layout pass.
    QTRY_COMPARE(content->size(), client);
    // Placed at the area's top left.
    QCOMPARE(child->pos(), QPoint(0, 0));
    // Its size is fixed: minimum and maximum are the same.
    QCOMPARE(child->minimumSize(), child->maximumSize());
    QCOMPARE(child->size(), child->minimumSize());
    // Closing the child window deletes it.
    QVERIFY(child->testAttribute(Qt::WA_DeleteOnClose));
    const Qt::WindowFlags flags = child->windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    // A person cannot make it larger: no enabled command of its window menu resizes or
    // maximises it, even after a minimise and restore, and a double click on its title bar
    // changes nothing.
    auto resizingCommands = [&child] {
        QStringList found;
        // Only visible, enabled commands count, matched by "Maxim" or "Size" in their texts.
        for (QAction* action : child->systemMenu()->actions())
            if (action->isVisible() && action->isEnabled() &&
                (action->text().contains(u"Maxim"_qs) || action->text().contains(u"Size"_qs)))
                found << action->text();
        return found;
    };
    QCOMPARE(resizingCommands(), QStringList());
    // The commands of a child window's system menu, and no "Stay on Top".
    auto commands = [&child] {
        QStringList shown;
        for (QAction* action : child->systemMenu()->actions())
            if (action->isVisible())
                shown << action->text();
        return shown;
    };
    // The empty string stands for the separator.
    const QStringList systemMenu = {u"&Restore"_qs, u"&Move"_qs, u"Mi&nimize"_qs, QString(),
                                    u"&Close"_qs};
    QCOMPARE(commands(), systemMenu);
    child->showMinimized();
    child->showNormal();
    QCOMPARE(resizingCommands(), QStringList());
    QCOMPARE(commands(), systemMenu);
    const QSize outer = child->size();
    // A double click in the middle of the title bar, 5 px below the top.
    QTest::mouseDClick(child, Qt::LeftButton, {}, QPoint(outer.width() / 2, 5));
    QCOMPARE(child->size(), outer);
    QVERIFY(!child->isMaximized());
    // Once the area has laid out its children the size still holds.
    area.resize(300, 200);
    // Lets the area process its pending layout events.
    QTest::qWait(0);
    QCOMPARE(content->size(), client);
    QCOMPARE(child->pos(), QPoint(0, 0));
    child->close();
    // The child is deleted by a deferred delete.
    testsupport::flushDeferredDeletes();
    QVERIFY(!child);
}

namespace {

// How a child window's content answers a request to close.
enum class Answer { Accepts, Refuses, GoesLater };

// Content that counts the requests to close it and answers them as told; GoesLater is the
// way of a loaded window, which its unload hides and deletes later.
struct Content : QWidget
{
    // How this content answers its next close event.
    Answer answer = Answer::Accepts;
    // How many close events it has received.
    int asked = 0;
    void closeEvent(QCloseEvent* event) override
    {
        ++asked;
        // Only Accepts accepts the event; Refuses and GoesLater both ignore it.
        event->setAccepted(answer == Answer::Accepts);
        if (answer == Answer::GoesLater) {
            // The parent widget holding the content is hidden and deleted later, so the window
            // goes even though the event was ignored.
            parentWidget()->hide();
            parentWidget()->deleteLater();
        }
    }
};

} // namespace

// Needed so Answer values can travel in QTest data columns.
Q_DECLARE_METATYPE(Answer)

void TestForms::closingTheChildWindows_data()
{
    // One answer per child window, in the order they are added, and whether all end up closed.
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("allClosed");
    using enum Answer;
    // A content that goes later counts as closed even though it ignored its close event.
    QTest::newRow("all accept") << QList<Answer>{Accepts, GoesLater} << true;
    // A refusal does not stop the area from asking the windows after it.
    QTest::newRow("the first refuses") << QList<Answer>{Refuses, Accepts} << false;
    QTest::newRow("the last refuses") << QList<Answer>{GoesLater, Refuses} << false;
    QTest::newRow("both refuse") << QList<Answer>{Refuses, Refuses} << false;
}

void TestForms::closingTheChildWindows()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, allClosed);

    platform::MdiArea area;
    area.resize(640, 480);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QList<QPointer<Content>> contents;
    for (Answer answer : answers) {
        auto* content = new Content;
        content->answer = answer;
        platform::addChildWindow(&area, content, QSize(120, 80));
        contents.append(content);
    }

    // True only when no child window refused.
    QCOMPARE(area.closeAllAndCheck(), allClosed);
    // Each was asked once, and only those that refused are left.
    for (const QPointer<Content>& content : contents) {
        // Before deferred deletes run every content still exists, closed or not.
        QVERIFY(content);
        QCOMPARE(content->asked, 1);
    }
    testsupport::flushDeferredDeletes();
    for (int i = 0; i < contents.size(); ++i)
        QCOMPARE(bool(contents.at(i)), answers.at(i) == Answer::Refuses);
    // The area lists exactly the refusing windows.
    QCOMPARE(area.subWindowList().size(), int(answers.count(Answer::Refuses)));
}

namespace {

// What a key leaves of the active child window.
enum class KeyOutcome { Closed, Open, SystemMenuShown };

} // namespace

void TestForms::childWindowKeys_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<KeyOutcome>("outcome");
    // Ctrl+F4 and Ctrl+W close the active child window; Alt+- opens its system menu.
    const QKeyCombination ctrlF4 = Qt::CTRL | Qt::Key_F4, ctrlW = Qt::CTRL | Qt::Key_W,
                          altMinus = Qt::ALT | Qt::Key_Minus;
    using enum Answer;
    using enum KeyOutcome;
    QTest::newRow("Ctrl+F4") << ctrlF4 << Accepts << false << Closed;
    QTest::newRow("Ctrl+F4, refused") << ctrlF4 << Refuses << false << Open;
    // A minimised active child window still closes on the key.
    QTest::newRow("Ctrl+F4, minimised") << ctrlF4 << Accepts << true << Closed;
    QTest::newRow("Ctrl+W") << ctrlW << Accepts << false << Closed;
    QTest::newRow("Alt+-") << altMinus << Accepts << false << SystemMenuShown;
    QTest::newRow("Alt+-, minimised") << altMinus << Accepts << true << SystemMenuShown;
}

// The keys of a child window reach the active one of two; a close goes through the close
// command of its system menu, which shows the key.
void TestForms::childWindowKeys()
{
    QFETCH(QKeyCombination, key);
    QFETCH(Answer, answer);
    QFETCH(bool, minimised);
    QFETCH(KeyOutcome, outcome);
    // Whether the row expects the active window's system menu to be shown.
    const bool menuShown = outcome == KeyOutcome::SystemMenuShown;

    platform::MdiArea area;
    area.resize(640, 480);
    area.show();
    // Keys reach only an active window.
    QVERIFY(QTest::qWaitForWindowActive(&area));
    QList<QPointer<Content>> contents;
    QList<QMdiSubWindow*> children;
    // Two child windows with the same answer; the second checks that keys never reach the inactive
    // one.
    for (int i = 0; i < 2; ++i) {
        auto* content = new Content;
        content->answer = answer;
        children << platform::addChildWindow(&area, content, QSize(120, 80));
        contents << content;
    }
    QMdiSubWindow* active = children.first();
    area.setActiveSubWindow(active);
    if (minimised) {
        active->showMinimized();
        QTRY_VERIFY(active->isMinimized());
    }
    QTRY_COMPARE(area.activeSubWindow(), active);
    // The close command of the active window's system menu; the spy counts how often it runs.
    QAction* close = testsupport::closeCommand(active);
    QVERIFY(close);
    QSignalSpy closeCommand(close, &QAction::triggered);

    QVERIFY2(testsupport::pressKey(key), "no widget has the keyboard");
    // The close command runs once for Ctrl+F4 and Ctrl+W and never for Alt+-.
    QCOMPARE(closeCommand.size(), int(key != (Qt::ALT | Qt::Key_Minus)));
    // The menu shows the first key.
    QCOMPARE(close->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    // The content is asked to close exactly as often as the close command ran: that command is the
    // only way the key closes it.
    QCOMPARE(contents.first()->asked, closeCommand.size());
    QCOMPARE(contents.last()->asked, 0);
    // The menu may appear on a later event.
    QTRY_COMPARE(active->systemMenu()->isVisible(), menuShown);
    QVERIFY(!children.last()->systemMenu()->isVisible());
    if (menuShown)
        active->systemMenu()->close();
    testsupport::flushDeferredDeletes();
    // The first content is gone only when it accepted; a refusal or the menu leaves it.
    QCOMPARE(bool(contents.first()), outcome != KeyOutcome::Closed);
    QVERIFY(contents.last());
}

void TestForms::menuBarKeys_data()
{
    // The keys, each pressed where the keyboard goes at the time.
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<int>("selected");  // the item selected at the end, -1 for none
    QTest::addColumn<int>("triggered"); // the item run, -1 for none
    QTest::addColumn<int>("off");       // an item that is off, -1 for none
    // Pressing Alt itself carries the Alt modifier.
    const QKeyCombination alt = Qt::ALT | Qt::Key_Alt, f10 = QKeyCombination(Qt::Key_F10),
                          right = QKeyCombination(Qt::Key_Right),
                          left = QKeyCombination(Qt::Key_Left),
                          enter = QKeyCombination(Qt::Key_Return),
                          escape = QKeyCombination(Qt::Key_Escape);
    using Keys = QList<QKeyCombination>;
    QTest::newRow("Alt") << Keys{alt} << 0 << -1 << -1;
    QTest::newRow("F10") << Keys{f10} << 0 << -1 << -1;
    QTest::newRow("F10, Right") << Keys{f10, right} << 1 << -1 << -1;
    QTest::newRow("F10, Right, Enter") << Keys{f10, right, enter} << -1 << 1 << -1;
    QTest::newRow("Alt, Right, Enter") << Keys{alt, right, enter} << -1 << 1 << -1;
    // A second F10 leaves the bar, as does Alt after F10 or Escape.
    QTest::newRow("F10, F10") << Keys{f10, f10} << -1 << -1 << -1;
    QTest::newRow("F10, Alt") << Keys{f10, alt} << -1 << -1 << -1;
    QTest::newRow("F10, Escape") << Keys{f10, escape} << -1 << -1 << -1;
    // An item that is off is reached like the others, the first one when navigation starts.
    QTest::newRow("first off: F10") << Keys{f10} << 0 << -1 << 0;
    QTest::newRow("first off: F10, Right, Left") << Keys{f10, right, left} << 0 << -1 << 0;
    // Left from the first item wraps round to the last, index 2.
    QTest::newRow("first off: F10, Left") << Keys{f10, left} << 2 << -1 << 0;
    // Enter on an item that is off runs nothing and leaves the bar.
    QTest::newRow("first off: Alt, Enter") << Keys{alt, enter} << -1 << -1 << 0;
    QTest::newRow("middle off: F10, Right") << Keys{f10, right} << 1 << -1 << 1;
    // Right passes over the item that is off to the third item, which Enter runs.
    QTest::newRow("middle off: F10, Right, Right, Enter")
        << Keys{f10, right, right, enter} << -1 << 2 << 1;
}

// F10 works the bar as a tap of Alt does; when the bar is left the keyboard goes back.
void TestForms::menuBarKeys()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, selected);
    QFETCH(int, triggered);
    QFETCH(int, off);

    QMainWindow window;
    auto* bar = new platform::MenuBar(&window);
    window.setMenuBar(bar);
    QStringList run;
    // Three items; the third has a mnemonic, so its text is "&Trois".
    for (const QString& text : {u"Un"_qs, u"Deux"_qs, u"&Trois"_qs})
        connect(bar->addAction(text), &QAction::triggered, this, [&run, text] { run << text; });
    // Switches off one item when the row asks for it.
    if (off >= 0)
        bar->actions().at(off)->setEnabled(false);
    auto* edit = new QLineEdit(&window);
    window.setCentralWidget(edit);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The text box holds the keyboard before the keys, so the test sees where it goes back to.
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    for (QKeyCombination key : keys)
        QVERIFY2(testsupport::pressKey(key), "no widget has the keyboard");
    const QList<QAction*> items = bar->actions();
    // items.value(-1) gives a null pointer, so "none" compares against no active action.
    QCOMPARE(bar->activeAction(), items.value(selected));
    // The text of the item run, e.g. "Deux", or nothing.
    QCOMPARE(run, triggered < 0 ? QStringList() : QStringList{items.at(triggered)->text()});
    // The bar keeps the keyboard while an item is selected; otherwise the text box has it back.
    QTRY_COMPARE(QApplication::focusWidget(), selected < 0 ? edit : static_cast<QWidget*>(bar));
    // No key reached the text box as typed text.
    QCOMPARE(edit->text(), QString());
}

// A widget application object is needed, since these tests create windows.
QTEST_MAIN(TestForms)
#include "tst_forms.moc"
