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
#include <QTest>

#include <sodium.h>

namespace {
constexpr quint32 UnknownDatabase = 0x80040010u;
constexpr quint32 StoreMissing = 0x80040011u;
constexpr quint32 StoreUnreadable = 0x80040012u;
constexpr quint32 NoRights = 0x80040013u;
constexpr quint32 NotConnected = 0x80040014u;
const QString Password = QStringLiteral("s3cr3t-Mot");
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
    void hashTool_data();
    void hashTool();

private:
    std::unique_ptr<TestStore> m_store;
};

void TestDataAccess::initTestCase()
{
    testsupport::useComponentFolders({QStringLiteral(LAUNCHER_PLUGIN_DIR)});
}

void TestDataAccess::init()
{
    m_store = std::make_unique<TestStore>();
    m_store->addUser(QStringLiteral("TESTEUR"), Password);
    m_store->addRight(QStringLiteral("TESTEUR"), QStringLiteral("ESPPADOM_PROD"),
                      QStringLiteral("Accords"), 2);
}

void TestDataAccess::cleanup()
{
    m_store.reset();
    testsupport::flushDeferredDeletes();
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
}

void TestDataAccess::signIn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("database");
    QTest::addColumn<quint32>("connectNumber");
    QTest::addColumn<quint32>("openNumber");
    QTest::addColumn<QString>("title");

    const quint32 wrong = DataAccess::WrongPassword;
    const QString prod = QStringLiteral("ESPPADOM_PROD");
    QTest::newRow("right password") << "TESTEUR" << Password << prod << 0u << 0u << " - Production";
    QTest::newRow("user typed in lower case, spaces around the base")
        << "testeur" << Password << "  esppadom_prod " << 0u << 0u << " - Production";
    QTest::newRow("wrong password") << "TESTEUR"
                                    << "s3cr3t-mot" << prod << wrong << wrong << "";
    QTest::newRow("empty password") << "TESTEUR"
                                    << "" << prod << wrong << wrong << "";
    QTest::newRow("unknown user") << "PERSONNE" << Password << prod << wrong << wrong << "";
    // Text glued into the query would pick TESTEUR's row, or some base, and these would pass.
    QTest::newRow("quote in the user name")
        << "X' OR NOM='TESTEUR" << Password << prod << wrong << wrong << "";
    QTest::newRow("quote in the base name")
        << "TESTEUR" << Password << "X' OR '1'='1" << 0u << UnknownDatabase << "";
    // The wrong password stays the last error even where the base is unknown as well.
    QTest::newRow("wrong password, unknown base") << "TESTEUR"
                                                  << "faux"
                                                  << "NULLE_PART" << wrong << wrong << "";
    QTest::newRow("unknown base") << "TESTEUR" << Password << "NULLE_PART" << 0u << UnknownDatabase
                                  << "";
    QTest::newRow("no right on that base")
        << "TESTEUR" << Password << "ESPPADOM_FORMATION" << 0u << NoRights << "";
}

void TestDataAccess::signIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, database);
    QFETCH(quint32, connectNumber);
    QFETCH(quint32, openNumber);
    QFETCH(QString, title);

    const SignIn result = ::signIn(user, password, database);
    QCOMPARE(result.connectNumber, connectNumber);
    QCOMPARE(result.openNumber, openNumber);
    if (!password.isEmpty()) {
        QVERIFY(!result.connectText.contains(password));
        QVERIFY(!result.openText.contains(password));
    }
    if (openNumber != 0) {
        QVERIFY(!result.database);
        QVERIFY(!result.openText.isEmpty());
        return;
    }
    auto* base = comCast<CDatabase>(result.database);
    QVERIFY(base);
    QString read;
    QVERIFY(!base->get_Title(&read).failed());
    QCOMPARE(read, title);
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

void TestDataAccess::demoAccountsSignIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, database);
    const SignIn result = ::signIn(user, password, database);
    QCOMPARE(result.connectNumber, 0u);
    QCOMPARE(result.openNumber, 0u);
    QVERIFY(comCast<CDatabase>(result.database));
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
    QTest::newRow("not a database") << "text" << StoreUnreadable;
    QTest::newRow("a database without the tables") << "empty" << StoreUnreadable;
}

void TestDataAccess::badStore()
{
    QFETCH(QString, kind);
    QFETCH(quint32, number);
    const QString path = m_store->folder() + QStringLiteral("/bad-") + kind;
    if (kind == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ceci n'est pas une base\n");
    } else if (kind == u"empty") {
        QFile::copy(m_store->path(), path);
        QFile file(path);
        QVERIFY(file.resize(0));
    }
    m_store->pointAt(path);

    const SignIn result =
        ::signIn(QStringLiteral("TESTEUR"), Password, QStringLiteral("ESPPADOM_PROD"));
    QCOMPARE(result.connectNumber, number);
    // OpenDatabase repeats why the sign-in failed, so the message is the same whichever call
    // is looked at last.
    QCOMPARE(result.openNumber, number);
    QVERIFY2(result.openText.contains(path), qPrintable(result.openText));
    QVERIFY(!result.database);
    // SQLite must not have made a store where there was none.
    if (kind == u"missing")
        QVERIFY(!QFile::exists(path));
}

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
    QCOMPARE(com::call(result.client.data(), DataAccess::OpenDatabase, openArgs).number,
             NotConnected);
}

void TestDataAccess::hashTool_data()
{
    QTest::addColumn<QByteArray>("input");    // the tool's standard input, not a terminal
    QTest::addColumn<QByteArray>("password"); // what the hash must match; empty: refused
    QTest::newRow("line feed") << QByteArray("Mot-\xc3\xa9t\xc3\xa9 2\n")
                               << QByteArray("Mot-\xc3\xa9t\xc3\xa9 2");
    QTest::newRow("CR LF") << QByteArray("Mot-2\r\nsuite\r\n") << QByteArray("Mot-2");
    QTest::newRow("no line end") << QByteArray("Mot-2") << QByteArray("Mot-2");
    QTest::newRow("empty line") << QByteArray("\r\n") << QByteArray();
    QTest::newRow("nothing") << QByteArray() << QByteArray();
}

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

QTEST_MAIN(TestDataAccess)
#include "tst_dataaccess.moc"
