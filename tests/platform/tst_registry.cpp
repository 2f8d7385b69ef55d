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

enum class How { ByProgId, ByClsid };
enum class Op { Get, Put, Call };

QStringList fixtureFolders()
{
    QStringList folders;
    for (const char* name :
         {"reg_good", "reg_notplugin", "reg_wrongiface", "reg_lacking", "reg_noiface"})
        folders << testsupport::fixturePluginFolder(QLatin1String(name));
    return folders;
}

} // namespace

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

void TestRegistry::initTestCase()
{
    for (const QString& folder : fixtureFolders())
        QVERIFY2(QDir(folder).exists(), qPrintable(folder));
    testsupport::useComponentFolders(fixtureFolders());
}

void TestRegistry::init()
{
    fixture::reset();
}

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
    com::Error error{1, "not set"};
    com::Ref ref = Registry::instance().createByProgId(progId, &error);
    QVERIFY2(!error.failed(), qPrintable(error.text));
    QVERIFY(ref);
    QCOMPARE(QLatin1String(ref->metaObject()->className()), className);
    QVERIFY(!ref->parent());
    QCOMPARE(Registry::instance().liveObjects(), 1);
}

void TestRegistry::createsByClassIdentifierAskingForAnInterface_data()
{
    QTest::addColumn<QString>("clsid");
    QTest::newRow("as declared") << FixtureIds::CounterClsid;
    QTest::newRow("lower case") << QString::fromLatin1(FixtureIds::CounterClsid).toLower();
}

void TestRegistry::createsByClassIdentifierAskingForAnInterface()
{
    QFETCH(QString, clsid);
    com::Error error{1, "not set"};
    com::Ref ref = Registry::instance().createByClsid(clsid, FixtureCounter_iid, &error);
    QVERIFY2(!error.failed(), qPrintable(error.text));
    FixtureCounter* counter = com::cast<FixtureCounter>(ref);
    QVERIFY(counter);
    qint32 count = 0;
    QVERIFY(!counter->increment(2, &count).failed());
    QVERIFY(!counter->increment(3, &count).failed());
    QCOMPARE(count, 5);
    QCOMPARE(fixture::calls(), QStringList({"RegGoodFactory.createObject(Counter)",
                                            "Counter.increment(2)", "Counter.increment(3)"}));
}

void TestRegistry::creationFailures_data()
{
    QTest::addColumn<How>("how");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("iid");
    QTest::addColumn<quint32>("number");
    QTest::addColumn<QString>("textHas");
    QTest::addColumn<QStringList>("calls");
    const QByteArray counter(FixtureCounter_iid);
    QTest::newRow("unknown class name")
        << How::ByProgId << "Fixture.Inconnu" << QByteArray()
        << com::ErrorNumber::ClassNotRegistered << "Fixture.Inconnu" << QStringList();
    QTest::newRow("unknown class identifier")
        << How::ByClsid << "{00000000-0000-0000-0000-000000000000}" << counter
        << com::ErrorNumber::ClassNotRegistered << "{00000000-0000-0000-0000-000000000000}"
        << QStringList();
    QTest::newRow("empty class name")
        << How::ByProgId << "" << QByteArray() << com::ErrorNumber::ClassNotRegistered << ""
        << QStringList();
    QTest::newRow("root object of the wrong interface")
        << How::ByProgId << "Fixture.WrongInterface" << QByteArray()
        << com::ErrorNumber::NoInterface << "reg_wrongiface" << QStringList();
    QTest::newRow("factory refuses the class")
        << How::ByProgId << "Fixture.Ghost" << QByteArray() << 0x80040111u
        << "Classe Ghost indisponible" << QStringList{"RegGoodFactory.createObject(Ghost)"};
    QTest::newRow("interface not offered by a good class")
        << How::ByClsid << FixtureIds::RecorderClsid << counter << com::ErrorNumber::NoInterface
        << FixtureCounter_iid << QStringList{"RegGoodFactory.createObject(Recorder)"};
    QTest::newRow("interface not offered at all")
        << How::ByClsid << "{5D1A3C70-0000-4000-8000-00000000C003}" << counter
        << com::ErrorNumber::NoInterface << FixtureCounter_iid << QStringList{"Plain destroyed"};
}

void TestRegistry::creationFailures()
{
    QFETCH(How, how);
    QFETCH(QString, key);
    QFETCH(QByteArray, iid);
    QFETCH(quint32, number);
    QFETCH(QString, textHas);
    QFETCH(QStringList, calls);
    com::Error error;
    const com::Ref ref = how == How::ByProgId
                             ? Registry::instance().createByProgId(key, &error)
                             : Registry::instance().createByClsid(key, iid.constData(), &error);
    QVERIFY(!ref);
    QCOMPARE(com::formatErrorNumber(error.number), com::formatErrorNumber(number));
    QVERIFY2(error.text.contains(textHas), qPrintable(error.text));
    QCOMPARE(fixture::calls(), calls);
    // Nothing half-made stays behind.
    QCOMPARE(Registry::instance().liveObjects(), 0);
    if (how == How::ByProgId) {
        com::Error owned;
        QVERIFY(!Registry::instance().createOwned(key, &owned));
        QCOMPARE(owned.number, number);
    }
}

