// The rights stand-in through the points of its contract that the launcher relies on.
#include "teststore.h"

#include "components/rights.h"
#include "platform/com/registry.h"

#include <QFile>
#include <QTest>

namespace {
// Every user in init is added with this one password and rightsFor signs in with it, so sign-in
// never fails on the password in these tests.
const QString Password = QStringLiteral("mot-de-passe");
// Number that Droit and Utilisateur return on an object that has not yet been given a base through
// Base, as refusedCalls expects.
constexpr quint32 RightsNotReady = 0x80040020u;
// Expected from Base when it is given something that is not a database, the empty Ref included,
// and from Ajouter when it is given something that is not a right.
constexpr quint32 BadArgument = 0x80040021u;
// Expected from Utilisateur when the store file is removed after Base has succeeded; the error
// text must also hold the file's path.
constexpr quint32 StoreMissing = 0x80040011u;

// Creates the rights object through the registry by its class id. On failure it warns with the
// registry's error text and returns the empty Ref, so callers check the cast before use.
com::Ref makeRights()
{
    com::Error error;
    com::Ref rights = com::Registry::instance().createByClsid(
        QString::fromLatin1(Rights::CDroitsClsid), CDroits_iid, &error);
    if (!rights)
        qWarning("%s", qPrintable(error.text));
    return rights;
}

// Asks Droit for one right by name. The name goes by pointer, so the caller's string is copied
// first and never changed. A failed call gives the empty Ref, which makes the next cast check
// fail.
com::Ref rightOf(CDroits* droits, const QString& name)
{
    QString asked = name;
    com::Ref right;
    const com::Error error = droits->Droit(&asked, &right);
    return error.failed() ? com::Ref() : right;
}

// Not checked before the call: callers pass a Ref they have verified. An empty name marks a right
// that is not held, as blankRightForOtherNames and administratorStep rely on.
QString nomOf(const com::Ref& right)
{
    QString name;
    com::cast<CDroit>(right)->get_Nom(&name);
    return name;
}

qint32 levelOf(const com::Ref& right)
{
    // Starts at 0, so a call that writes nothing reads the same as a blank right's level.
    qint32 level = 0;
    com::cast<CDroit>(right)->get_Valeur(&level);
    return level;
}

// Reads the held names from the list object's dynamic "Noms" property. Rows expect them in name
// order, not in the order init added them: for ALICE on prod that is Accords, DROITSUTIL, Exports,
// while init added Accords, Exports, DROITSUTIL.
QStringList heldNames(CDroits* droits)
{
    com::Ref list;
    droits->get_Liste(&list);
    return list->property("Noms").toStringList();
}

} // namespace

class TestRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rightsPerUserAndDatabase_data();
    void rightsPerUserAndDatabase();
    void heldRightIsTheVeryObject();
    void blankRightForOtherNames();
    void ajouterKeepsTheVeryRight();
    void administratorStep();
    void changesStayInMemory();
    void refusedCalls();
    void storeGoneBeforeUtilisateur();

private:
    // Rights of user on base, given Base and Utilisateur as the launcher does.
    com::Ref rightsFor(const QString& user, const QString& base);

    // A new store for each test function (init), so a change one test makes never reaches the
    // next.
    std::unique_ptr<TestStore> m_store;
    // The last sign-in; its database Ref is what rightsFor hands to Base, so cleanup must empty it
    // before counting live objects.
    SignIn m_session;
};

void TestRights::initTestCase()
{
    // Done once: makeRights creates the rights class from the components found in this folder.
    testsupport::useComponentFolders({QStringLiteral(LAUNCHER_PLUGIN_DIR)});
}

void TestRights::init()
{
    m_store = std::make_unique<TestStore>();
    const QString prod = QStringLiteral("ESPPADOM_PROD");
    const QString training = QStringLiteral("ESPPADOM_FORMATION");
    m_store->addUser(QStringLiteral("ALICE"), Password);
    // Levels -1, 0 and 7 cover negative, zero and positive values. ALICE holds Exports on both
    // bases at different levels (0 and 3), so a mix-up of bases shows.
    m_store->addRight(QStringLiteral("ALICE"), prod, QStringLiteral("Accords"), -1);
    m_store->addRight(QStringLiteral("ALICE"), prod, QStringLiteral("Exports"), 0);
    m_store->addRight(QStringLiteral("ALICE"), prod, QStringLiteral("DROITSUTIL"), 7);
    m_store->addRight(QStringLiteral("ALICE"), training, QStringLiteral("Exports"), 3);
    m_store->addUser(QStringLiteral("BOB"), Password);
    m_store->addRight(QStringLiteral("BOB"), prod, QStringLiteral("Accords"), 1);
    // Another user, whose name only a blank sets apart.
    m_store->addUser(QStringLiteral("BOB "), Password);
    m_store->addRight(QStringLiteral("BOB "), prod, QStringLiteral("Exports"), 2);
}

void TestRights::cleanup()
{
    // Order matters: session, then store, then deferred deletes. Only when all are gone can the
    // registry count zero live objects, so any Ref a test leaks fails here.
    m_session = {};
    m_store.reset();
    testsupport::flushDeferredDeletes();
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
}

