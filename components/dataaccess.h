#pragma once

#include "platform/com/comerror.h"

#include <QtPlugin>

// The data-access server, as the launcher calls it.
namespace DataAccess {
// The client is made from this class name at every sign-in attempt.
inline constexpr char ClientProgId[] = "Quelbor.CClient";

// Members of the client, called by name with a list of arguments.
//   ClientConnect(user, password, "")      three texts by value; result not used
//   OpenDatabase(product, databaseName)    product by value, name by reference;
//                                          result: the open database (CDatabase)
//   ClientDisconnect()                     result not used
inline constexpr char ClientConnect[] = "ClientConnect";
inline constexpr char OpenDatabase[] = "OpenDatabase";
inline constexpr char ClientDisconnect[] = "ClientDisconnect";

// What our own server offers besides, read by name by the other stand-ins: the client's
// signed-in user, and the open database's name and store.
inline constexpr char ClientUtilisateur[] = "Utilisateur";
inline constexpr char DatabaseNom[] = "Nom";
inline constexpr char DatabaseMagasin[] = "Magasin";

// The server leaves this number after a wrong password or an unknown user.
inline constexpr quint32 WrongPassword = 0x80040006u;
} // namespace DataAccess

// The open database. The launcher reads only its title; it passes the object on unchanged.
class CDatabase
{
public:
    virtual ~CDatabase() = default;
    // Two entries that the launcher never calls keep Title in its place.
    virtual com::Error reserved1() = 0;
    virtual com::Error reserved2() = 0;
    virtual com::Error get_Title(QString* title) = 0;
};

#define CDatabase_iid "{32C8648F-9888-11D5-ADED-00500457E33C}"
Q_DECLARE_INTERFACE(CDatabase, CDatabase_iid)
