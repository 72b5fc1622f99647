#include "lesson/TextListModel.h"

namespace lesson {

TextListModel::TextListModel(TextList& table, QObject* parent) : QAbstractListModel(parent), m_rows(&table)
{
    observe();
}

TextListModel::TextListModel(QObject* parent, bool sorted)
    : QAbstractListModel(parent), m_own(std::in_place, sorted), m_rows(&*m_own)
{
    observe();
}

TextListModel::~TextListModel() { m_rows->setObserver(nullptr); }

void TextListModel::observe()
{
    m_told = m_rows->count();
    m_rows->setObserver([this] { tableChanged(); });
}

int TextListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_told; }

QVariant TextListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_told)
        return {};
    return m_rows->row(index.row());
}

void TextListModel::tableChanged()
{
    const int before = m_told, now = m_rows->count();
    if (now == 0) {
        beginResetModel();
        m_told = 0;
        endResetModel();
        return;
    }
    if (now > before) {
        beginInsertRows(QModelIndex(), before, now - 1);
        m_told = now;
        endInsertRows();
    } else if (now < before) {
        beginRemoveRows(QModelIndex(), now, before - 1);
        m_told = now;
        endRemoveRows();
    }
    // Rows are added at the end and taken from the end, except that a sorted table puts a new
    // row in its place; a row written in place may be any row.
    const bool earlierRowsMoved = now > before ? m_rows->isSorted() : now == before;
    if (earlierRowsMoved && before > 0)
        emit dataChanged(index(0), index(std::min(before, now) - 1));
}

} // namespace lesson
