// The component runtime against good and deliberately broken fixture plug-ins.

#include "fixtures/fixturelog.h"
#include "fixtures/reg_good/fixturecounter.h"
#include "platform/com/comref.h"
#include "platform/com/dispatch.h"
#include "platform/com/errorsource.h"
#include "platform/com/registry.h"
#include "platform/form.h"
#include "platform/showntext.h"
#include "support/testsupport.h"

#include <QPointer>
#include <QtTest>

using com::Registry;

namespace {

// How picks the creation path for a failure row: createByProgId with the key as a class name, or
// createByClsid with the key as a class identifier and the row's iid.
enum class How { ByProgId, ByClsid };
// Op picks whether failingCalls goes through com::get, com::put or com::call.
enum class Op { Get, Put, Call };

// Builds the paths of the five fixture plug-in folders, one good and four broken. initTestCase
// checks them and installs them, and manyUnreadablePlugins reinstalls them after pointing the
// registry at a temporary folder.
QStringList fixtureFolders()
{
    QStringList folders;
    for (const char* name :
         {"reg_good", "reg_notplugin", "reg_wrongiface", "reg_lacking", "reg_noiface"})
        folders << testsupport::fixturePluginFolder(QLatin1String(name));
    return folders;
}

} // namespace

// Registers the two enums with the meta-type system, so values of them can travel in a QVariant.
Q_DECLARE_METATYPE(How)
Q_DECLARE_METATYPE(Op)

class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createsByClassNameWhateverTheCase_data();
    void createsByClassNameWhateverTheCase();
    void createsByClassIdentifierAskingForAnInterface_data();
    void createsByClassIdentifierAskingForAnInterface();
    void creationFailures_data();
    void creationFailures();
    void libraryThatIsNotAPluginIsReported();
    void manyUnreadablePlugins_data();
    void manyUnreadablePlugins();
    void ownedObjectsAreCounted();

    void callsByName();
    void failingCalls_data();
    void failingCalls();

    void countedReferences();
};

// Stops the whole test case before any test if a fixture folder is absent, naming that folder in
// the message.
void TestRegistry::initTestCase()
{
    for (const QString& folder : fixtureFolders())
        QVERIFY2(QDir(folder).exists(), qPrintable(folder));
    testsupport::useComponentFolders(fixtureFolders());
}

// Resets the fixture state before each test, so fixture::calls() only shows what that test causes.
void TestRegistry::init()
{
    fixture::reset();
}

// After each test, deferred deletions are flushed first, so objects released through deleteLater
// are really gone. Then no form may stay loaded and the registry must count no live object, so a
// leak in any test fails here.
void TestRegistry::cleanup()
{
    fixture::reset();
    testsupport::flushDeferredDeletes();
    QCOMPARE(platform::LoadedForms::count(), 0);
    QCOMPARE(Registry::instance().liveObjects(), 0);
}

void TestRegistry::createsByClassNameWhateverTheCase_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QString>("className");
    // Each row gives a class name in some letter case and the meta-object class name the made
    // object must report; the last row's class comes from a plug-in other than the one the first
    // three rows use.
    QTest::newRow("as declared") << "Fixture.Recorder"
                                 << "Recorder";
    QTest::newRow("lower case") << "fixture.recorder"
                                << "Recorder";
    QTest::newRow("upper case") << "FIXTURE.COUNTER"
                                << "Counter";
    QTest::newRow("from another plug-in") << "fixture.LACKING"
                                          << "Lacking";
}

void TestRegistry::createsByClassNameWhateverTheCase()
{
    QFETCH(QString, progId);
    QFETCH(QString, className);
    // The error starts as failed with number 1, so the check passes only if createByProgId clears
    // it on success rather than leaving it as it was.
    com::Error error{1, "not set"};
    com::Ref ref = Registry::instance().createByProgId(progId, &error);
    QVERIFY2(!error.failed(), qPrintable(error.text));
    QVERIFY(ref);
    QCOMPARE(QLatin1String(ref->metaObject()->className()), className);
    // The made object has no QObject parent; its life hangs on the reference, which is why exactly
    // one live object is counted here.
    QVERIFY(!ref->parent());
    QCOMPARE(Registry::instance().liveObjects(), 1);
}

