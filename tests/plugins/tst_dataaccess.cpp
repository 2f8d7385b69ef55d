// The data-access stand-in through its contract: sign-in, opening a database, bad stores and
// the disconnect, with the real plug-in on a store made from the demo's SQL text; and the tool
// that makes a store's password hashes.
#include "teststore.h"

#include "components/dataaccess.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

#include <sodium.h>

namespace {
// Failure numbers the tests expect as the plug-in's last error. Each row of signIn_data and
// badStore_data names one of them, and zero there means the call succeeded.
constexpr quint32 UnknownDatabase = 0x80040010u;
constexpr quint32 StoreMissing = 0x80040011u;
constexpr quint32 StoreUnreadable = 0x80040012u;
constexpr quint32 NoRights = 0x80040013u;
constexpr quint32 NotConnected = 0x80040014u;
// TESTEUR's password, added by init before every test. Several rows differ from it only in case
// ("s3cr3t-mot"), so those rows would pass if the password check ignored case.
const QString Password = QStringLiteral("s3cr3t-Mot");

// What this process writes on standard error while it lives.
class StandardError
{
public:
    // Standard error is flushed before the redirection, so text already buffered goes to the real
    // stream and not to the file. The descriptor is then saved with dup, and descriptor 2 is
    // pointed at the temporary file. From then on, writes from any code in the process, the
    // plug-in included, land in the file.
    StandardError()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardError() { restore(); }
    // The descriptor is given back first, so everything written is flushed into the file and
    // nothing more arrives. The file is then read from the start. A second call reads the same
    // content again, because restore then does nothing.
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    // m_saved below zero marks a stream that is already back. This lets both text() and the
    // destructor call this, with only the first call having an effect.
    void restore()
    {
        if (m_saved < 0)
            return;
        // A second flush before the swap, so bytes still in the stdio buffer reach the file rather
        // than the restored stream.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

// root writes into any file or folder: while this lives, this thread has not that power, so
// that a read-only mode holds for it too. Elsewhere it does nothing.
class WithoutWriteAnyFile
{
public:
    // Only an effective uid of 0 needs this, because other users are bound by file modes anyway.
    // The current sets are read into m_saved and copied. CAP_DAC_OVERRIDE and CAP_FOWNER are then
    // cleared from the effective set. Both numbers are below 32, so they live in word 0. capset
    // changes only the calling thread.
    WithoutWriteAnyFile()
    {
        if (geteuid() != 0)
            return;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
        std::copy(std::begin(m_saved), std::end(m_saved), std::begin(lowered));
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_FOWNER));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    // The saved sets are put back only when lowering succeeded, so a failed capset is never
    // followed by a second one.
    ~WithoutWriteAnyFile()
    {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
    }
    // True when the caller is not root (file modes already apply) or when the power was lowered.
    // False means a read-only file or folder would still be written, so the test cannot rely on
    // it.
    bool holds() const { return geteuid() != 0 || m_lowered; }

private:
    // A version 3 header with pid 0, which names the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3] = {};
    bool m_lowered = false;
};

// Another program with the store open, inside a transaction of its own until it goes.
class OtherProgram
{
public:
    // A second Qt SQLite connection, named Name, is opened on the same file. It runs begin, then
    // the statement, and steps to the first row so the read has really taken place inside the
    // transaction. m_ok is true only if the open, the begin, the statement and the first row all
    // succeed.
    OtherProgram(const QString& path, const QString& begin, const QString& statement)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        db.setDatabaseName(path);
        m_ok = db.open() && QSqlQuery(db).exec(begin);
        // The query is kept as a member so its statement stays active, and the transaction with
        // it, until the destructor.
        m_query = std::make_unique<QSqlQuery>(db);
        m_ok = m_ok && m_query->exec(statement) && m_query->next();
    }
    // The query is destroyed, and the scoped QSqlDatabase handle goes away, before removeDatabase.
    // Qt wants no handle or query left on a connection it removes. The ROLLBACK ends the
    // transaction and releases the lock on the store.
    ~OtherProgram()
    {
        m_query.reset();
        {
            QSqlDatabase db = QSqlDatabase::database(Name);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(Name);
    }
    bool ok() const { return m_ok; }

private:
    // The connection name is fixed, so only one OtherProgram can live at a time.
    static inline const QString Name = QStringLiteral("other-program");
    std::unique_ptr<QSqlQuery> m_query;
    bool m_ok = false;
};

} // namespace

class TestDataAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void signIn_data();
    void signIn();
    void demoAccountsSignIn_data();
    void demoAccountsSignIn();
    void badStore_data();
    void badStore();
    void relativeStoreSetting();
    void disconnectIsRecorded();
    void userNamesWithBlanks_data();
    void userNamesWithBlanks();
    void refusalsAreJournalled_data();
    void refusalsAreJournalled();
    void busyOrReadOnlyStore_data();
    void busyOrReadOnlyStore();
    void hashTool_data();
    void hashTool();

private:
    // A fresh store for each test function: made in init, dropped in cleanup.
    std::unique_ptr<TestStore> m_store;
};

