// The comparison with True, the logon name, twips, the mouse pointer and the settings.

#include "platform/com/comref.h"
#include "platform/com/dispatch.h"
#include "platform/com/errortrail.h"
#include "platform/com/registry.h"
#include "platform/failure.h"
#include "platform/form.h"
#include "platform/logon.h"
#include "platform/mousepointer.h"
#include "platform/settings.h"
#include "platform/showntext.h"
#include "platform/twips.h"
#include "support/testsupport.h"

#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

#include <cstring>

using com::TrueComparison;

namespace {

// Expected result of comparing a value with True; TypeMismatch rows check only the error, while
// the other three are matched against the TrueComparison the call writes back.
enum class Outcome { Equal, Differs, Undetermined, TypeMismatch };

// How many overrides are stacked; takes them all off.
int popOverrides()
{
    int depth = 0;
    while (QGuiApplication::overrideCursor()) {
        QGuiApplication::restoreOverrideCursor();
        ++depth;
    }
    return depth;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields a marker instead of an empty array, so a comparison of
    // contents before and after cannot pass just because both reads failed.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Points XDG_CONFIG_DIRS at the given value while it lives.
class ConfigDirs
{
public:
    // The previous value is captured before it is overwritten; qgetenv returns a null array when
    // the variable was unset, which is what lets the destructor tell unset apart from
    // set-to-empty.
    explicit ConfigDirs(const QByteArray& value) : m_previous(qgetenv("XDG_CONFIG_DIRS"))
    {
        qputenv("XDG_CONFIG_DIRS", value);
    }
    ~ConfigDirs()
    {
        // An unset variable is removed again rather than set to an empty value, so later tests see
        // the same search path the process started with.
        if (m_previous.isNull())
            qunsetenv("XDG_CONFIG_DIRS");
        else
            qputenv("XDG_CONFIG_DIRS", m_previous);
    }

private:
    QByteArray m_previous;
};

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestValues : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void compareWithTrue_data();
    void compareWithTrue();

    void logonName_data();
    void logonName();
    void logonNameWithoutBuffer();
    void logonNameOfTheSystem();

    void twipsAtTheScreensDpi_data();
    void twipsAtTheScreensDpi();

    void mousePointerIsASetting_data();
    void mousePointerIsASetting();

    void failureWhileTheUserWorksGoesOn_data();
    void failureWhileTheUserWorksGoesOn();
    void errorTrailKeepsTheLastFailure_data();
    void errorTrailKeepsTheLastFailure();
    void shownText_data();
    void shownText();
    void failureMessageOfOverLongTexts();

    void settingsDefaultsWithoutFile();
    void settingsFromTheFile();
    void settingsFoundInALaterConfigFolder();
    void textSettingsReadWhole_data();
    void textSettingsReadWhole();
    void componentFoldersListed_data();
    void componentFoldersListed();
};

// Runs after every test function: clears the logon name override and any cursor overrides, then
// requires that no form is still loaded and no COM object is still alive, so a test that leaks one
// fails here.
void TestValues::cleanup()
{
    platform::setLogonNameForTest(std::nullopt);
    popOverrides();
    QCOMPARE(platform::LoadedForms::count(), 0);
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
}

void TestValues::compareWithTrue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Outcome>("outcome");
    // Rows trace the rule being tested: only exact -1 of a signed or floating type, the words of
    // True in any case (including "vrai"), or the text "-1" with surrounding blanks count as
    // Equal; unsigned types never do, even with all bits set, Empty and NaN differ, Null is
    // undetermined, and objects, lists and dates are type mismatches.
    QTest::newRow("Boolean True") << QVariant(true) << Outcome::Equal;
    QTest::newRow("Boolean False") << QVariant(false) << Outcome::Differs;
    QTest::newRow("int -1") << QVariant(-1) << Outcome::Equal;
    QTest::newRow("int 0") << QVariant(0) << Outcome::Differs;
    QTest::newRow("int 1") << QVariant(1) << Outcome::Differs;
    QTest::newRow("int -2") << QVariant(-2) << Outcome::Differs;
    QTest::newRow("signed char -1") << QVariant::fromValue<signed char>(-1) << Outcome::Equal;
    QTest::newRow("short -1") << QVariant::fromValue<short>(-1) << Outcome::Equal;
    QTest::newRow("short 1") << QVariant::fromValue<short>(1) << Outcome::Differs;
    QTest::newRow("long -1") << QVariant::fromValue<long>(-1) << Outcome::Equal;
    QTest::newRow("long long -1") << QVariant::fromValue<qlonglong>(-1) << Outcome::Equal;
    // 2^32-1 is the bit pattern of a 32-bit -1 held in a 64-bit signed type, so it must not be
    // read back as -1.
    QTest::newRow("long long 2^32-1")
        << QVariant::fromValue<qlonglong>(0xFFFFFFFFll) << Outcome::Differs;
    QTest::newRow("unsigned char 255") << QVariant::fromValue<uchar>(255) << Outcome::Differs;
    QTest::newRow("unsigned short 65535") << QVariant::fromValue<ushort>(65535) << Outcome::Differs;
    QTest::newRow("unsigned int max") << QVariant::fromValue<uint>(0xFFFFFFFFu) << Outcome::Differs;
    QTest::newRow("unsigned long long max")
        << QVariant::fromValue<qulonglong>(~0ull) << Outcome::Differs;
    QTest::newRow("unsigned 0") << QVariant::fromValue<uint>(0) << Outcome::Differs;
    QTest::newRow("float -1") << QVariant::fromValue<float>(-1.0f) << Outcome::Equal;
    QTest::newRow("float -0.5") << QVariant::fromValue<float>(-0.5f) << Outcome::Differs;
    QTest::newRow("double -1") << QVariant(-1.0) << Outcome::Equal;
    QTest::newRow("double -1.0000001") << QVariant(-1.0000001) << Outcome::Differs;
    QTest::newRow("double 1") << QVariant(1.0) << Outcome::Differs;
    QTest::newRow("double NaN") << QVariant(qQNaN()) << Outcome::Differs;
    QTest::newRow("Empty") << QVariant() << Outcome::Differs;
    QTest::newRow("Null") << com::nullVariant() << Outcome::Undetermined;
    QTest::newRow("text True") << QVariant(u"True"_qs) << Outcome::Equal;
    QTest::newRow("text TRUE") << QVariant(u"TRUE"_qs) << Outcome::Equal;
    QTest::newRow("text vrai") << QVariant(u"vrai"_qs) << Outcome::Equal;
    QTest::newRow("text -1") << QVariant(u"-1"_qs) << Outcome::Equal;
    QTest::newRow("text -1 with blanks") << QVariant(u" -1 "_qs) << Outcome::Equal;
    QTest::newRow("text False") << QVariant(u"False"_qs) << Outcome::Differs;
    QTest::newRow("text 0") << QVariant(u"0"_qs) << Outcome::Differs;
    QTest::newRow("text 1") << QVariant(u"1"_qs) << Outcome::Differs;
    QTest::newRow("text abc") << QVariant(u"abc"_qs) << Outcome::Differs;
    QTest::newRow("empty text") << QVariant(QString()) << Outcome::Differs;
    QTest::newRow("object") << com::toVariant(com::Ref(new QObject)) << Outcome::TypeMismatch;
    QTest::newRow("no object") << com::toVariant(com::Ref()) << Outcome::TypeMismatch;
    QTest::newRow("list") << QVariant(QStringList{"True"}) << Outcome::TypeMismatch;
    QTest::newRow("date") << QVariant(QDate(2001, 1, 1)) << Outcome::TypeMismatch;
}