// Follows the launcher's order: sign in, create the object, give it the database with Base, then
// the user with Utilisateur. Any failed step returns the empty Ref. A failed sign-in only warns;
// it then shows as Base refusing the session's empty database, as in refusedCalls. The user name
// goes by pointer, so a copy is passed.
com::Ref TestRights::rightsFor(const QString& user, const QString& base)
{
    m_session = signIn(user, Password, base);
    if (m_session.openNumber != 0)
        qWarning("sign-in: %s", qPrintable(m_session.openText));
    com::Ref rights = makeRights();
    auto* droits = com::cast<CDroits>(rights);
    if (!droits || droits->Base(m_session.database).failed())
        return {};
    QString name = user;
    if (droits->Utilisateur(&name).failed())
        return {};
    return rights;
}

namespace {

// A user's rights on a base, and one of them asked by name.
struct HeldRight
{
    QString user, base;
    QStringList held;
    QString right;
    // Expected level of the right asked by name; the name may be asked in another case than the
    // one held.
    int level;
};

} // namespace

void TestRights::rightsPerUserAndDatabase_data()
{
    QTest::addColumn<HeldRight>("asked");
    const QString prod = QStringLiteral("ESPPADOM_PROD");
    const QStringList alice{"Accords", "DROITSUTIL", "Exports"};
    QTest::newRow("negative level") << HeldRight{"ALICE", prod, alice, "Accords", -1};
    QTest::newRow("zero level") << HeldRight{"ALICE", prod, alice, "Exports", 0};
    // The lookup ignores case: droitsutil finds DROITSUTIL. The test compares upper-cased names,
    // so the case of the returned name is left open.
    QTest::newRow("name asked in another case") << HeldRight{"ALICE", prod, alice, "droitsutil", 7};
    QTest::newRow("same user, other base")
        << HeldRight{"ALICE", "ESPPADOM_FORMATION", QStringList{"Exports"}, "Exports", 3};
    QTest::newRow("other user, same base")
        << HeldRight{"BOB", prod, QStringList{"Accords"}, "Accords", 1};
    // "BOB " with a trailing blank sees only his own Exports right, not BOB's Accords, so user
    // names are matched untrimmed.
    QTest::newRow("a name with a blank is another user")
        << HeldRight{"BOB ", prod, QStringList{"Exports"}, "Exports", 2};
}

void TestRights::rightsPerUserAndDatabase()
{
    QFETCH(HeldRight, asked);
    const com::Ref rights = rightsFor(asked.user, asked.base);
    auto* droits = com::cast<CDroits>(rights);
    QVERIFY(droits);
    QCOMPARE(heldNames(droits), asked.held);
    const com::Ref found = rightOf(droits, asked.right);
    QVERIFY(com::cast<CDroit>(found));
    QCOMPARE(nomOf(found).toUpper(), asked.right.toUpper());
    QCOMPARE(levelOf(found), asked.level);
}

// Two lookups of a held name give the same object, and a level written through the first is read
// by a later lookup: Droit hands out the held right itself.
void TestRights::heldRightIsTheVeryObject()
{
    const com::Ref rights = rightsFor(QStringLiteral("ALICE"), QStringLiteral("ESPPADOM_PROD"));
    auto* droits = com::cast<CDroits>(rights);
    QVERIFY(droits);
    const com::Ref first = rightOf(droits, QStringLiteral("Exports"));
    QCOMPARE(rightOf(droits, QStringLiteral("Exports")).data(), first.data());
    com::cast<CDroit>(first)->put_Valeur(2);
    QCOMPARE(levelOf(rightOf(droits, QStringLiteral("Exports"))), 2);
}

// Unheld names still yield a right object, with an empty name and level 0. Accord is one letter
// short of the held Accords, so a prefix does not match. The final list shows that none of these
// blanks was added.
void TestRights::blankRightForOtherNames()
{
    const com::Ref rights = rightsFor(QStringLiteral("BOB"), QStringLiteral("ESPPADOM_PROD"));
    auto* droits = com::cast<CDroits>(rights);
    QVERIFY(droits);
    for (const QString& name : {QStringLiteral("Quitter"), QString(), QStringLiteral("Accord")}) {
        const com::Ref blank = rightOf(droits, name);
        QVERIFY2(com::cast<CDroit>(blank), qPrintable(name));
        QCOMPARE(nomOf(blank), QString());
        QCOMPARE(levelOf(blank), 0);
        // A level written on a blank right stays outside the rights held.
        com::cast<CDroit>(blank)->put_Valeur(2);
        QCOMPARE(levelOf(rightOf(droits, name)), 0);
    }
    QCOMPARE(heldNames(droits), QStringList{"Accords"});
}