void TestDataAccess::initTestCase()
{
    testsupport::useComponentFolders({QStringLiteral(LAUNCHER_PLUGIN_DIR)});
}

// Every test starts from a new store holding TESTEUR with the right Accords at level 2 on
// ESPPADOM_PROD. No right is given on any other base, which is what the "no right on that base"
// rows rely on.
void TestDataAccess::init()
{
    m_store = std::make_unique<TestStore>();
    m_store->addUser(QStringLiteral("TESTEUR"), Password);
    m_store->addRight(QStringLiteral("TESTEUR"), QStringLiteral("ESPPADOM_PROD"),
                      QStringLiteral("Accords"), 2);
}

// The store goes first and deferred deletions run. Only then must the registry report no live
// objects, so a client or database still referenced by a test fails here.
void TestDataAccess::cleanup()
{
    m_store.reset();
    testsupport::flushDeferredDeletes();
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
}

namespace {

// A sign-in, and what its two calls answer.
struct Attempt
{
    QString user;
    QString password;
    QString database;
    // Expected last error after the connect call; openNumber is the one after the open call. Title
    // is only checked when openNumber is zero.
    quint32 connectNumber;
    quint32 openNumber;
    QString title;
};

} // namespace

void TestDataAccess::signIn_data()
{
    QTest::addColumn<Attempt>("attempt");

    const quint32 wrong = DataAccess::WrongPassword;
    const quint32 unknown = UnknownDatabase;
    const QString prod = QStringLiteral("ESPPADOM_PROD");
    // A successful open yields the title " - Production", with the leading blank and dash kept as
    // they are.
    QTest::newRow("right password") << Attempt{"TESTEUR", Password, prod, 0, 0, " - Production"};
    // Names are matched without regard to case: the lower-case user signs in as TESTEUR. Blanks
    // around the base name are trimmed.
    QTest::newRow("user typed in lower case, spaces around the base")
        << Attempt{"testeur", Password, "  esppadom_prod ", 0, 0, " - Production"};
    QTest::newRow("wrong password") << Attempt{"TESTEUR", "s3cr3t-mot", prod, wrong, wrong, ""};
    QTest::newRow("empty password") << Attempt{"TESTEUR", "", prod, wrong, wrong, ""};
    QTest::newRow("unknown user") << Attempt{"PERSONNE", Password, prod, wrong, wrong, ""};
    // Text glued into the query would pick TESTEUR's row, or some base, and these would pass.
    QTest::newRow("quote in the user name")
        << Attempt{"X' OR NOM='TESTEUR", Password, prod, wrong, wrong, ""};
    // The connect succeeds, and the quoted text must then match no base, so the open answers
    // UnknownDatabase instead of opening one.
    QTest::newRow("quote in the base name")
        << Attempt{"TESTEUR", Password, "X' OR '1'='1", 0, unknown, ""};
    // The wrong password stays the last error even where the base is unknown as well.
    QTest::newRow("wrong password, unknown base")
        << Attempt{"TESTEUR", "faux", "NULLE_PART", wrong, wrong, ""};
    QTest::newRow("unknown base") << Attempt{"TESTEUR", Password, "NULLE_PART", 0, unknown, ""};
    // ESPPADOM_FORMATION exists, so the answer is NoRights rather than UnknownDatabase.
    QTest::newRow("no right on that base")
        << Attempt{"TESTEUR", Password, "ESPPADOM_FORMATION", 0, NoRights, ""};
}