void TestValues::compareWithTrue()
{
    QFETCH(QVariant, value);
    QFETCH(Outcome, outcome);
    // Starts as Undetermined so a call that leaves the result untouched cannot pass an Equal or
    // Differs row by accident.
    TrueComparison got = TrueComparison::Undetermined;
    const com::Error error = com::compareWithTrue(value, &got);
    if (outcome == Outcome::TypeMismatch) {
        QCOMPARE(error.number, com::ErrorNumber::TypeMismatch);
        QVERIFY(!error.text.isEmpty());
        return;
    }
    QVERIFY2(!error.failed(), qPrintable(error.text));
    // Maps the library's enum onto the test's own so QCOMPARE can print both sides.
    const Outcome seen = got == TrueComparison::Equal     ? Outcome::Equal
                         : got == TrueComparison::Differs ? Outcome::Differs
                                                          : Outcome::Undetermined;
    QCOMPARE(seen, outcome);
}

void TestValues::logonName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<quint32>("bufferSize");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<quint32>("sizeAfter");
    // The sign-in dialog offers a buffer of 20 characters.
    QTest::newRow("1 character") << QByteArray("a") << 20u << true << 2u;
    QTest::newRow("19 characters") << QByteArray(19, 'b') << 20u << true << 20u;
    QTest::newRow("20 characters") << QByteArray(20, 'c') << 20u << false << 21u;
    QTest::newRow("25 characters") << QByteArray(25, 'd') << 20u << false << 26u;
    QTest::newRow("25 characters, buffer just large enough")
        << QByteArray(25, 'd') << 26u << true << 26u;
    QTest::newRow("no name") << QByteArray("") << 20u << false << 20u;
}

