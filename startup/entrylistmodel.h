#pragma once

#include <QStringListModel>

// The database choice's list. Each entry is kept whole, as its line of BASES.TXT gave it, but
// the drop-down and the edit field show it cut short when it is too long to lay out quickly.
class EntryListModel : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;

    // The entry as the list file gave it.
    static constexpr int WholeTextRole = Qt::UserRole;

    QVariant data(const QModelIndex& index, int role) const override;
};