// ::signIn runs the connect and then the open. Both numbers are checked, and neither message may
// echo the password. A failed open must leave no database object and a non-empty message. A
// success is checked through the title and the client's Utilisateur property, which holds the
// stored upper-case name whatever case was typed.
void TestDataAccess::signIn()
{
    QFETCH(Attempt, attempt);

    const SignIn result = ::signIn(attempt.user, attempt.password, attempt.database);
    QCOMPARE(result.connectNumber, attempt.connectNumber);
    QCOMPARE(result.openNumber, attempt.openNumber);
    // The empty-password row is skipped here, because every string contains the empty string.
    if (!attempt.password.isEmpty()) {
        QVERIFY(!result.connectText.contains(attempt.password));
        QVERIFY(!result.openText.contains(attempt.password));
    }
    if (attempt.openNumber != 0) {
        QVERIFY(!result.database);
        QVERIFY(!result.openText.isEmpty());
        return;
    }
    auto* base = com::cast<CDatabase>(result.database);
    QVERIFY(base);
    QString read;
    QVERIFY(!base->get_Title(&read).failed());
    QCOMPARE(read, attempt.title);
    QCOMPARE(result.client->property("Utilisateur").toString(), QStringLiteral("TESTEUR"));
}

void TestDataAccess::demoAccountsSignIn_data()
{
    // The demo accounts and their passwords, as the README gives them.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("database");
    QTest::newRow("administrator") << "SUPERVISEURGEN"
                                   << "Superviseur-2024"
                                   << "ESPPADOM_PROD";
    QTest::newRow("DUPONT") << "DUPONT"
                            << "Dupont-2024"
                            << "ESPPADOM_PROD";
    QTest::newRow("MARTIN") << "MARTIN"
                            << "Martin-2024"
                            << "ESPPADOM_FORMATION";
    QTest::newRow("LEROY") << "LEROY"
                           << "Leroy-2024"
                           << "ESPPADOM_RECETTE";
}

// Each demo account opens its own base. The demo store's SQL text must not contain that password's
// UTF-8 bytes.
void TestDataAccess::demoAccountsSignIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, database);
    const SignIn result = ::signIn(user, password, database);
    QCOMPARE(result.connectNumber, 0u);
    QCOMPARE(result.openNumber, 0u);
    QVERIFY(com::cast<CDatabase>(result.database));
    // The store keeps hashes, not the passwords.
    QFile sql(QStringLiteral(LAUNCHER_SOURCE_DIR "/demo/store.sql"));
    QVERIFY(sql.open(QIODevice::ReadOnly));
    QVERIFY(!sql.readAll().contains(password.toUtf8()));
}

void TestDataAccess::badStore_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<quint32>("number");
    QTest::newRow("missing") << "missing" << StoreMissing;
    QTest::newRow("a folder") << "folder" << StoreMissing;
    // Missing paths and folders both give StoreMissing. A file that exists but is not a usable
    // store, whether text or empty, gives StoreUnreadable.
    QTest::newRow("not a database") << "text" << StoreUnreadable;
    QTest::newRow("a database without the tables") << "empty" << StoreUnreadable;
}