void TestRegistry::createsByClassIdentifierAskingForAnInterface_data()
{
    QTest::addColumn<QString>("clsid");
    QTest::newRow("as declared") << FixtureIds::CounterClsid;
    // The same identifier in lower case must find the same class.
    QTest::newRow("lower case") << QString::fromLatin1(FixtureIds::CounterClsid).toLower();
}

void TestRegistry::createsByClassIdentifierAskingForAnInterface()
{
    QFETCH(QString, clsid);
    com::Error error{1, "not set"};
    // Asks the class for the FixtureCounter interface; com::cast then yields a typed pointer only
    // if the object offers it.
    com::Ref ref = Registry::instance().createByClsid(clsid, FixtureCounter_iid, &error);
    QVERIFY2(!error.failed(), qPrintable(error.text));
    FixtureCounter* counter = com::cast<FixtureCounter>(ref);
    QVERIFY(counter);
    qint32 count = 0;
    // count is an out argument holding the running total: 0 + 2 gives 2, then 2 + 3 gives 5.
    QVERIFY(!counter->increment(2, &count).failed());
    QVERIFY(!counter->increment(3, &count).failed());
    QCOMPARE(count, 5);
    // The factory's createObject entry comes before the method calls, which shows the counter was
    // made by the good plug-in's factory.
    QCOMPARE(fixture::calls(), QStringList({"RegGoodFactory.createObject(Counter)",
                                            "Counter.increment(2)", "Counter.increment(3)"}));
}

namespace {

// An object that cannot be made, and what the registry reports.
struct CreationFailure
{
    How how;
    QString key;
    QByteArray iid; // asked of a class made by its identifier
    // Error number the registry must report.
    quint32 number;
    // Substring the error text must contain.
    QString textHas;
    // The exact fixture log expected once creation has failed.
    QStringList calls;
};

} // namespace

void TestRegistry::creationFailures_data()
{
    QTest::addColumn<CreationFailure>("failure");
    const QByteArray counter(FixtureCounter_iid);
    const QString noClass = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    // Class identifier used by the last row, whose class makes an object offering no requested
    // interface.
    const QString plainClass = QStringLiteral("{5D1A3C70-0000-4000-8000-00000000C003}");
    const quint32 notRegistered = com::ErrorNumber::ClassNotRegistered;
    const quint32 noInterface = com::ErrorNumber::NoInterface;
    QTest::newRow("unknown class name") << CreationFailure{How::ByProgId, "Fixture.Inconnu", {},
                                                           notRegistered, "Fixture.Inconnu", {}};
    QTest::newRow("unknown class identifier")
        << CreationFailure{How::ByClsid, noClass, counter, notRegistered, noClass, {}};
    // An empty class name is reported like an unknown one, as not registered.
    QTest::newRow("empty class name")
        << CreationFailure{How::ByProgId, "", {}, notRegistered, "", {}};
    QTest::newRow("root object of the wrong interface") << CreationFailure{
        How::ByProgId, "Fixture.WrongInterface", {}, noInterface, "reg_wrongiface", {}};
    // The number the factory returns, and its text, must reach the caller unchanged.
    QTest::newRow("factory refuses the class")
        << CreationFailure{How::ByProgId,
                           "Fixture.Ghost",
                           {},
                           0x80040111u,
                           "Classe Ghost indisponible",
                           QStringList{"RegGoodFactory.createObject(Ghost)"}};
    QTest::newRow("interface not offered by a good class")
        << CreationFailure{How::ByClsid,
                           FixtureIds::RecorderClsid,
                           counter,
                           noInterface,
                           FixtureCounter_iid,
                           QStringList{"RegGoodFactory.createObject(Recorder)"}};
    // Here an object is made and then destroyed because it lacks the interface, so its destruction
    // is the only logged entry.
    QTest::newRow("interface not offered at all") << CreationFailure{
        How::ByClsid, plainClass, counter, noInterface, FixtureCounter_iid, {"Plain destroyed"}};
}

