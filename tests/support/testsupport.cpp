/*
 * Helpers for the start-up tests: a temporary tree addressed by Windows paths, a temporary
 * settings file reached through XDG_CONFIG_DIRS, a message-box responder that records messages,
 * and a timer that waits for a modal window. WindowsTree and SettingsFile change process-wide
 * settings in their constructors. SettingsFile puts the variable back in its destructor, and
 * MessageRecorder keeps its responder only for its own lifetime. The remaining helpers only read
 * or drive Qt's current widget and event state.
 */
#include "support/testsupport.h"

#include "platform/com/registry.h"
#include "platform/windowspaths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace testsupport {

WindowsTree::WindowsTree()
{
    platform::windowspaths::setRoot(m_dir.path());
}

QString WindowsTree::local(const QString& windowsPath) const
{
    // Gives an empty string when the platform layer cannot map the path; write asserts on that
    // case.
    return platform::windowspaths::toLocal(windowsPath).value_or(QString());
}

void WindowsTree::write(const QString& windowsPath, const QByteArray& bytes)
{
    const QString path = local(windowsPath);
    Q_ASSERT_X(!path.isEmpty(), "WindowsTree::write", qPrintable(windowsPath));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

void WindowsTree::makeDirectory(const QString& windowsPath)
{
    QDir().mkpath(local(windowsPath));
}

SettingsFile::SettingsFile(const QVariantMap& values) : m_previous(qgetenv("XDG_CONFIG_DIRS"))
{
    // Written as an administrator writes it: "section/key" under [section], a list as its
    // items separated by commas, a value with blanks around it in double quotes.
    QMap<QString, QStringList> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString text = it.value().typeId() == QMetaType::QStringList
                                 ? it.value().toStringList().join(QStringLiteral(", "))
                                 : it.value().toString();
        // A value is quoted when blanks surround it, or when it already starts and ends with a
        // double quote. The size check keeps a lone quote out of this. For example " a " becomes
        // key=" a ".
        const bool quoted = text != text.trimmed() ||
                            (text.startsWith(u'"') && text.endsWith(u'"') && text.size() > 1);
        // A key with no slash, such as ServeurParDefaut, gives -1 here. Its section is then empty
        // and mid(0) keeps the whole key.
        const qsizetype slash = it.key().lastIndexOf(u'/');
        sections[slash < 0 ? QString() : it.key().left(slash)]
            << it.key().mid(slash + 1) + u'=' + (quoted ? u'"' + text + u'"' : text);
    }
    QByteArray content;
    // QMap sorts keys, so the empty section comes first, before any header; keys without a section
    // never fall under another section's header.
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!it.key().isEmpty())
            content += '[' + it.key().toUtf8() + "]\n";
        content += it.value().join(u'\n').toUtf8() + '\n';
    }
    QDir().mkpath(m_dir.path() + QStringLiteral("/esppadom"));
    QFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) < 0)
        qFatal("cannot write %s", qPrintable(path()));
    // The variable is set only after the file is fully written; a write failure stops the process
    // before it.
    qputenv("XDG_CONFIG_DIRS", m_dir.path().toLocal8Bit());
}

SettingsFile::~SettingsFile()
{
    // A null value means the variable was unset before, so it is unset again rather than set to an
    // empty value.
    if (m_previous.isNull())
        qunsetenv("XDG_CONFIG_DIRS");
    else
        qputenv("XDG_CONFIG_DIRS", m_previous);
}

QString SettingsFile::path() const
{
    return m_dir.path() + QStringLiteral("/esppadom/launcher.ini");
}

QString fixturePluginFolder(const QString& name)
{
    return QStringLiteral(FIXTURE_PLUGIN_ROOT) + u'/' + name;
}

QString picturePath(const QString& fileName)
{
    const QDir folder(QStringLiteral(TEST_PICTURE_DIR));
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(fileName);
}

void useComponentFolders(const QStringList& folders)
{
    com::Registry::instance().setFolders(folders);
}

MessageRecorder::MessageRecorder()
{
    // The responder captures this object; the destructor clears it so that no later message box
    // reaches a destroyed recorder.
    platform::setMessageBoxResponder(
        [this](const QString& text, platform::MessageIcon icon, const QString& title) {
            messages.append({text, icon, title});
            if (onMessage)
                onMessage(messages.constLast());
        });
}

MessageRecorder::~MessageRecorder()
{
    platform::setMessageBoxResponder({});
}

void whenModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    // The timer is parented to the application, but the clock has no parent, so each branch that
    // ends the polling deletes it by hand.
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, action, timeoutMs]() {
        QWidget* modal = QApplication::activeModalWidget();
        // The visibility check matters because a widget can already be the active modal widget
        // before it is shown.
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            action(modal);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            // The window that never became modal still holds its caller's loop: stop here,
            // with the reason, rather than wait for the test's timeout.
            qFatal("whenModal: no modal window came within %d ms", timeoutMs);
        }
    });
    timer->start(10);
}

void flushDeferredDeletes()
{
    // Three rounds are used because deleting one object can post further deferred deletes.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QList<QWidget*> visibleTopLevels()
{
    QList<QWidget*> visible;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            visible.append(widget);
    return visible;
}

bool pressKey(QKeyCombination key)
{
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return false;
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
    return true;
}

QAction* closeCommand(QMdiSubWindow* window)
{
    // Ampersands are removed so that a mnemonic form such as "&Close" still matches.
    for (QAction* action : window->systemMenu()->actions())
        if (action->text().remove(u'&') == QLatin1String("Close"))
            return action;
    return nullptr;
}

} // namespace testsupport
