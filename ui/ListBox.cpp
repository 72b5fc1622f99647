#include "ui/ListBox.h"

#include <QEvent>

namespace ui {
namespace {

// Runs its handler when the watched widget gets an event of one type, before the widget
// handles it.
class EventWatcher : public QObject {
public:
    EventWatcher(QObject* parent, QEvent::Type type, std::function<void()> handler)
        : QObject(parent), m_type(type), m_handler(std::move(handler))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_handler();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

} // namespace

ListBox::ListBox(QWidget* parent, lesson::TextList& rows, const QString& objectName)
    : Control(new QListWidget(parent)), m_list(static_cast<QListWidget*>(widget())), m_rows(rows)
{
    m_list->setObjectName(objectName);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows of one font and one line: the layout need not measure each of them.
    m_list->setUniformItemSizes(true);
    m_backRole = QPalette::Base;
    m_foreRole = QPalette::Text;
    m_rows.setObserver([this] { rowsChanged(); });
    refresh();
    // A changed selection, not a changed current row: a list that gets the keyboard focus
    // without a current row makes its first row current without selecting it, and that is
    // not the user's choice.
    QObject::connect(m_list, &QListWidget::itemSelectionChanged, m_list, [this] {
        const QList<QListWidgetItem*> chosen = m_list->selectedItems();
        if (!chosen.isEmpty())
            userChangedRow(m_list->row(chosen.first()));
    });
    // A click that leaves the selection as it was changes nothing above, yet it is the
    // student's choice all the same.
    m_list->viewport()->installEventFilter(
        new EventWatcher(m_list, QEvent::MouseButtonPress, [this] { m_selectedAtPress = m_selected; }));
    m_list->installEventFilter(new EventWatcher(m_list, QEvent::Show, [this] { showPendingRows(); }));
    QObject::connect(m_list, &QListWidget::itemClicked, m_list, [this](QListWidgetItem* item) {
        const int row = m_list->row(item);
        if (row >= 0 && row == m_selectedAtPress && row == m_selected && onClick)
            onClick(row);
    });
}

ListBox::~ListBox() { m_rows.setObserver(nullptr); }

QListWidget* ListBox::listWidget()
{
    showPendingRows();
    return m_list;
}

void ListBox::rowsChanged()
{
    if (m_rows.count() == 0 || m_selected >= m_rows.count())
        m_selected = -1;
    if (m_rowsPending)
        return;
    m_rowsPending = true;
    // A list out of sight is built when it comes into sight.
    if (m_list->isVisible())
        QMetaObject::invokeMethod(m_list, [this] { showPendingRows(); }, Qt::QueuedConnection);
}

void ListBox::showPendingRows()
{
    if (m_rowsPending)
        refresh();
}

void ListBox::refresh()
{
    m_rowsPending = false;
    m_refreshing = true;
    m_list->clear();
    m_list->addItems(m_rows.rows());
    if (m_rows.count() == 0 || m_selected >= m_rows.count())
        m_selected = -1;
    showSelection();
    m_refreshing = false;
}

void ListBox::showSelection()
{
    showPendingRows();
    const bool was = m_refreshing;
    m_refreshing = true;
    m_list->setCurrentRow(m_selected);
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
    if (row < 0 || row >= m_rows.count() || row == m_selected)
        return;
    m_selected = row;
    showSelection();
    if (onClick)
        onClick(row);
}

void ListBox::clearSelection()
{
    m_selected = -1;
    showSelection();
}

} // namespace ui
