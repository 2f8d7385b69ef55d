// Ending the program at once: the status it ends with, and that no unload handler runs.

#include "platform/failure.h"
#include "platform/form.h"
#include "platform/messagebox.h"
#include "platform/program.h"
#include "support/deathtests.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The parent makes the folder; the child, started anew for the death test, finds it in the
// environment and writes its markers there.
QString markerFolder()
{
    static std::optional<QTemporaryDir> dir;
    if (const QByteArray inherited = qgetenv("ENDNOW_MARKERS"); !inherited.isEmpty())
        return QString::fromLocal8Bit(inherited);
    dir.emplace();
    qputenv("ENDNOW_MARKERS", dir->path().toLocal8Bit());
    return dir->path();
}

void writeMarker(const QString& name)
{
    QFile file(markerFolder() + u'/' + name);
    if (file.open(QIODevice::WriteOnly))
        file.write("ran");
}

bool markerExists(const QString& name)
{
    return QFile::exists(markerFolder() + u'/' + name);
}

void clearMarkers()
{
    for (const QString& name : QDir(markerFolder()).entryList(QDir::Files))
        QFile::remove(markerFolder() + u'/' + name);
}

class MarkingForm : public platform::Form
{
protected:
    QWidget* createWindow() override { return new QWidget; }
    void formUnload(qint16&) override { writeMarker(QStringLiteral("unload")); }
};

enum class Ending { EndNowZero, EndNowOne, FailureAtStartup, LastWindowUnloaded };

// Runs in the child: a loaded, shown window and a handler that ends the program.
void runAndEnd(Ending ending)
{
    int argc = 1;
    char name[] = "endnow";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    platform::setMessageBoxResponder(
        [](const QString& text, platform::MessageIcon, const QString& title) {
            std::fprintf(stderr, "message [%s] %s\n", qPrintable(title), qPrintable(text));
        });
    auto* form = new MarkingForm;
    form->show();
    platform::LoadedForms::setStartupReturned();
    QTimer::singleShot(0, &app, [form, ending] {
        switch (ending) {
        case Ending::EndNowZero:
            platform::endNow(0);
        case Ending::EndNowOne:
            platform::endNow(1);
        case Ending::FailureAtStartup:
            platform::guarded(platform::OnFailure::EndProgram, u"Message VESTRAMIK"_qs, [] {
                platform::check(com::Error::make(0x80040154u, QStringLiteral("classe absente")),
                                QStringLiteral("création du client"));
                writeMarker(QStringLiteral("next step"));
            });
            break;
        case Ending::LastWindowUnloaded:
            form->unload();
            break;
        }
        writeMarker(QStringLiteral("next step"));
    });
    const int status = app.exec();
    delete form;
    std::exit(status == 0 ? 7 : status); // the event loop ended: told apart from endNow(0)
}

struct Case
{
    Ending ending;
    int status;
    const char* stderrMatches;
    bool unloadRuns;
    bool nextStepRuns;
};

class EndNowDeathTest : public testing::TestWithParam<Case>
{
};

TEST_P(EndNowDeathTest, EndsWithItsStatusAndRunsNoFurtherStep)
{
    const Case c = GetParam();
    clearMarkers();
    EXPECT_EXIT(runAndEnd(c.ending), testing::ExitedWithCode(c.status), c.stderrMatches);
    EXPECT_EQ(markerExists(QStringLiteral("unload")), c.unloadRuns);
    EXPECT_EQ(markerExists(QStringLiteral("next step")), c.nextStepRuns);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndNowDeathTest,
    testing::Values(Case{Ending::EndNowZero, 0, "", false, false},
                    Case{Ending::EndNowOne, 1, "", false, false},
                    Case{Ending::FailureAtStartup, 1,
                         "message \\[Message VESTRAMIK\\] Erreur inattendue : création du client",
                         false, false},
                    // The same window unloaded in the ordinary way runs its handler, and the
                    // handler that unloaded it goes on to its end.
                    Case{Ending::LastWindowUnloaded, 7, "", true, true}));

} // namespace

int main(int argc, char** argv)
{
    return testsupport::runDeathTests(argc, argv);
}