void TestValues::logonName()
{
    QFETCH(QByteArray, name);
    QFETCH(quint32, bufferSize);
    QFETCH(bool, succeeds);
    QFETCH(quint32, sizeAfter);
    // Overrides the name the system would give, so the buffer arithmetic can be tried with chosen
    // lengths.
    platform::setLogonNameForTest(name);
    // Room past the buffer shows that nothing is written beyond the size given.
    QByteArray buffer(int(bufferSize) + 8, ' ');
    quint32 size = bufferSize;
    QCOMPARE(platform::getUserNameA(buffer.data(), &size), succeeds);
    QCOMPARE(size, sizeAfter);
    if (succeeds) {
        // On success size counts the NUL, so the name occupies size-1 bytes, the NUL sits at
        // size-1, and every byte from size on must still be the blank filler.
        QCOMPARE(QByteArray(buffer.constData(), int(size) - 1), name);
        QCOMPARE(buffer.at(int(size) - 1), '\0');
        QCOMPARE(buffer.mid(int(size)), QByteArray(buffer.size() - int(size), ' '));
    } else {
        // On failure the whole buffer, including the part within bufferSize, must be left exactly
        // as it was.
        QCOMPARE(buffer, QByteArray(int(bufferSize) + 8, ' '));
    }
}

void TestValues::logonNameWithoutBuffer()
{
    platform::setLogonNameForTest(QByteArray("gaston"));
    quint32 size = 0;
    // With no buffer and a size of 0 the call fails but still reports the space needed: six
    // letters plus the NUL gives 7.
    QVERIFY(!platform::getUserNameA(nullptr, &size));
    QCOMPARE(size, 7u);
    char buffer[8];
    // A missing size pointer must make the call fail rather than write to the buffer with an
    // unknown limit.
    QVERIFY(!platform::getUserNameA(buffer, nullptr));
}

void TestValues::logonNameOfTheSystem()
{
    // With no override set, the name must match the password database entry for the effective user
    // id, and size must be its length plus the NUL.
    const passwd* entry = getpwuid(geteuid());
    QVERIFY(entry);
    char buffer[256];
    quint32 size = sizeof buffer;
    QVERIFY(platform::getUserNameA(buffer, &size));
    QCOMPARE(QByteArray(buffer), QByteArray(entry->pw_name));
    QCOMPARE(size, quint32(std::strlen(entry->pw_name) + 1));
}

