// The module stand-ins through the module control contract, hosted in a small window that
// offers AdapteExe the way a module window does.
#include "teststore.h"

#include "components/modulecontrol.h"
#include "components/rights.h"
#include "platform/com/dispatch.h"
#include "platform/com/errorsource.h"
#include "platform/com/registry.h"
#include "platform/form.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include <utility>

namespace {
// ALICE's password, set in init and used for her sign-in there.
const QString Password = QStringLiteral("mot-de-passe");
}

// A window offering AdapteExe: it takes the caption and the control's Width, as a module
// window does, and answers with the failure it is told to; the control sits one widget down.
class Host : public QWidget, public ErrorSource
{
    Q_OBJECT
    Q_INTERFACES(ErrorSource)
    Q_CLASSINFO("WriteOnly", "AdapteExe")
    Q_PROPERTY(QString AdapteExe READ unreadable WRITE setAdapteExe)

public:
    // inner gets a vertical layout, and the tests add the control to it as item 0. setAdapteExe
    // reaches the control's Width through that same item.
    Host() : inner(new QWidget(this)) { new QVBoxLayout(inner); }
    // AdapteExe is declared write-only through the class info, so reading it always gives an empty
    // string.
    QString unreadable() const { return {}; }
    // Records the caption, then asks the control for Width through the module contract and keeps
    // the value only when the get succeeds. It then arms error with failure, which is empty unless
    // a test set one, so the failure is reported once after the write.
    void setAdapteExe(const QString& caption)
    {
        captions << caption;
        QVariant width;
        if (!com::get(inner->layout()->itemAt(0)->widget(), ModuleControl::Width, &width).failed())
            widths << width.toDouble();
        error = failure;
    }
    // Hands back the pending error and leaves an empty one behind, so each failure reaches the
    // caller only once.
    com::Error takeError() override { return std::exchange(error, com::Error()); }
    QWidget* inner;
    com::Error failure;
    com::Error error;
    QStringList captions;
    QList<double> widths;
};

class TestModules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void module_data();
    void module();
    void initWithoutHandOver_data();
    void initWithoutHandOver();
    void initWithoutHost();
    void initGoesOnWhenTheWindowCannotFit();

private:
    QObject* makeControl(const QString& progId);
    void handOver(QObject* control);

    std::unique_ptr<TestStore> m_store;
    // The session and the rights object live for the whole test and are released in cleanup,
    // before the store they point into.
    SignIn m_session;
    com::Ref m_rights;
};

void TestModules::initTestCase()
{
    testsupport::useComponentFolders({QStringLiteral(LAUNCHER_PLUGIN_DIR)});
}

// ALICE gets Accords at level 2 and Exports at level 0 on ESPPADOM_PROD, then signs in typed in
// lower case. The rights object is then given the session's database and the user name ALICE,
// which the module lists later.
void TestModules::init()
{
    m_store = std::make_unique<TestStore>();
    m_store->addUser(QStringLiteral("ALICE"), Password);
    m_store->addRight(QStringLiteral("ALICE"), QStringLiteral("ESPPADOM_PROD"),
                      QStringLiteral("Accords"), 2);
    m_store->addRight(QStringLiteral("ALICE"), QStringLiteral("ESPPADOM_PROD"),
                      QStringLiteral("Exports"), 0);
    m_session = signIn(QStringLiteral("alice"), Password, QStringLiteral("ESPPADOM_PROD"));
    QCOMPARE(m_session.openNumber, 0u);
    com::Error error;
    m_rights = com::Registry::instance().createByClsid(QString::fromLatin1(Rights::CDroitsClsid),
                                                       CDroits_iid, &error);
    auto* droits = com::cast<CDroits>(m_rights);
    QVERIFY(droits);
    QVERIFY(!droits->Base(m_session.database).failed());
    QString user = QStringLiteral("ALICE");
    QVERIFY(!droits->Utilisateur(&user).failed());
}

// Release order: rights, session, then store. After deferred deletions run, no form may still be
// loaded and no registry object alive.
void TestModules::cleanup()
{
    m_rights.reset();
    m_session = {};
    m_store.reset();
    testsupport::flushDeferredDeletes();
    QCOMPARE(platform::LoadedForms::count(), 0);
    QCOMPARE(com::Registry::instance().liveObjects(), 0);
}

// The registry creates the object owned by the caller. On failure the registry's message is logged
// and null returned, which callers check with QVERIFY.
QObject* TestModules::makeControl(const QString& progId)
{
    com::Error error;
    QObject* control = com::Registry::instance().createOwned(progId, &error);
    if (!control)
        qWarning("%s", qPrintable(error.text));
    return control;
}

// The three properties a module needs before Init: the client, its database and the user's rights,
// each passed as a variant wrapping the reference.
void TestModules::handOver(QObject* control)
{
    QVERIFY(
        !com::put(control, ModuleControl::TheClient, com::toVariant(m_session.client)).failed());
    QVERIFY(!com::put(control, ModuleControl::TheDatabase, com::toVariant(m_session.database))
                 .failed());
    QVERIFY(
        !com::put(control, ModuleControl::DroitsUtilisateur, com::toVariant(m_rights)).failed());
}

void TestModules::module_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("designTwips");
    QTest::newRow("import") << ModuleControl::ImportProgId << "Import des prises en charge"
                            << QSize(12135, 5895);
    QTest::newRow("export") << ModuleControl::ExportProgId << "Exports des données"
                            << QSize(6375, 2655);
}