void TestRegistry::creationFailures()
{
    QFETCH(CreationFailure, failure);
    com::Error error;
    // For rows made by class name, the iid is empty and not passed.
    const com::Ref ref =
        failure.how == How::ByProgId
            ? Registry::instance().createByProgId(failure.key, &error)
            : Registry::instance().createByClsid(failure.key, failure.iid.constData(), &error);
    QVERIFY(!ref);
    QCOMPARE(com::formatErrorNumber(error.number), com::formatErrorNumber(failure.number));
    QVERIFY2(error.text.contains(failure.textHas), qPrintable(error.text));
    QCOMPARE(fixture::calls(), failure.calls);
    // Nothing half-made stays behind.
    QCOMPARE(Registry::instance().liveObjects(), 0);
    // createOwned takes only a class name, so only those rows also check that it fails with the
    // same number.
    if (failure.how == How::ByProgId) {
        com::Error owned;
        QVERIFY(!Registry::instance().createOwned(failure.key, &owned));
        QCOMPARE(owned.number, failure.number);
    }
}

void TestRegistry::libraryThatIsNotAPluginIsReported()
{
    // errorStrings holds the reports on plug-in libraries that could not be read; with the fixture
    // folders exactly one is expected, from reg_notplugin.
    const QStringList errors = Registry::instance().errorStrings();
    const QString folder = testsupport::fixturePluginFolder(QStringLiteral("reg_notplugin"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(folder + u'/'), qPrintable(errors.first()));
    // The entry must be more than 20 characters longer than the folder path, so it carries more
    // than the path itself.
    QVERIFY2(errors.first().size() > folder.size() + 20, qPrintable(errors.first()));
    // A class not found tells the user why the plug-ins that could not be read were not.
    com::Error missing;
    QVERIFY(!Registry::instance().createByProgId(QStringLiteral("Fixture.Inconnu"), &missing));
    QVERIFY2(missing.text.contains(errors.first()), qPrintable(missing.text));
    // The other plug-ins' classes are still found.
    com::Error error;
    QVERIFY(Registry::instance().createByProgId(QStringLiteral("Fixture.Recorder"), &error));
}

void TestRegistry::manyUnreadablePlugins_data()
{
    // files is how many unreadable files are made, nameLength the length of each file name, named
    // how many of them the error text must name, and others the ending the text must have.
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<int>("named");
    QTest::addColumn<QString>("others");
    QTest::newRow("one") << 1 << 12 << 1 << "";
    QTest::newRow("three") << 3 << 12 << 3 << "";
    // With four files, only three are named and the rest are counted.
    QTest::newRow("four") << 4 << 12 << 3 << "; et 1 autre)";
    QTest::newRow("a folder full") << 500 << 12 << 3 << "; et 497 autres)";
    // Each named file takes room: fewer are named, the count still shows.
    QTest::newRow("long file names") << 5 << 250 << 1 << "; et 4 autres)";
}

void TestRegistry::manyUnreadablePlugins()
{
    QFETCH(int, files);
    QFETCH(int, nameLength);
    QFETCH(int, named);
    QFETCH(QString, others);
    QTemporaryDir folder;
    QStringList paths;
    for (int i = 0; i < files; ++i) {
        // The index is zero-padded to nameLength - 6 digits, with "lib" and ".so" filling the
        // other six; for nameLength 12 and i 0 this gives "lib000000.so".
        const QString name = QStringLiteral("lib%1.so").arg(i, nameLength - 6, 10, QChar(u'0'));
        paths << folder.filePath(name);
        QFile file(paths.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content is not a loadable library, so reading each file fails.
        file.write("pas une bibliothèque");
    }
    // Only this folder is searched, so every plug-in in it is unreadable. The fixture folders are
    // restored straight after the call and before any QVERIFY, so an early return cannot leave the
    // registry pointing here.
    testsupport::useComponentFolders({folder.path()});
    com::Error missing;
    const bool made =
        bool(Registry::instance().createByProgId(QStringLiteral("Fixture.Inconnu"), &missing));
    testsupport::useComponentFolders(fixtureFolders());
    QVERIFY(!made);

    // Short enough for the sign-in to show it uncut, count included.
    QVERIFY2(missing.text.size() <= platform::ShownTextLength, qPrintable(missing.text));
    QVERIFY2(missing.text.startsWith(QStringLiteral("Composant introuvable : Fixture.Inconnu "
                                                    "(modules illisibles : ")),
             qPrintable(missing.text));
    // Exactly the files with the lowest indices, up to named, appear in the text; every later one
    // is left out.
    for (int i = 0; i < files; ++i)
        QVERIFY2(missing.text.contains(paths.at(i)) == (i < named), qPrintable(missing.text));
    // With nothing left over, no count of other files may appear.
    if (others.isEmpty())
        QVERIFY2(!missing.text.contains(QStringLiteral("autre")), qPrintable(missing.text));
    else
        QVERIFY2(missing.text.endsWith(others), qPrintable(missing.text));
}

// createOwned hands back a plain object rather than a com::Ref; the registry still counts it, and
// deleting it directly drops the count.
void TestRegistry::ownedObjectsAreCounted()
{
    com::Error error;
    QPointer<QObject> owned =
        Registry::instance().createOwned(QStringLiteral("Fixture.Lacking"), &error);
    QVERIFY(owned);
    QCOMPARE(Registry::instance().liveObjects(), 1);
    delete owned.data();
    QCOMPARE(Registry::instance().liveObjects(), 0);
}

void TestRegistry::callsByName()
{
    com::Error error;
    com::Ref ref = Registry::instance().createByProgId(QStringLiteral("Fixture.Recorder"), &error);
    QVERIFY(ref);
    // Clears the creation entries, so the log starts with the first put.
    fixture::reset();
    QVERIFY(!com::put(ref.data(), "Titre", u"Base 1"_qs).failed());
    QVERIFY(!com::put(ref.data(), "Nombre", u"12"_qs).failed()); // converted to its type
    QVERIFY(!com::put(ref.data(), "AdapteExe", u"Légende"_qs).failed());
    QVariant value;
    QVERIFY(!com::get(ref.data(), "Titre", &value).failed());
    QCOMPARE(value, QVariant(u"Base 1"_qs));
    QVERIFY(!com::get(ref.data(), "Nombre", &value).failed());
    QCOMPARE(value, QVariant(12));
    // Makes the recorder's W_Sortir return the null variant, which com::isNull must recognise
    // after the get.
    fixture::set(QStringLiteral("Recorder.W_Sortir"), com::nullVariant());
    QVERIFY(!com::get(ref.data(), "W_Sortir", &value).failed());
    QVERIFY(com::isNull(value));

    // Ajouter(step by value, total by reference).
    QVariantList args{5, 10};
    QVariant result;
    QVERIFY(!com::call(ref.data(), "Ajouter", args, &result).failed());
    QCOMPARE(result, QVariant(15));
    QCOMPARE(args, QVariantList({5, 15}));
    QVERIFY(!com::call(ref.data(), "Ajouter", args, &result).failed());
    QCOMPARE(args, QVariantList({5, 20}));

    // Every get, put and call reaches the object in order; the Nombre put is logged as 12 after
    // conversion.
    QCOMPARE(fixture::calls(), QStringList({"Recorder.Titre=Base 1", "Recorder.Nombre=12",
                                            u"Recorder.AdapteExe=Légende"_qs, "Recorder.Titre",
                                            "Recorder.Nombre", "Recorder.W_Sortir",
                                            "Recorder.Ajouter(5, 10)", "Recorder.Ajouter(5, 15)"}));
}

namespace {

// A late-bound call that fails, and what it reports.
struct FailingCall
{
    QString progId; // empty: no object
    // Whether the member is read, written or called.
    Op op;
    // Name of the member passed to get, put or call.
    QByteArray member;
    // The value written, and also both arguments of a call.
    QVariant value;
    quint32 failWith; // the fixture's failure for the member; 0: none
    // Error number the call must report.
    quint32 number;
    // Substring the error text must contain.
    QString text;
    // The exact fixture log expected after the call.
    QStringList calls;
};

} // namespace

void TestRegistry::failingCalls_data()
{
    QTest::addColumn<FailingCall>("failing");
    const QString rec = QStringLiteral("Fixture.Recorder");
    const QString text = QStringLiteral("panne de la fixture");
    const quint32 notFound = com::ErrorNumber::MemberNotFound;
    // Rows with failWith check that the object's own number comes back unchanged; the others check
    // errors raised before the object is reached, so their logs are empty.
    QTest::newRow("get fails with its number") << FailingCall{
        rec, Op::Get, "Titre", {}, 0x80041234u, 0x80041234u, text, {"Recorder.Titre"}};
    QTest::newRow("put fails with its number") << FailingCall{
        rec, Op::Put, "Nombre", 3, 0x800A0009u, 0x800A0009u, text, {"Recorder.Nombre=3"}};
    QTest::newRow("method fails with its number") << FailingCall{
        rec, Op::Call, "Ajouter", 1, 0x80040006u, 0x80040006u, text, {"Recorder.Ajouter(1, 1)"}};
    // Reading a write-only property gives NotReadable, not MemberNotFound.
    QTest::newRow("write-only property read") << FailingCall{
        rec, Op::Get, "AdapteExe", {}, 0, com::ErrorNumber::NotReadable, "AdapteExe", {}};
    // Writing a read-only property is reported as not found.
    QTest::newRow("read-only property written")
        << FailingCall{rec, Op::Put, "W_Sortir", true, 0, notFound, "W_Sortir", {}};
    QTest::newRow("get of a missing property")
        << FailingCall{rec, Op::Get, "Inconnu", {}, 0, notFound, "Inconnu", {}};
    QTest::newRow("put of a missing property")
        << FailingCall{rec, Op::Put, "Inconnu", 1, 0, notFound, "Inconnu", {}};
    QTest::newRow("missing method")
        << FailingCall{rec, Op::Call, "Inconnu", {}, 0, notFound, "Inconnu", {}};
    // A property name is not found when called as a method.
    QTest::newRow("a property called as a method")
        << FailingCall{rec, Op::Call, "Titre", {}, 0, notFound, "Titre", {}};
    QTest::newRow("put of a value of the wrong type") << FailingCall{
        rec, Op::Put, "Nombre", u"abc"_qs, 0, com::ErrorNumber::TypeMismatch, "Nombre", {}};
    QTest::newRow("class lacking the property")
        << FailingCall{"Fixture.Lacking", Op::Get, "W_Sortir", {}, 0, notFound, "W_Sortir", {}};
    QTest::newRow("class lacking the method")
        << FailingCall{"Fixture.Lacking", Op::Call, "Init", {}, 0, notFound, "Init", {}};
    // With no class name, the reference stays empty and the get must report NoObject.
    QTest::newRow("no object") << FailingCall{
        {}, Op::Get, "Titre", {}, 0, com::ErrorNumber::NoObject, "Titre", {}};
}

void TestRegistry::failingCalls()
{
    QFETCH(FailingCall, failing);
    com::Ref ref;
    if (!failing.progId.isEmpty()) {
        com::Error made;
        ref = Registry::instance().createByProgId(failing.progId, &made);
        QVERIFY2(ref, qPrintable(made.text));
    }
    fixture::reset();
    // The failure settings are keyed by "Recorder.fail." and "Recorder.failText." plus the member
    // name, so only the member under test fails.
    if (failing.failWith) {
        fixture::set(QStringLiteral("Recorder.fail.") + QString::fromLatin1(failing.member),
                     failing.failWith);
        fixture::set(QStringLiteral("Recorder.failText.") + QString::fromLatin1(failing.member),
                     failing.text);
    }
    // got is preset, so any write to it by a failing call shows.
    QVariant got = u"untouched"_qs;
    // A call sends the value twice, which is why a call row logs "Ajouter(1, 1)"; comparing args
    // afterwards checks that a failed call leaves reference arguments as they were.
    QVariantList args{failing.value, failing.value};
    com::Error error;
    switch (failing.op) {
    case Op::Get:
        error = com::get(ref.data(), failing.member.constData(), &got);
        break;
    case Op::Put:
        error = com::put(ref.data(), failing.member.constData(), failing.value);
        break;
    case Op::Call:
        error = com::call(ref.data(), failing.member.constData(), args, &got);
        break;
    }
    QCOMPARE(com::formatErrorNumber(error.number), com::formatErrorNumber(failing.number));
    QVERIFY2(error.text.contains(failing.text), qPrintable(error.text));
    QCOMPARE(got, QVariant(u"untouched"_qs));
    QCOMPARE(args, QVariantList({failing.value, failing.value}));
    QCOMPARE(fixture::calls(), failing.calls);
    // The no-object row stops here, as there is no object to inspect.
    if (!ref)
        return;
    // A put on a missing name must not make a dynamic property.
    QCOMPARE(ref->dynamicPropertyNames(), QList<QByteArray>());
    // The failure was taken with the call: the next call succeeds.
    if (failing.progId == u"Fixture.Recorder") {
        fixture::reset();
        // After reset, reading Nombre must succeed, so nothing of the failure set above still
        // affects the object.
        QVERIFY(!com::get(ref.data(), "Nombre", &got).failed());
    }
}

void TestRegistry::countedReferences()
{
    com::Error error;
    com::Ref held = Registry::instance().createByProgId(QStringLiteral("Fixture.Recorder"), &error);
    // The QPointer turns null once the object is deleted, showing when the last reference has
    // freed it.
    QPointer<QObject> first = held.data();
    // Storing a new object releases the one held before.
    held = Registry::instance().createByProgId(QStringLiteral("Fixture.Recorder"), &error);
    // The first object is deleted at the moment of reassignment, without waiting for the event
    // loop.
    QVERIFY(!first);
    QPointer<QObject> second = held.data();
    QVERIFY(second);
    QCOMPARE(Registry::instance().liveObjects(), 1);

    // A reference travelling in a variant keeps the object alive.
    QVariant carried = com::toVariant(held);
    // From here the variant holds the only reference.
    held.reset();
    QVERIFY(second);
    com::Ref back = com::refFromVariant(carried);
    // The reference taken back from the variant points to the same object.
    QCOMPARE(back.data(), second.data());
    // Clearing the variant drops its reference, but back still keeps the object alive.
    carried = QVariant();
    QVERIFY(second);
    back.reset();
    // Releasing the last reference deletes the object at once, and the live count returns to zero.
    QVERIFY(!second);
    QCOMPARE(Registry::instance().liveObjects(), 0);
    // A variant holding no object, or the null variant, yields an empty reference.
    QVERIFY(!com::refFromVariant(QVariant(3)));
    QVERIFY(!com::refFromVariant(com::nullVariant()));

    // The last reference let go during a call into the object (which runs a nested event
    // loop): the object lives until the call has returned.
    held = Registry::instance().createByProgId(QStringLiteral("Fixture.Recorder"), &error);
    QPointer<QObject> busy = held.data();
    fixture::reset();
    // Fires inside the nested event loop run by Attendre: it logs, drops the last reference, and
    // logs whether the object still exists.
    QTimer::singleShot(0, [&] {
        fixture::record(QStringLiteral("released"));
        held.reset();
        fixture::record(busy ? QStringLiteral("still there") : QStringLiteral("gone"));
    });
    QVariantList wait{100};
    // The call goes through the raw pointer because held is reset partway through it; number 0
    // means success.
    QCOMPARE(com::call(busy.data(), "Attendre", wait).number, 0u);
    // "still there" falls between the start and end of Attendre, so the object outlived the
    // release until the call returned.
    QCOMPARE(fixture::calls().join(u", "),
             QStringLiteral("Recorder.Attendre, released, still there, Recorder.Attendre fin"));
    // Once the call has returned, the released object is gone.
    QVERIFY(!busy);
    // com::inCall reports no call in progress for a null object.
    QVERIFY(!com::inCall(nullptr));
}

// Generates the main function that runs the test slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