void TestValues::twipsAtTheScreensDpi_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("0") << 0 << 0;
    // At 96 DPI one inch is 1440 twips and 96 pixels, so 15 twips make one pixel; 2655 / 15 = 177
    // and 315 / 15 = 21.
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("one inch") << 1440 << 96;
    QTest::newRow("layout left") << 240 << 16;
    QTest::newRow("layout width") << 2655 << 177;
    QTest::newRow("layout height") << 315 << 21;
    // Conversion rounds to the nearest pixel: 7 / 15 is about 0.47 and gives 0, 8 / 15 is about
    // 0.53 and gives 1, and -30 gives -2.
    QTest::newRow("under half a pixel") << 7 << 0;
    QTest::newRow("over half a pixel") << 8 << 1;
    QTest::newRow("negative") << -30 << -2;
}

void TestValues::twipsAtTheScreensDpi()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    // The offscreen platform reports the 96 DPI that the layouts were drawn at.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96.0);
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
    QCOMPARE(platform::twips::toPixelsX(twips), pixels);
    QCOMPARE(platform::twips::toPixelsY(twips), pixels);
    // The two-argument form converts width along X and height along Y, so the height is checked
    // against toPixelsY of the doubled value.
    QCOMPARE(platform::twips::toPixels(twips, 2 * twips),
             QSize(pixels, platform::twips::toPixelsY(2 * twips)));
    // Only whole multiples of 15 twips convert back without loss, so the round trip is checked
    // just for those rows.
    if (twips % 15 == 0) {
        QCOMPARE(platform::twips::fromPixelsX(pixels), double(twips));
        QCOMPARE(platform::twips::fromPixelsY(pixels), double(twips));
    }
}

void TestValues::mousePointerIsASetting_data()
{
    using platform::MousePointer;
    QTest::addColumn<QList<MousePointer>>("settings");
    QTest::addColumn<int>("overrides");
    const MousePointer H = MousePointer::Hourglass, D = MousePointer::Default;
    // Setting the hourglass is a state rather than a push: repeating it leaves a single override,
    // and Default removes it whatever came before.
    QTest::newRow("hourglass") << QList<MousePointer>{H} << 1;
    QTest::newRow("hourglass twice") << QList<MousePointer>{H, H} << 1;
    QTest::newRow("hourglass twice, then default") << QList<MousePointer>{H, H, D} << 0;
    QTest::newRow("default alone") << QList<MousePointer>{D} << 0;
    QTest::newRow("default twice") << QList<MousePointer>{D, D} << 0;
    QTest::newRow("hourglass again after default") << QList<MousePointer>{H, D, H} << 1;
}

void TestValues::mousePointerIsASetting()
{
    using platform::MousePointer;
    QFETCH(QList<MousePointer>, settings);
    QFETCH(int, overrides);
    for (MousePointer pointer : settings)
        platform::setMousePointer(pointer);
    // The last setting is what mousePointer reports, regardless of repeats.
    QCOMPARE(platform::mousePointer(), settings.last());
    if (overrides)
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Also clears the overrides, so the next row starts with none.
    QCOMPARE(popOverrides(), overrides);
}

void TestValues::failureWhileTheUserWorksGoesOn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    // kind selects how the guarded block fails: 0 not at all, 1 and 2 through check with and
    // without an error text, 3 with a standard exception, 4 with a thrown value of another type.
    QTest::newRow("no failure") << 0 << QString();
    QTest::newRow("failing call")
        << 1 << u"Erreur inattendue : ouverture du module\nErreur 0x80020003 : membre absent"_qs;
    // When the error has no text, the second line is just the error number without the " : "
    // separator.
    QTest::newRow("failure without a text")
        << 2 << u"Erreur inattendue : fermeture du module\nErreur 0x80004005"_qs;
    // An exception that does not come from check is reported with its what() text, or a fixed
    // phrase for non-standard ones, under the same number as the textless failure.
    QTest::newRow("other exception")
        << 3 << u"Erreur inattendue : std::bad_alloc\nErreur 0x80004005"_qs;
    QTest::newRow("not a standard exception")
        << 4 << u"Erreur inattendue : exception inconnue\nErreur 0x80004005"_qs;
}