void TestModules::module()
{
    QFETCH(QString, progId);
    QFETCH(QString, caption);
    QFETCH(QSize, designTwips);

    Host host;
    auto* control = qobject_cast<QWidget*>(makeControl(progId));
    QVERIFY(control);
    host.inner->layout()->addWidget(control);
    // 15 twips to the pixel at the offscreen screen's 96 DPI.
    QCOMPARE(control->logicalDpiX(), 96);
    // 12135 by 5895 twips divided by 15 gives 809 by 393 pixels. The export size gives 425 by 177.
    QCOMPARE(control->size(), designTwips / 15);

    handOver(control);
    host.show();
    // Init must call AdapteExe exactly once, with the caption. The width the host read back is in
    // twips, so it equals the pixel width times 15.
    QVERIFY(!com::call(control, ModuleControl::Init).failed());
    QCOMPARE(host.captions, QStringList{caption});
    QCOMPARE(host.widths.size(), 1);
    QCOMPARE(host.widths.constFirst(), control->width() * 15.0);

    auto* base = control->findChild<QLabel*>(QStringLiteral("Etq_Base"));
    auto* user = control->findChild<QLabel*>(QStringLiteral("Etq_Utilisateur"));
    auto* rights = control->findChild<QListWidget*>(QStringLiteral("Lst_Droits"));
    QVERIFY(base && user && rights);
    QCOMPARE(base->text(), QStringLiteral("Base :  - Production"));
    QCOMPARE(user->text(), QStringLiteral("Utilisateur : ALICE"));
    QStringList shown;
    for (int i = 0; i < rights->count(); ++i)
        shown << rights->item(i)->text();
    // Both rights appear in store order as "name : level", the level-0 right included.
    QCOMPARE(shown, QStringList({"Accords : 2", "Exports : 0"}));
    auto* fit = control->findChild<QLabel*>(QStringLiteral("Etq_Fenetre"));
    QVERIFY(fit);
    // The fit label stays empty when the host raised no error during AdapteExe.
    QCOMPARE(fit->text(), QString());

    // The module says when it may close.
    QVariant mayClose;
    QVERIFY(!com::get(control, ModuleControl::W_Sortir, &mayClose).failed());
    // W_Sortir must come back as a real bool, false at first, and each click on the check box
    // toggles it.
    QCOMPARE(mayClose.typeId(), QMetaType::Bool);
    QCOMPARE(mayClose.toBool(), false);
    auto* box = control->findChild<QCheckBox*>(QStringLiteral("Chk_Sortir"));
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QVERIFY(!com::get(control, ModuleControl::W_Sortir, &mayClose).failed());
    QCOMPARE(mayClose.toBool(), true);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QVERIFY(!com::get(control, ModuleControl::W_Sortir, &mayClose).failed());
    QCOMPARE(mayClose.toBool(), false);
}

void TestModules::initWithoutHandOver_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("no database") << "TheDatabase";
    QTest::newRow("no rights") << "DroitsUtilisateur";
    QTest::newRow("rights given as the database") << "swapped";
}

// After a full hand-over, one property is either emptied or replaced: the database is swapped for
// the rights object. Init must then fail with a message naming Init, and must stop before calling
// AdapteExe.
void TestModules::initWithoutHandOver()
{
    QFETCH(QString, missing);
    Host host;
    QObject* control = makeControl(ModuleControl::ImportProgId);
    QVERIFY(control);
    host.inner->layout()->addWidget(qobject_cast<QWidget*>(control));
    handOver(control);
    if (missing == u"swapped")
        QVERIFY(!com::put(control, ModuleControl::TheDatabase, com::toVariant(m_rights)).failed());
    else
        QVERIFY(!com::put(control, missing.toLatin1().constData(), QVariant()).failed());
    const com::Error error = com::call(control, ModuleControl::Init);
    QVERIFY(error.failed());
    QVERIFY(error.text.contains(u"Init"));
    QVERIFY(host.captions.isEmpty());
}

void TestModules::initWithoutHost()
{
    // With no host window, Init still succeeds. The control has no parent, so the test deletes it
    // itself before cleanup counts live objects.
    QObject* control = makeControl(ModuleControl::ExportProgId);
    QVERIFY(control);
    handOver(control);
    QVERIFY(!com::call(control, ModuleControl::Init).failed());
    delete control;
}

void TestModules::initGoesOnWhenTheWindowCannotFit()
{
    Host host;
    // The host answers AdapteExe with an error. Init must still succeed, show the number and text
    // in the fit label, and fill the base label, so the work after AdapteExe is not skipped.
    host.failure = com::Error::make(0x800A0006u, QStringLiteral("trop large"));
    auto* control = qobject_cast<QWidget*>(makeControl(ModuleControl::ExportProgId));
    QVERIFY(control);
    host.inner->layout()->addWidget(control);
    handOver(control);
    QVERIFY(!com::call(control, ModuleControl::Init).failed());
    QCOMPARE(host.captions, QStringList{"Exports des données"});
    auto* fit = control->findChild<QLabel*>(QStringLiteral("Etq_Fenetre"));
    QVERIFY(fit);
    QVERIFY2(fit->text().contains(u"0x800A0006") && fit->text().contains(u"trop large"),
             qPrintable(fit->text()));
    QCOMPARE(control->findChild<QLabel*>(QStringLiteral("Etq_Base"))->text(),
             QStringLiteral("Base :  - Production"));
}

QTEST_MAIN(TestModules)
#include "tst_modules.moc"