void TestDataAccess::badStore()
{
    QFETCH(QString, kind);
    QFETCH(quint32, number);
    // The bad path sits inside the store's temporary folder, so it is removed along with it.
    const QString path = m_store->folder() + QStringLiteral("/bad-") + kind;
    if (kind == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ceci n'est pas une base\n");
    } else if (kind == u"empty") {
        // The copy is truncated to zero bytes, giving a file that exists but holds no tables.
        QFile::copy(m_store->path(), path);
        QFile file(path);
        QVERIFY(file.resize(0));
    }
    // The settings now name the bad path instead of the real store.
    m_store->pointAt(path);

    const SignIn result =
        ::signIn(QStringLiteral("TESTEUR"), Password, QStringLiteral("ESPPADOM_PROD"));
    QCOMPARE(result.connectNumber, number);
    // OpenDatabase repeats why the sign-in failed, so the message is the same whichever call
    // is looked at last.
    QCOMPARE(result.openNumber, number);
    // The message must name the path it failed on, so the administrator can find the setting at
    // fault.
    QVERIFY2(result.openText.contains(path), qPrintable(result.openText));
    QVERIFY(!result.database);
    // SQLite must not have made a store where there was none, nor of an empty file.
    if (kind == u"missing")
        QVERIFY(!QFile::exists(path));
    if (kind == u"empty")
        QCOMPARE(QFileInfo(path).size(), 0);
}

// The setting holds only the file name "copie.sqlite". The sign-in succeeds only if the plug-in
// resolves that name against the settings file's folder, which is why the copy is placed there and
// the key is written straight into that ini file.
void TestDataAccess::relativeStoreSetting()
{
    // Relative to the settings file's folder: <config>/esppadom/launcher.ini.
    testsupport::SettingsFile settings({});
    const QString folder = QFileInfo(settings.path()).absolutePath();
    QVERIFY(QFile::copy(m_store->path(), folder + QStringLiteral("/copie.sqlite")));
    QSettings(settings.path(), QSettings::IniFormat)
        .setValue(QStringLiteral("Quelbor/Magasin"), QStringLiteral("copie.sqlite"));
    const SignIn result =
        ::signIn(QStringLiteral("TESTEUR"), Password, QStringLiteral("ESPPADOM_PROD"));
    QCOMPARE(result.openNumber, 0u);
}

// After a good sign-in, the database reference is dropped before ClientDisconnect. The journal
// must then hold connexion, ouverture and deconnexion in that order, and the client's Utilisateur
// must be emptied.
void TestDataAccess::disconnectIsRecorded()
{
    SignIn result = ::signIn(QStringLiteral("TESTEUR"), Password, QStringLiteral("ESPPADOM_PROD"));
    QCOMPARE(result.openNumber, 0u);
    result.database.reset();
    QVERIFY(!com::call(result.client.data(), DataAccess::ClientDisconnect).failed());
    QCOMPARE(m_store->journal(QStringLiteral("TESTEUR")),
             QStringList({"connexion", "ouverture", "deconnexion"}));
    QCOMPARE(result.client->property("Utilisateur").toString(), QString());

    // The connection is over: nothing opens until the next sign-in.
    QVariantList openArgs{QStringLiteral("VESTRAMIK"), QStringLiteral("ESPPADOM_PROD")};
    // The same client refuses OpenDatabase with NotConnected, so a disconnect cannot be followed
    // by opening a base on the old session.
    QCOMPARE(com::call(result.client.data(), DataAccess::OpenDatabase, openArgs).number,
             NotConnected);
}

void TestDataAccess::userNamesWithBlanks_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("signedInAs"); // empty: refused as a wrong password
    const QString other = QStringLiteral("autre-Mot-2");
    // Blanks around the typed name are kept, not trimmed, so "TESTEUR " names no user and is
    // refused as a wrong password. Case, by contrast, is folded.
    QTest::newRow("trailing blank, as a paste leaves") << "TESTEUR " << Password << "";
    QTest::newRow("leading blank") << " TESTEUR" << Password << "";
    QTest::newRow("tab after") << "TESTEUR\t" << Password << "";
    QTest::newRow("lower case") << "testeur" << Password << "TESTEUR";
    // The store holds "DUPONT " as a user of its own.
    QTest::newRow("a stored name with a blank") << "dupont " << other << "DUPONT ";
    // "DUPONT" reaches the demo store's own DUPONT row, whose password is not other, so the
    // trailing blank is part of the stored user's identity.
    QTest::newRow("the stored name's password, without the blank") << "DUPONT" << other << "";
}