void TestValues::failureWhileTheUserWorksGoesOn()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    testsupport::MessageRecorder recorder;
    platform::MousePointer pointerDuringMessage = platform::MousePointer::Hourglass;
    // Records the pointer at the moment the message is shown, since by the end of the test it
    // could have been reset anyway.
    recorder.onMessage = [&](const testsupport::Message&) {
        pointerDuringMessage = platform::mousePointer();
    };
    platform::setMousePointer(platform::MousePointer::Hourglass);
    QStringList steps;
    // With GoOn the failure is caught and reported, guarded returns false and the rest of the
    // block is skipped, which the steps list checks.
    const bool ok = platform::guarded(platform::OnFailure::GoOn, u"Message VESTRAMIK"_qs, [&] {
        steps << QStringLiteral("first");
        if (kind == 1)
            platform::check(com::Error::make(com::ErrorNumber::MemberNotFound, u"membre absent"_qs),
                            QStringLiteral("ouverture du module"));
        if (kind == 2)
            platform::check(com::Error::make(com::ErrorNumber::Fail, QString()),
                            QStringLiteral("fermeture du module"));
        if (kind == 3)
            throw std::bad_alloc();
        if (kind == 4)
            throw 42;
        steps << QStringLiteral("second");
    });
    // Only the block that ran to its end returns true.
    QCOMPARE(ok, kind == 0);
    QCOMPARE(steps, kind == 0 ? QStringList({"first", "second"}) : QStringList{"first"});
    if (kind == 0) {
        QVERIFY(recorder.messages.isEmpty());
        return;
    }
    // Exactly one critical message is shown, titled with the text given to guarded.
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages.first().text, message);
    QCOMPARE(recorder.messages.first().title, u"Message VESTRAMIK"_qs);
    QCOMPARE(recorder.messages.first().icon, platform::MessageIcon::Critical);
    // The user is not left with an hourglass in front of the message.
    QCOMPARE(pointerDuringMessage, platform::MousePointer::Default);
}

void TestValues::shownText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // shownText keeps at most the given count of UTF-16 units; a longer text keeps one unit fewer
    // and ends with the ellipsis, so 11 units become 9 plus the ellipsis, 10 in all.
    const QString ellipsis(QChar(0x2026));
    const QString ten = QStringLiteral("0123456789");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("shorter") << ten.left(9) << ten.left(9);
    QTest::newRow("the limit itself") << ten << ten;
    QTest::newRow("one over") << ten + u'X' << ten.left(9) + ellipsis;
    QTest::newRow("megabytes") << QString(5'000'000, u'x') << QString(9, u'x') + ellipsis;
    // U+1F600 is two UTF-16 units: its first half alone would show as a broken character.
    const QString smiley = QString::fromUcs4(U"\U0001F600");
    // Eight digits put the pair at units 8 and 9, so a cut after 9 units would split it; the whole
    // pair is dropped and only 9 units remain.
    QTest::newRow("a pair across the cut") << ten.left(8) + smiley + ten << ten.left(8) + ellipsis;
    // Seven digits put the pair at units 7 and 8, wholly inside the first 9, so it is kept and the
    // result is again 10 units.
    QTest::newRow("a pair before the cut")
        << ten.left(7) + smiley + ten << ten.left(7) + smiley + ellipsis;
}

void TestValues::shownText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(platform::shownText(text, 10), shown);
}

