#include "ui/ListBox.h"

#include <QEvent>

namespace ui {

ListBox::ListBox(QWidget* parent, QAbstractItemModel* model, const QString& objectName)
    : Control(parent, objectName, [](QWidget* p) -> QWidget* { return new QListView(p); }), m_model(model)
{
    m_backRole = QPalette::Base;
    m_foreRole = QPalette::Text;
    // While rows change, the view's selection follows them about; the list puts its own back
    // afterwards, and nothing in between is the user's choice. Connected before the view
    // connects, so the list knows first. The view lays out changed rows once the changes in
    // hand are done, and only while it is in sight.
    const auto changing = [this] { m_refreshing = true; };
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, changing);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, changing);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, changing);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, changing);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListBox::rowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ListBox::rowsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &ListBox::rowsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ListBox::rowsChanged);
}

void ListBox::widgetBuilt()
{
    m_list = static_cast<QListView*>(widget());
    m_viewport = m_list->viewport();
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows of one font and one line: the layout need not measure each of them.
    m_list->setUniformItemSizes(true);
    m_list->setModel(m_model);
    showSelection();
    // A changed selection, not a changed current row: a list that gets the keyboard focus
    // without a current row makes its first row current without selecting it, and that is
    // not the user's choice.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList chosen = m_list->selectionModel()->selectedIndexes();
        if (!chosen.isEmpty())
            userChangedRow(chosen.first().row());
    });
    // A click that leaves the selection as it was changes nothing above, yet it is the
    // student's choice all the same.
    m_viewport->installEventFilter(this);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        const int row = index.row();
        if (row >= 0 && row == m_selectedAtPress && row == m_selected)
            emit clicked(row);
    });
}

bool ListBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && event->type() == QEvent::MouseButtonPress)
        m_selectedAtPress = m_selected;
    return Control::eventFilter(watched, event);
}

QString ListBox::row(int r) const { return r >= 0 && r < count() ? m_model->index(r, 0).data().toString() : QString(); }

void ListBox::rowsChanged()
{
    if (m_selected >= count())
        m_selected = -1;
    showSelection();
    m_refreshing = false;
}

void ListBox::showSelection()
{
    if (!m_list)
        return; // shown when built
    const bool was = m_refreshing;
    m_refreshing = true;
    m_list->setCurrentIndex(m_selected < 0 ? QModelIndex() : m_model->index(m_selected, 0));
    if (m_selected < 0)
        m_list->clearSelection();
    m_refreshing = was;
}

void ListBox::userChangedRow(int row)
{
    if (m_refreshing || row < 0)
        return;
    setSelectedIndex(row);
}

void ListBox::setSelectedIndex(int row)
{
    if (row < 0 || row >= count() || row == m_selected)
        return;
    m_selected = row;
    showSelection();
    emit clicked(row);
}

void ListBox::clearSelection()
{
    m_selected = -1;
    showSelection();
}

} // namespace ui
