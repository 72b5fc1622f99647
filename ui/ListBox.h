#pragma once

#include "ui/Control.h"

#include <QAbstractItemModel>
#include <QListView>

namespace ui {

// A list box: a view over the first column of a model (the model keeps its own order, sorted
// or not). One path for a changed selection: a user's click and a selection made from code
// both emit clicked(), once per change of the selected row. A user's click on the row already
// selected emits it too; the same row chosen from code does not.
// The selected row is a position: it stays where it is when rows change under it.
// Its view is built late (see Control).
class ListBox : public Control {
    Q_OBJECT
public:
    // The model must outlive the list (give it the window as its parent).
    ListBox(QWidget* parent, QAbstractItemModel* model, const QString& objectName);

    int count() const { return m_model->rowCount(); }
    QString row(int r) const;

    int selectedIndex() const { return m_selected; }
    QString selectedText() const { return row(m_selected); }
    // Emits clicked() when the row differs from the one selected; out-of-range rows are ignored.
    void setSelectedIndex(int row);
    // The list loses its selection; nothing is emitted.
    void clearSelection();

    QListView* listView() const { return static_cast<QListView*>(widget()); }

signals:
    void clicked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void widgetBuilt() override;

private:
    void rowsChanged();
    void userChangedRow(int row);
    void showSelection();

    QListView* m_list = nullptr; // once built
    // Kept apart: the viewport still has events for its filters while the view is destroyed.
    QWidget* m_viewport = nullptr;
    QAbstractItemModel* m_model;
    int m_selected = -1;
    int m_selectedAtPress = -1;
    bool m_refreshing = false;
};

} // namespace ui