void TestDataAccess::userNamesWithBlanks()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, signedInAs);
    // Added for each row, with Exports at level 1, so that "DUPONT " can open ESPPADOM_PROD when
    // the password matches.
    m_store->addUser(QStringLiteral("DUPONT "), QStringLiteral("autre-Mot-2"));
    m_store->addRight(QStringLiteral("DUPONT "), QStringLiteral("ESPPADOM_PROD"),
                      QStringLiteral("Exports"), 1);

    const SignIn result = ::signIn(user, password, QStringLiteral("ESPPADOM_PROD"));
    if (signedInAs.isEmpty()) {
        QCOMPARE(result.connectNumber, DataAccess::WrongPassword);
        QCOMPARE(result.openNumber, DataAccess::WrongPassword);
        QVERIFY(!result.database);
        return;
    }
    QCOMPARE(result.connectNumber, 0u);
    QCOMPARE(result.openNumber, 0u);
    QCOMPARE(result.client->property("Utilisateur").toString(), signedInAs);
}

namespace {

// A refused sign-in, and the journal's rows for its user.
struct Refusal
{
    QString user, password;
    QString database; // empty: no OpenDatabase, the client disconnects
    // The user name as the journal should store it, upper-cased but with its blanks kept. rows are
    // the expected rows for that name, in order.
    QString journalledAs;
    QStringList rows;
};

} // namespace

void TestDataAccess::refusalsAreJournalled_data()
{
    QTest::addColumn<Refusal>("refusal");
    const QString prod = QStringLiteral("ESPPADOM_PROD");
    // A refusal at connect gives a single row naming the base asked for. A refusal at open comes
    // after a "connexion|" row whose database part is empty. A known base is journalled by its
    // stored name, "esppadom_formation" becoming ESPPADOM_FORMATION. An unknown one keeps its
    // typed case, trimmed.
    QTest::newRow("wrong password") << Refusal{"testeur", "s3cr3t-mot", prod, "TESTEUR",
                                               QStringList{"refus mot de passe|ESPPADOM_PROD"}};
    QTest::newRow("unknown user") << Refusal{
        "Personne", Password, prod, "PERSONNE",
        QStringList{"refus utilisateur inconnu|ESPPADOM_PROD"}};
    QTest::newRow("a name with blanks around it")
        << Refusal{" testeur ", Password, prod, " TESTEUR ",
                   QStringList{"refus utilisateur inconnu|ESPPADOM_PROD"}};
    QTest::newRow("no rights on that base")
        << Refusal{"TESTEUR", Password, "esppadom_formation", "TESTEUR",
                   QStringList{"connexion|", "refus sans droits|ESPPADOM_FORMATION"}};
    QTest::newRow("unknown base") << Refusal{
        "TESTEUR", Password, " NULLE_PART ", "TESTEUR",
        QStringList{"connexion|", "refus base inconnue|NULLE_PART"}};
    QTest::newRow("wrong password, no database asked")
        << Refusal{"TESTEUR", "faux", "", "TESTEUR", QStringList{"refus mot de passe|"}};
    // A damaged list's line or a paste: each attempt must not store megabytes.
    const QString huge(1024 * 1024, u'x');
    // huge holds 1,048,576 x's. The journal keeps 99 characters plus one ellipsis character, 100
    // in all. The user name comes back upper-cased as 99 X's. The unknown base keeps its typed
    // case, which is why the expected base row uses cut.toLower().
    const QString cut = QString(99, u'X') + QChar(0x2026);
    QTest::newRow("a user name of 1 MB, kept cut") << Refusal{
        huge, Password, prod, cut, QStringList{"refus utilisateur inconnu|ESPPADOM_PROD"}};
    QTest::newRow("a base name of 1 MB, kept cut")
        << Refusal{"TESTEUR", Password, huge, "TESTEUR",
                   QStringList{"connexion|", "refus base inconnue|" + cut.toLower()}};
}