void TestValues::failureMessageOfOverLongTexts()
{
    // A step naming a database from a list file, a component's text quoting it.
    const QString name(5'000'000, u'B');
    // Both the step name and the error text are millions of characters long, so each is cut on its
    // own.
    const platform::Failure failure(
        QStringLiteral("ouverture de la base ") + name,
        com::Error::make(com::ErrorNumber::Fail,
                         QStringLiteral("« ") + name + QStringLiteral(" »")));
    const QString message = platform::failureMessage(failure);
    // Each cut part is bounded by ShownTextLength; the 60 allows for the fixed words, the error
    // number and the separators.
    QVERIFY2(message.size() <= 2 * platform::ShownTextLength + 60, qPrintable(message.left(200)));
    QVERIFY(message.startsWith(QStringLiteral("Erreur inattendue : ouverture de la base BBB")));
    QVERIFY(message.contains(QStringLiteral("\nErreur 0x80004005 : « BBB")));
    // One ellipsis per cut part: the step and the error text.
    QCOMPARE(message.count(QChar(0x2026)), 2);
}

void TestValues::errorTrailKeepsTheLastFailure_data()
{
    QTest::addColumn<QList<quint32>>("steps");
    QTest::addColumn<quint32>("last");
    // record keeps the number of the latest failure; a later failure replaces an earlier one, and
    // a success after a failure leaves it in place.
    QTest::newRow("all succeed") << QList<quint32>{0, 0} << 0u;
    QTest::newRow("one fails") << QList<quint32>{0, 0x80040006u, 0} << 0x80040006u;
    QTest::newRow("later failure replaces")
        << QList<quint32>{0x80004005u, 0x80040006u} << 0x80040006u;
    QTest::newRow("success does not clear") << QList<quint32>{0x80040006u, 0, 0} << 0x80040006u;
}

void TestValues::errorTrailKeepsTheLastFailure()
{
    QFETCH(QList<quint32>, steps);
    QFETCH(quint32, last);
    com::ErrorTrail trail;
    // The text is the number itself, only so each recorded error has some text.
    for (quint32 number : steps)
        trail.record(com::Error::make(number, QString::number(number)));
    QCOMPARE(trail.lastNumber(), last);
    QCOMPARE(trail.failed(), last != 0);
}