void TestRegistry::libraryThatIsNotAPluginIsReported()
{
    const QStringList errors = Registry::instance().errorStrings();
    const QString folder = testsupport::fixturePluginFolder(QStringLiteral("reg_notplugin"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(folder + u'/'), qPrintable(errors.first()));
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
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<int>("named");
    QTest::addColumn<QString>("others");
    QTest::newRow("one") << 1 << 12 << 1 << "";
    QTest::newRow("three") << 3 << 12 << 3 << "";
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
        const QString name = QStringLiteral("lib%1.so").arg(i, nameLength - 6, 10, QChar(u'0'));
        paths << folder.filePath(name);
        QFile file(paths.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("pas une bibliothèque");
    }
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
    for (int i = 0; i < files; ++i)
        QVERIFY2(missing.text.contains(paths.at(i)) == (i < named), qPrintable(missing.text));
    if (others.isEmpty())
        QVERIFY2(!missing.text.contains(QStringLiteral("autre")), qPrintable(missing.text));
    else
        QVERIFY2(missing.text.endsWith(others), qPrintable(missing.text));
}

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
    fixture::reset();
    QVERIFY(!com::put(ref.data(), "Titre", u"Base 1"_qs).failed());
    QVERIFY(!com::put(ref.data(), "Nombre", u"12"_qs).failed()); // converted to its type
    QVERIFY(!com::put(ref.data(), "AdapteExe", u"Légende"_qs).failed());
    QVariant value;
    QVERIFY(!com::get(ref.data(), "Titre", &value).failed());
    QCOMPARE(value, QVariant(u"Base 1"_qs));
    QVERIFY(!com::get(ref.data(), "Nombre", &value).failed());
    QCOMPARE(value, QVariant(12));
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

    QCOMPARE(fixture::calls(), QStringList({"Recorder.Titre=Base 1", "Recorder.Nombre=12",
                                            u"Recorder.AdapteExe=Légende"_qs, "Recorder.Titre",
                                            "Recorder.Nombre", "Recorder.W_Sortir",
                                            "Recorder.Ajouter(5, 10)", "Recorder.Ajouter(5, 15)"}));
}

void TestRegistry::failingCalls_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<Op>("op");
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<quint32>("failWith");
    QTest::addColumn<quint32>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("calls");
    const QString rec = QStringLiteral("Fixture.Recorder");
    const QString text = QStringLiteral("panne de la fixture");
    QTest::newRow("get fails with its number")
        << rec << Op::Get << QByteArray("Titre") << QVariant() << 0x80041234u << 0x80041234u << text
        << QStringList{"Recorder.Titre"};
    QTest::newRow("put fails with its number")
        << rec << Op::Put << QByteArray("Nombre") << QVariant(3) << 0x800A0009u << 0x800A0009u
        << text << QStringList{"Recorder.Nombre=3"};
    QTest::newRow("method fails with its number")
        << rec << Op::Call << QByteArray("Ajouter") << QVariant(1) << 0x80040006u << 0x80040006u
        << text << QStringList{"Recorder.Ajouter(1, 1)"};
    QTest::newRow("write-only property read")
        << rec << Op::Get << QByteArray("AdapteExe") << QVariant() << 0u
        << com::ErrorNumber::NotReadable << "AdapteExe" << QStringList();
    QTest::newRow("read-only property written")
        << rec << Op::Put << QByteArray("W_Sortir") << QVariant(true) << 0u
        << com::ErrorNumber::MemberNotFound << "W_Sortir" << QStringList();
    QTest::newRow("get of a missing property")
        << rec << Op::Get << QByteArray("Inconnu") << QVariant() << 0u
        << com::ErrorNumber::MemberNotFound << "Inconnu" << QStringList();
    QTest::newRow("put of a missing property")
        << rec << Op::Put << QByteArray("Inconnu") << QVariant(1) << 0u
        << com::ErrorNumber::MemberNotFound << "Inconnu" << QStringList();
    QTest::newRow("missing method")
        << rec << Op::Call << QByteArray("Inconnu") << QVariant() << 0u
        << com::ErrorNumber::MemberNotFound << "Inconnu" << QStringList();
    QTest::newRow("a property called as a method")
        << rec << Op::Call << QByteArray("Titre") << QVariant() << 0u
        << com::ErrorNumber::MemberNotFound << "Titre" << QStringList();
    QTest::newRow("put of a value of the wrong type")
        << rec << Op::Put << QByteArray("Nombre") << QVariant(u"abc"_qs) << 0u
        << com::ErrorNumber::TypeMismatch << "Nombre" << QStringList();
    QTest::newRow("class lacking the property")
        << "Fixture.Lacking" << Op::Get << QByteArray("W_Sortir") << QVariant() << 0u
        << com::ErrorNumber::MemberNotFound << "W_Sortir" << QStringList();
    QTest::newRow("class lacking the method")
        << "Fixture.Lacking" << Op::Call << QByteArray("Init") << QVariant() << 0u
        << com::ErrorNumber::MemberNotFound << "Init" << QStringList();
    QTest::newRow("no object") << "" << Op::Get << QByteArray("Titre") << QVariant() << 0u
                               << com::ErrorNumber::NoObject << "Titre" << QStringList();
}