void TestDataAccess::refusalsAreJournalled()
{
    QFETCH(Refusal, refusal);

    // With no database, a client is made directly and only ClientConnect then ClientDisconnect
    // run. That journals a refusal with an empty database part, with no OpenDatabase call at all.
    if (refusal.database.isEmpty()) {
        com::Error error;
        const com::Ref client = com::Registry::instance().createByProgId(
            QString::fromLatin1(DataAccess::ClientProgId), &error);
        QVERIFY(client);
        QVariantList connectArgs{refusal.user, refusal.password, QString()};
        QCOMPARE(com::call(client.data(), DataAccess::ClientConnect, connectArgs).number,
                 DataAccess::WrongPassword);
        QVERIFY(!com::call(client.data(), DataAccess::ClientDisconnect).failed());
    } else {
        const SignIn result = ::signIn(refusal.user, refusal.password, refusal.database);
        QVERIFY(result.openNumber != 0);
        // The message quotes a name cut as well.
        QVERIFY2(result.openText.size() < 200, qPrintable(result.openText.left(200)));
    }
    QCOMPARE(m_store->journalRows(refusal.journalledAs), refusal.rows);
    // The whole journal text must not hold the tried password, in any case. This covers passwords
    // that are near misses of the real one, such as "s3cr3t-mot".
    const QString journal = m_store->journalText();
    QVERIFY2(!journal.contains(refusal.password, Qt::CaseInsensitive), qPrintable(journal));
}

void TestDataAccess::busyOrReadOnlyStore_data()
{
    QTest::addColumn<QString>("kind");
    // Whether the journal rows are expected in the store afterwards. A reader inside its own
    // transaction still lets them be written. An exclusive lock, a read-only file or a read-only
    // folder do not.
    QTest::addColumn<bool>("written");
    QTest::newRow("held by a reader") << "reader" << true;
    QTest::newRow("locked exclusively") << "exclusive" << false;
    QTest::newRow("read-only file") << "read-only file" << false;
    QTest::newRow("read-only folder") << "read-only folder" << false;
}

void TestDataAccess::busyOrReadOnlyStore()
{
    QFETCH(QString, kind);
    QFETCH(bool, written);

    // The original modes are kept so both the file and the folder can be put back exactly.
    const QFile::Permissions fileMode = QFile::permissions(m_store->path());
    const QFile::Permissions folderMode = QFile::permissions(m_store->folder());
    // Read for everyone plus execute for the owner, so the folder stays searchable and the store
    // readable while nothing can be written.
    const QFile::Permissions readOnly =
        QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::ExeOwner;
    std::unique_ptr<OtherProgram> other;
    std::unique_ptr<WithoutWriteAnyFile> asUser;
    if (kind == u"reader") {
        other = std::make_unique<OtherProgram>(m_store->path(), QStringLiteral("BEGIN"),
                                               QStringLiteral("SELECT count(*) FROM journal"));
    } else if (kind == u"exclusive") {
        other = std::make_unique<OtherProgram>(m_store->path(), QStringLiteral("BEGIN EXCLUSIVE"),
                                               QStringLiteral("SELECT count(*) FROM journal"));
    } else {
        // For the read-only cases as root, the write-any-file power must be lowered, or the modes
        // would not bind. When that cannot be done, the case is skipped rather than reported as a
        // failure.
        asUser = std::make_unique<WithoutWriteAnyFile>();
        if (!asUser->holds())
            QSKIP("root's power to write any file cannot be set aside here");
        QVERIFY(QFile::setPermissions(
            kind == u"read-only file" ? m_store->path() : m_store->folder(), readOnly));
    }
    // Given back on every way out, so that the store can be removed.
    auto permissionsBack = qScopeGuard([&] {
        QFile::setPermissions(m_store->path(), fileMode);
        QFile::setPermissions(m_store->folder(), folderMode);
    });
    // The other program must already hold its transaction when the sign-in starts, or the case
    // tests nothing.
    QVERIFY(!other || other->ok());

    QString said;
    {
        // Standard error is captured only around the sign-in and the disconnect. It is read before
        // the redirection ends, when this scope closes.
        StandardError standardError;
        SignIn result =
            ::signIn(QStringLiteral("TESTEUR"), Password, QStringLiteral("ESPPADOM_PROD"));
        // The sign-in goes on whatever became of its rows.
        QVERIFY2(result.connectNumber == 0, qPrintable(result.connectText));
        QCOMPARE(result.openNumber, 0u);
        QVERIFY(com::cast<CDatabase>(result.database));
        result.database.reset();
        QVERIFY(!com::call(result.client.data(), DataAccess::ClientDisconnect).failed());
        said = standardError.text();
    }
    // The lock is released and the modes come back before the journal is read, since reading needs
    // both. The guard is dismissed and its work done here, because it would otherwise run only at
    // scope end, after the reads. Root's powers return last.
    other.reset();
    permissionsBack.dismiss();
    QFile::setPermissions(m_store->path(), fileMode);
    QFile::setPermissions(m_store->folder(), folderMode);
    asUser.reset();

    const QStringList events{"connexion", "ouverture", "deconnexion"};
    // When rows could be written, all three events are in the journal and nothing was said on
    // standard error.
    if (written) {
        QCOMPARE(m_store->journal(QStringLiteral("TESTEUR")), events);
        QCOMPARE(said, QString());
        return;
    }
    // Otherwise the journal is empty, and standard error holds one line per lost event, in the
    // same order. Each line carries the marker text, the user and the event. The ouverture line
    // (index 1) also names the base, and no line may contain the password.
    QCOMPARE(m_store->journal(QStringLiteral("TESTEUR")), QStringList());
    // Each row lost is told, with what it held.
    const QStringList lines = said.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), events.size());
    for (int i = 0; i < events.size(); ++i) {
        QVERIFY2(lines.at(i).contains(QStringLiteral("ligne du journal non écrite")),
                 qPrintable(said));
        QVERIFY2(lines.at(i).contains(QStringLiteral("utilisateur TESTEUR")), qPrintable(said));
        QVERIFY2(lines.at(i).contains(QStringLiteral("événement %1)").arg(events.at(i))),
                 qPrintable(said));
    }
    QVERIFY2(lines.at(1).contains(QStringLiteral("base ESPPADOM_PROD")), qPrintable(said));
    QVERIFY(!said.contains(Password));
}