void TestValues::settingsDefaultsWithoutFile()
{
    QTemporaryDir empty;
    // An empty folder as the only config folder means no settings file can be found.
    const ConfigDirs dirs(empty.path().toLocal8Bit());
    // No file found gives an empty path and the built-in defaults.
    QCOMPARE(platform::settings::filePath(), QString());
    QCOMPARE(platform::settings::serveurParDefaut(), u"SRVESPPADOM"_qs);
    QCOMPARE(platform::settings::compteSuperviseur(), u"SUPERVISEURGEN"_qs);
    QCOMPARE(platform::settings::windowsRoot(), u"/srv/esppadom"_qs);
    QCOMPARE(platform::settings::componentFolders(), QStringList());
    // Reading made no file.
    QCOMPARE(QDir(empty.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestValues::settingsFromTheFile()
{
    const testsupport::SettingsFile file(
        {{"ServeurParDefaut", "SRV2"},
         {"CompteSuperviseur", "ADMIN"},
         {"Plateforme/RacineWindows", "racine"},
         {"Plateforme/DossiersComposants", QStringList{"composants", "/opt/composants"}}});
    const QString folder = QFileInfo(file.path()).absolutePath();
    // Contents and modification time are taken before any read so the reads can be shown to leave
    // the file untouched.
    const QByteArray before = readAll(file.path());
    const QDateTime modified = QFileInfo(file.path()).lastModified();
    QCOMPARE(platform::settings::filePath(), file.path());
    QCOMPARE(platform::settings::serveurParDefaut(), u"SRV2"_qs);
    QCOMPARE(platform::settings::compteSuperviseur(), u"ADMIN"_qs);
    // Relative paths are taken from the file's own folder.
    QCOMPARE(platform::settings::windowsRoot(), folder + QStringLiteral("/racine"));
    QCOMPARE(platform::settings::componentFolders(),
             QStringList({folder + QStringLiteral("/composants"), u"/opt/composants"_qs}));
    QCOMPARE(readAll(file.path()), before);
    QCOMPARE(QFileInfo(file.path()).lastModified(), modified);
    // Only the settings file remains in its folder: reading leaves no lock or temporary files
    // beside it.
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{"launcher.ini"});
}

void TestValues::settingsFoundInALaterConfigFolder()
{
    const testsupport::SettingsFile file({{"CompteSuperviseur", "ADMIN"}});
    QTemporaryDir empty;
    // The file lives in an "esppadom" folder under a config root; chopping that last component
    // gives the root to put in the search list.
    const QString dir = QFileInfo(file.path()).absolutePath().chopped(int(qstrlen("/esppadom")));
    // The empty folder comes first in the colon-separated list, so the file is found only if the
    // search moves on to later entries.
    const ConfigDirs dirs((empty.path() + u':' + dir).toLocal8Bit());
    QCOMPARE(platform::settings::filePath(), file.path());
    QCOMPARE(platform::settings::compteSuperviseur(), u"ADMIN"_qs);
    // A setting the file leaves out keeps its default.
    QCOMPARE(platform::settings::serveurParDefaut(), u"SRVESPPADOM"_qs);
}

// A settings file with exactly these bytes, found through XDG_CONFIG_DIRS while it lives.
class RawSettingsFile
{
public:
    // m_dir is declared before m_dirs, so the folder exists before its path is handed to
    // ConfigDirs; destruction runs in reverse, restoring the variable before the folder is
    // removed.
    explicit RawSettingsFile(const QByteArray& content) : m_dirs(m_dir.path().toLocal8Bit())
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/esppadom"));
        QFile file(m_dir.path() + QStringLiteral("/esppadom/launcher.ini"));
        // A short write would make every row test something other than the bytes it names, so it
        // ends the run instead.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write the settings file");
    }

private:
    QTemporaryDir m_dir;
    ConfigDirs m_dirs;
};

void TestValues::textSettingsReadWhole_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString account = QString::fromLatin1(platform::settings::AdministratorAccount);
    const QString server = QString::fromLatin1(platform::settings::DefaultServer);
    const QString root = QString::fromLatin1(platform::settings::WindowsRoot);
    // Each row names a key and the string its value must read as, the file being exactly the given
    // bytes.
    auto row = [](const char* name, const QByteArray& content, const QString& key,
                  const QString& expected) { QTest::newRow(name) << content << key << expected; };
    // Values are taken whole: commas, semicolons, hashes, backslashes, equals and percent signs
    // inside a value are kept as written, with no splitting into lists and no escape processing.
    row("a comma", "CompteSuperviseur=DUPONT,MARTIN\n", account, u"DUPONT,MARTIN"_qs);
    row("a comma and a blank", "CompteSuperviseur=DUPONT, MARTIN\n", account, u"DUPONT, MARTIN"_qs);
    row("a semicolon", "CompteSuperviseur=ADMIN;2\n", account, u"ADMIN;2"_qs);
    row("a hash", "CompteSuperviseur=ADMIN#2\n", account, u"ADMIN#2"_qs);
    row("a backslash", "CompteSuperviseur=DOMAINE\\ADMIN\n", account, u"DOMAINE\\ADMIN"_qs);
    row("two backslashes", "CompteSuperviseur=A\\\\B\\n\n", account, u"A\\\\B\\n"_qs);
    row("an equals sign", "CompteSuperviseur=A=B\n", account, u"A=B"_qs);
    row("a percent sign", "CompteSuperviseur=A%20B\n", account, u"A%20B"_qs);
    row("an at sign first", "CompteSuperviseur=@Invalid()\n", account, u"@Invalid()"_qs);
    // Unquoted values lose blanks and tabs around them; a matched pair of double quotes keeps
    // inner blanks and is removed, while an unmatched or inner quote stays part of the value.
    row("blanks around", "CompteSuperviseur =  ADMIN \t\n", account, u"ADMIN"_qs);
    row("quoted blanks", "CompteSuperviseur=\"  ADMIN \"\n", account, u"  ADMIN "_qs);
    row("quoted, with a comma and a backslash", "CompteSuperviseur=\"A, B\\C\"\n", account,
        u"A, B\\C"_qs);
    row("one quote only", "CompteSuperviseur=\"ADMIN\n", account, u"\"ADMIN"_qs);
    row("quotes inside", "CompteSuperviseur=AD\"MI\"N\n", account, u"AD\"MI\"N"_qs);
    // An empty value still reads as a string, not as a missing key.
    row("empty", "CompteSuperviseur=\n", account, QString());
    row("accents in UTF-8", "CompteSuperviseur=\xc3\x89LODIE\n", account, u"\u00c9LODIE"_qs);
    // Lines may end with LF, CR LF or a lone CR, and the last line needs no end.
    row("CR LF line ends", "ServeurParDefaut=SRV1\r\nCompteSuperviseur=ADMIN\r\n", account,
        u"ADMIN"_qs);
    row("lone CR line ends", "ServeurParDefaut=SRV1\rCompteSuperviseur=ADMIN\r", account,
        u"ADMIN"_qs);
    row("no final line end", "CompteSuperviseur=ADMIN", account, u"ADMIN"_qs);
    // When a key repeats, the later line wins.
    row("the last of two", "CompteSuperviseur=A\nCompteSuperviseur=B\n", account, u"B"_qs);
    // A line whose first non-blank character is ; or # is a comment, so the key keeps its default.
    row("a comment with ;", ";CompteSuperviseur=ADMIN\n", account, u"SUPERVISEURGEN"_qs);
    row("a comment with #", "  #CompteSuperviseur=ADMIN\n", account, u"SUPERVISEURGEN"_qs);
    // Keys before any section and under [General] belong to the top level; under another section
    // they are not found, and blanks inside the brackets are ignored.
    row("under [General]", "[General]\nCompteSuperviseur=ADMIN\n", account, u"ADMIN"_qs);
    row("under another section", "[Autre]\nCompteSuperviseur=ADMIN\n", account,
        u"SUPERVISEURGEN"_qs);
    // A line without = is skipped and does not stop later lines from being read.
    row("a line without =", "CompteSuperviseur\nServeurParDefaut=SRV1\n", server, u"SRV1"_qs);
    row("the root with a comma", "[Plateforme]\nRacineWindows=/srv/a,b\n", root, u"/srv/a,b"_qs);
    row("the root with a semicolon and a hash", "[ Plateforme ]\nRacineWindows=/srv/a;b#c\n", root,
        u"/srv/a;b#c"_qs);
}

