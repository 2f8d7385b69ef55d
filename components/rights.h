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
    virtual com::Error get_Liste(com::Ref* liste) = 0;
    virtual com::Error reserved1() = 0;
    virtual com::Error reserved2() = 0;
    virtual com::Error Base(com::Ref base) = 0;
    virtual com::Error Utilisateur(QString* user) = 0;
    // Always gives an object offering CDroit: the very right held for that name, or a blank one.
    virtual com::Error Droit(QString* name, com::Ref* right) = 0;
};

// One right: a name (empty for a blank right) and a level.
class CDroit
{
public:
    virtual ~CDroit() = default;
    virtual com::Error get_Nom(QString* name) = 0;
    virtual com::Error put_Nom(QString name) = 0;
    virtual com::Error get_Valeur(qint32* level) = 0;
    virtual com::Error put_Valeur(qint32 level) = 0;
};

// The list of the rights that a rights object holds.
class CListeDroits
{
public:
    virtual ~CListeDroits() = default;
    virtual com::Error reserved1() = 0;
    virtual com::Error reserved2() = 0;
    virtual com::Error reserved3() = 0;
    virtual com::Error reserved4() = 0;
    // Keeps the very right it is given; the caller's reference still designates it.
    virtual com::Error Ajouter(com::Ref* droit) = 0;
};

#define CDroits_iid "{38A882DA-AF86-468E-B58B-3BA5BB796A2B}"
#define CDroit_iid "{C4AEC978-865C-11D5-8CBC-0010B5659076}"
#define CListeDroits_iid "{EA479682-ADA2-11D5-ADFC-00500457E33C}"
Q_DECLARE_INTERFACE(CDroits, CDroits_iid)
Q_DECLARE_INTERFACE(CDroit, CDroit_iid)
Q_DECLARE_INTERFACE(CListeDroits, CListeDroits_iid)
