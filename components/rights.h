#pragma once

#include "platform/com/comerror.h"
#include "platform/com/comref.h"

#include <QtPlugin>

// The rights component, reached only through its interfaces. Entries that the launcher does
// not use keep the others in their places.
namespace Rights {
inline constexpr char CDroitsClsid[] = "{AFE6B052-4F21-4520-A0C9-39A3D6669675}";
// Our own list of rights names them, in order, for whoever shows them.
inline constexpr char ListeNoms[] = "Noms";
} // namespace Rights

// The rights object of the signed-in user.
class CDroits
{
public:
    virtual ~CDroits() = default;
    virtual ComError get_Liste(ComRef* liste) = 0;
    virtual ComError reserved1() = 0;
    virtual ComError reserved2() = 0;
    virtual ComError Base(ComRef base) = 0;
    virtual ComError Utilisateur(QString* user) = 0;
    // Always gives an object offering CDroit: the very right held for that name, or a blank one.
    virtual ComError Droit(QString* name, ComRef* right) = 0;
};

// One right: a name (empty for a blank right) and a level.
class CDroit
{
public:
    virtual ~CDroit() = default;
    virtual ComError get_Nom(QString* name) = 0;
    virtual ComError put_Nom(QString name) = 0;
    virtual ComError get_Valeur(qint32* level) = 0;
    virtual ComError put_Valeur(qint32 level) = 0;
};

// The list of the rights that a rights object holds.
class CListeDroits
{
public:
    virtual ~CListeDroits() = default;
    virtual ComError reserved1() = 0;
    virtual ComError reserved2() = 0;
    virtual ComError reserved3() = 0;
    virtual ComError reserved4() = 0;
    // Keeps the very right it is given; the caller's reference still designates it.
    virtual ComError Ajouter(ComRef* droit) = 0;
};

#define CDroits_iid "{38A882DA-AF86-468E-B58B-3BA5BB796A2B}"
#define CDroit_iid "{C4AEC978-865C-11D5-8CBC-0010B5659076}"
#define CListeDroits_iid "{EA479682-ADA2-11D5-ADFC-00500457E33C}"
Q_DECLARE_INTERFACE(CDroits, CDroits_iid)
Q_DECLARE_INTERFACE(CDroit, CDroit_iid)
Q_DECLARE_INTERFACE(CListeDroits, CListeDroits_iid)