void TestValues::textSettingsReadWhole()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const RawSettingsFile file(content);
    const QVariant value = platform::settings::value(qPrintable(key));
    // Every value must come back as a QString, never as a list or another type.
    QCOMPARE(value.typeId(), QMetaType::QString);
    QCOMPARE(value.toString(), expected);
}

void TestValues::componentFoldersListed_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("expected");
    // The folder list is split on commas only, each item trimmed of blanks, and empty items
    // dropped, so an empty line gives an empty list.
    QTest::newRow("one") << QByteArray("/opt/a") << QStringList{"/opt/a"};
    QTest::newRow("two with blanks")
        << QByteArray(" /opt/a ,  /opt/b ") << QStringList{"/opt/a", "/opt/b"};
    QTest::newRow("empty items dropped")
        << QByteArray("/opt/a,,/opt/b,") << QStringList{"/opt/a", "/opt/b"};
    QTest::newRow("a backslash kept") << QByteArray("/opt/a\\b") << QStringList{"/opt/a\\b"};
    QTest::newRow("a semicolon kept") << QByteArray("/opt/a;b") << QStringList{"/opt/a;b"};
    QTest::newRow("none") << QByteArray("") << QStringList();
}

void TestValues::componentFoldersListed()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, expected);
    const RawSettingsFile file("[Plateforme]\nDossiersComposants=" + line + '\n');
    QCOMPARE(platform::settings::componentFolders(), expected);
}

QTEST_MAIN(TestValues)
#include "tst_values.moc"
