#pragma once

#include "platform/messagebox.h"

#include <QByteArray>
#include <QKeyCombination>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>

class QAction;
class QMdiSubWindow;
class QWidget;

namespace testsupport {

// A temporary folder that stands for the Windows world: files are written by Windows path
// (c:\windows\tovani.ini, \\srv\MERIDOX\BASES.TXT) under the root that the platform layer
// maps them to. Creating one points the platform layer at it.
class WindowsTree
{
public:
    WindowsTree();
    QString root() const { return m_dir.path(); }
    // Writes bytes at a Windows path, making its folders.
    void write(const QString& windowsPath, const QByteArray& bytes);
    void makeDirectory(const QString& windowsPath);
    QString local(const QString& windowsPath) const;

private:
    QTemporaryDir m_dir;
};

// Writes the administrator's settings file in a temporary folder and points
// XDG_CONFIG_DIRS at it for as long as the object lives.
class SettingsFile
{
public:
    explicit SettingsFile(const QVariantMap& values);
    ~SettingsFile();
    QString path() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

// The folder of a fixture plug-in built by add_fixture_plugin(name).
QString fixturePluginFolder(const QString& name);
// Where a test saves a picture of a window for a reader: a folder of the build tree, made
// when missing.
QString picturePath(const QString& fileName);
// Points the component registry at exactly these folders.
void useComponentFolders(const QStringList& folders);

// Answers every message box without a person and records it.
struct Message
{
    QString text;
    platform::MessageIcon icon;
    QString title;
};
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    QList<Message> messages;
    // Runs inside the message box, before it returns, e.g. to look at the windows then.
    std::function<void(const Message&)> onMessage;
};

// Runs action on the next window that becomes the active modal widget (a modal display in
// progress); polls from a timer, and ends the test with a fatal message after timeoutMs.
void whenModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

// Deletes the windows whose deletion was deferred, so a test can check what is left.
void flushDeferredDeletes();

// The top-level widgets that are visible, for checks that nothing stayed on screen.
QList<QWidget*> visibleTopLevels();

// Presses and releases a key where the user's keyboard goes: the open popup menu, else the
// widget with the keyboard focus, else the active window. False when no widget has the
// keyboard.
bool pressKey(QKeyCombination key);

// The close command of a child window's system menu (Qt's English text); null when there is
// none.
QAction* closeCommand(QMdiSubWindow* window);

} // namespace testsupport
