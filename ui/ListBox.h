#pragma once

#include "lesson/Tables.h"
#include "ui/Control.h"

#include <QListWidget>

#include <functional>

namespace ui {

// A list box showing a table's rows (the table keeps its own order, sorted or not).
// One path for a changed selection: a user's click and a selection made from code both run
// onClick, once per change of the selected row. A user's click on the row already selected
// runs it too; the same row chosen from code does not.
class ListBox : public Control {
public:
    ListBox(QWidget* parent, lesson::TextList& rows, const QString& objectName);
    ~ListBox() override;

    lesson::TextList& rows() { return m_rows; }
    const lesson::TextList& rows() const { return m_rows; }
    int count() const { return m_rows.count(); }
    QString row(int r) const { return m_rows.row(r); }

    int selectedIndex() const { return m_selected; }
    QString selectedText() const { return m_rows.row(m_selected); }
    // Runs onClick when the row differs from the one selected; out-of-range rows are ignored.
    void setSelectedIndex(int row);
    // The list loses its selection; no handler runs.
    void clearSelection();

    std::function<void(int row)> onClick;

    // The widget showing the rows as they are now.
    QListWidget* listWidget();

private:
    // A changed table is shown once the changes in hand are done, and not before the list is
    // in sight: filling a list row by row builds the widget once, not once per row.
    void rowsChanged();
    void showPendingRows();
    void refresh();
    void userChangedRow(int row);
    void showSelection();

    QListWidget* m_list;
    lesson::TextList& m_rows;
    int m_selected = -1;
    int m_selectedAtPress = -1;
    bool m_refreshing = false;
    bool m_rowsPending = false;
};

} // namespace ui
