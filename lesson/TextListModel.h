#pragma once

#include "lesson/Tables.h"

#include <QAbstractListModel>

#include <optional>

namespace lesson {

// A table's rows for an item view, told row by row as the table changes: a view grows with
// the table one row at a time, so filling a list stays linear.
class TextListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Shows a table that outlives the model (a table of the lesson data).
    explicit TextListModel(TextList& table, QObject* parent = nullptr);
    // Shows rows of its own, read and written through rows().
    explicit TextListModel(QObject* parent, bool sorted = false);
    ~TextListModel() override;

    TextList& rows() { return *m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void observe();
    // The table has already changed when it tells; rowCount() keeps the count the views were
    // told until they are told the change.
    void tableChanged();

    std::optional<TextList> m_own;
    TextList* m_rows;
    int m_told = 0;
};

} // namespace lesson