void TestRegistry::failingCalls()
{
    QFETCH(QString, progId);
    QFETCH(Op, op);
    QFETCH(QByteArray, member);
    QFETCH(QVariant, value);
    QFETCH(quint32, failWith);
    QFETCH(quint32, number);
    QFETCH(QString, text);
    QFETCH(QStringList, calls);
    com::Ref ref;
    if (!progId.isEmpty()) {
        com::Error made;
        ref = Registry::instance().createByProgId(progId, &made);
        QVERIFY2(ref, qPrintable(made.text));
    }
    fixture::reset();
    if (failWith) {
        fixture::set(QStringLiteral("Recorder.fail.") + QString::fromLatin1(member), failWith);
        fixture::set(QStringLiteral("Recorder.failText.") + QString::fromLatin1(member), text);
    }
    QVariant got = u"untouched"_qs;
    QVariantList args{value, value};
    com::Error error;
    switch (op) {
    case Op::Get:
        error = com::get(ref.data(), member.constData(), &got);
        break;
    case Op::Put:
        error = com::put(ref.data(), member.constData(), value);
        break;
    case Op::Call:
        error = com::call(ref.data(), member.constData(), args, &got);
        break;
    }
    QCOMPARE(com::formatErrorNumber(error.number), com::formatErrorNumber(number));
    QVERIFY2(error.text.contains(text), qPrintable(error.text));
    QCOMPARE(got, QVariant(u"untouched"_qs));
    QCOMPARE(args, QVariantList({value, value}));
    QCOMPARE(fixture::calls(), calls);
    if (!ref)
        return;
    // A put on a missing name must not make a dynamic property.
    QCOMPARE(ref->dynamicPropertyNames(), QList<QByteArray>());
    // The failure was taken with the call: the next call succeeds.
    if (progId == u"Fixture.Recorder") {
        fixture::reset();
        QVERIFY(!com::get(ref.data(), "Nombre", &got).failed());
    }
}

void TestRegistry::countedReferences()
{
    com::Error error;
    com::Ref held = Registry::instance().createByProgId(QStringLiteral("Fixture.Recorder"), &error);
    QPointer<QObject> first = held.data();
    // Storing a new object releases the one held before.
    held = Registry::instance().createByProgId(QStringLiteral("Fixture.Recorder"), &error);
    QVERIFY(!first);
    QPointer<QObject> second = held.data();
    QVERIFY(second);
    QCOMPARE(Registry::instance().liveObjects(), 1);

    // A reference travelling in a variant keeps the object alive.
    QVariant carried = com::toVariant(held);
    held.reset();
    QVERIFY(second);
    com::Ref back = com::refFromVariant(carried);
    QCOMPARE(back.data(), second.data());
    carried = QVariant();
    QVERIFY(second);
    back.reset();
    QVERIFY(!second);
    QCOMPARE(Registry::instance().liveObjects(), 0);
    QVERIFY(!com::refFromVariant(QVariant(3)));
    QVERIFY(!com::refFromVariant(com::nullVariant()));

    // The last reference let go during a call into the object (which runs a nested event
    // loop): the object lives until the call has returned.
    held = Registry::instance().createByProgId(QStringLiteral("Fixture.Recorder"), &error);
    QPointer<QObject> busy = held.data();
    fixture::reset();
    QTimer::singleShot(0, [&] {
        fixture::record(QStringLiteral("released"));
        held.reset();
        fixture::record(busy ? QStringLiteral("still there") : QStringLiteral("gone"));
    });
    QVariantList wait{100};
    QCOMPARE(com::call(busy.data(), "Attendre", wait).number, 0u);
    QCOMPARE(fixture::calls().join(u", "),
             QStringLiteral("Recorder.Attendre, released, still there, Recorder.Attendre fin"));
    QVERIFY(!busy);
    QVERIFY(!com::inCall(nullptr));
}

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