// A blank right that is given a name and passed to the list's Ajouter becomes the held right
// itself. Ajouter leaves the caller's Ref on the same object, later lookups find it, and a level
// written through it shows.
void TestRights::ajouterKeepsTheVeryRight()
{
    const com::Ref rights = rightsFor(QStringLiteral("BOB"), QStringLiteral("ESPPADOM_PROD"));
    auto* droits = com::cast<CDroits>(rights);
    QVERIFY(droits);
    com::Ref blank = rightOf(droits, QStringLiteral("DROITS"));
    // Kept to check that Ajouter does not swap the object behind blank.
    QObject* const made = blank.data();
    com::cast<CDroit>(blank)->put_Nom(QStringLiteral("DROITS"));
    com::Ref list;
    QVERIFY(!droits->get_Liste(&list).failed());
    QVERIFY(!com::cast<CListeDroits>(list)->Ajouter(&blank).failed());
    QCOMPARE(blank.data(), made);
    QCOMPARE(rightOf(droits, QStringLiteral("DROITS")).data(), made);
    com::cast<CDroit>(blank)->put_Valeur(2);
    QCOMPARE(levelOf(rightOf(droits, QStringLiteral("DROITS"))), 2);
    // Adding it again keeps one right of that name.
    QVERIFY(!com::cast<CListeDroits>(list)->Ajouter(&blank).failed());
    QCOMPARE(heldNames(droits), QStringList({"Accords", "DROITS"}));
}

void TestRights::administratorStep()
{
    // What the main window does for the administrator account: DROITSUTIL is held already
    // (at 7), the two others are missing.
    const com::Ref rights = rightsFor(QStringLiteral("ALICE"), QStringLiteral("ESPPADOM_PROD"));
    auto* droits = com::cast<CDroits>(rights);
    QVERIFY(droits);
    const QStringList three{"DROITS", "DROITSGROUPE", "DROITSUTIL"};
    for (const QString& name : three) {
        com::Ref right = rightOf(droits, name);
        // An empty name marks a right not held. It is named and added before its level is set; the
        // held DROITSUTIL only has its level changed.
        if (nomOf(right).isEmpty()) {
            com::cast<CDroit>(right)->put_Nom(name);
            com::Ref list;
            droits->get_Liste(&list);
            QVERIFY(!com::cast<CListeDroits>(list)->Ajouter(&right).failed());
        }
        com::cast<CDroit>(right)->put_Valeur(2);
    }
    for (const QString& name : three)
        QCOMPARE(levelOf(rightOf(droits, name)), 2);
    QCOMPARE(heldNames(droits).count(u"DROITSUTIL"), 1);
    // ALICE's three rights on prod plus DROITS and DROITSGROUPE make 5. DROITSUTIL counted once
    // shows that the held right was not added a second time.
    QCOMPARE(heldNames(droits).size(), 5);
}

// The Refs of the inner block are released at its end. A new sign-in and a new object then read
// Accords at 1 again, so put_Valeur does not write to the store.
void TestRights::changesStayInMemory()
{
    {
        const com::Ref rights = rightsFor(QStringLiteral("BOB"), QStringLiteral("ESPPADOM_PROD"));
        com::cast<CDroit>(rightOf(com::cast<CDroits>(rights), QStringLiteral("Accords")))
            ->put_Valeur(0);
    }
    const com::Ref again = rightsFor(QStringLiteral("BOB"), QStringLiteral("ESPPADOM_PROD"));
    QCOMPARE(levelOf(rightOf(com::cast<CDroits>(again), QStringLiteral("Accords"))), 1);
}

void TestRights::refusedCalls()
{
    // An object that is never given Base: every call below must be refused.
    const com::Ref rights = makeRights();
    auto* droits = com::cast<CDroits>(rights);
    QVERIFY(droits);
    QString name = QStringLiteral("Accords");
    com::Ref right;
    QCOMPARE(droits->Droit(&name, &right).number, RightsNotReady);
    // A refused Droit leaves the out Ref empty.
    QVERIFY(!right);
    QString user = QStringLiteral("BOB");
    QCOMPARE(droits->Utilisateur(&user).number, RightsNotReady);
    // Not a database of our server.
    QCOMPARE(droits->Base(rights).number, BadArgument);
    QCOMPARE(droits->Base(com::Ref()).number, BadArgument);
    com::Ref list;
    droits->get_Liste(&list);
    // The list itself is not a right, so Ajouter refuses it with BadArgument.
    com::Ref notARight = list;
    QCOMPARE(com::cast<CListeDroits>(list)->Ajouter(&notARight).number, BadArgument);
}

// Base succeeds while the store file exists. Removing the file before Utilisateur makes
// Utilisateur fail with StoreMissing, and its text must name the path.
void TestRights::storeGoneBeforeUtilisateur()
{
    m_session = signIn(QStringLiteral("BOB"), Password, QStringLiteral("ESPPADOM_PROD"));
    const com::Ref rights = makeRights();
    auto* droits = com::cast<CDroits>(rights);
    QVERIFY(!droits->Base(m_session.database).failed());
    QVERIFY(QFile::remove(m_store->path()));
    QString user = QStringLiteral("BOB");
    const com::Error error = droits->Utilisateur(&user);
    QCOMPARE(error.number, StoreMissing);
    QVERIFY(error.text.contains(m_store->path()));
}

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