void TestDataAccess::hashTool_data()
{
    // Rows: only the first line is taken, without its LF or CR LF ending, so "suite" is ignored. A
    // last line with no ending still counts. An empty line, or no input at all, is refused. The
    // first row uses non-ASCII UTF-8 bytes.
    QTest::addColumn<QByteArray>("input");    // the tool's standard input, not a terminal
    QTest::addColumn<QByteArray>("password"); // what the hash must match; empty: refused
    QTest::newRow("line feed") << QByteArray("Mot-\xc3\xa9t\xc3\xa9 2\n")
                               << QByteArray("Mot-\xc3\xa9t\xc3\xa9 2");
    QTest::newRow("CR LF") << QByteArray("Mot-2\r\nsuite\r\n") << QByteArray("Mot-2");
    QTest::newRow("no line end") << QByteArray("Mot-2") << QByteArray("Mot-2");
    QTest::newRow("empty line") << QByteArray("\r\n") << QByteArray();
    QTest::newRow("nothing") << QByteArray() << QByteArray();
}

// The tool is started and fed its input. Closing the write channel gives it end of input. The wait
// is long because hashing is deliberately slow. A refusal must exit with code 2 and print nothing.
// Otherwise the trimmed output must be an argon2id string, and libsodium's
// crypto_pwhash_str_verify returns 0 only if it matches the expected password bytes.
void TestDataAccess::hashTool()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, password);
    QProcess tool;
    tool.start(QStringLiteral(HASH_TOOL));
    QVERIFY(tool.waitForStarted());
    tool.write(input);
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    const QByteArray hash = tool.readAllStandardOutput().trimmed();
    if (password.isEmpty()) {
        QCOMPARE(tool.exitCode(), 2);
        QVERIFY(hash.isEmpty());
        return;
    }
    QCOMPARE(tool.exitCode(), 0);
    QVERIFY2(hash.startsWith("$argon2id$"), hash.constData());
    QCOMPARE(
        crypto_pwhash_str_verify(hash.constData(), password.constData(), size_t(password.size())),
        0);
}

// QTEST_MAIN supplies main(). The moc include is needed because Q_OBJECT classes are declared in
// this .cpp file.
QTEST_MAIN(TestDataAccess)
#include "tst_dataaccess.moc"
