#include "startup/entrylistmodel.h"

#include "platform/showntext.h"

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (role == WholeTextRole)
        return QStringListModel::data(index, Qt::EditRole);
    // An editable combo box takes its edit field's text from the edit role.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const QVariant whole = QStringListModel::data(index, role);
        return whole.isValid() ? QVariant(platform::shownName(whole.toString())) : whole;
    }
    return QStringListModel::data(index, role);
}
