#pragma once

#include "platform/com/errorsource.h"

#include <QVariant>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;

// What both module stand-ins share: they take the client, the database and the rights from
// their host, show them, and let the user say when the module may close.
class ModuleStandIn : public QWidget, public ErrorSource
{
    Q_OBJECT
    Q_INTERFACES(ErrorSource)
    Q_PROPERTY(QVariant TheClient READ client WRITE setClient)
    Q_PROPERTY(QVariant TheDatabase READ database WRITE setDatabase)
    Q_PROPERTY(QVariant DroitsUtilisateur READ rights WRITE setRights)
    Q_PROPERTY(bool W_Sortir READ mayClose)
    Q_PROPERTY(double Width READ widthInTwips)

public:
    // Design size in twips.
    ModuleStandIn(const QString& caption, int widthTwips, int heightTwips);

    Q_INVOKABLE QVariant Init(QVariantList& args);

    QVariant client() const { return m_client; }
    void setClient(const QVariant& value) { m_client = value; }
    QVariant database() const { return m_database; }
    void setDatabase(const QVariant& value) { m_database = value; }
    QVariant rights() const { return m_rights; }
    void setRights(const QVariant& value) { m_rights = value; }
    bool mayClose() const;
    double widthInTwips() const;

    QString caption() const { return m_caption; }

    com::Error takeError() override;

private:
    com::Error showHandedOver();
    // Sets AdapteExe on the window that hosts us; gives what the window answered.
    com::Error fitHostWindow();

    QString m_caption;
    QVariant m_client;
    QVariant m_database;
    QVariant m_rights;
    com::Error m_error;
    QLabel* m_databaseLabel = nullptr;
    QLabel* m_userLabel = nullptr;
    QListWidget* m_rightsList = nullptr;
    QLabel* m_windowLabel = nullptr;
    QCheckBox* m_mayClose = nullptr;
};
