#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace lesson {

// Rows of text numbered from 0. A read at or beyond the end gives the empty text. Rows with
// names are read through a NamedRows view of their own table, never by a bare name here.
class TextList {
public:
    explicit TextList(bool sorted = false) : m_sorted(sorted) {}
    TextList(std::initializer_list<QString> rows, bool sorted = false);

    int count() const { return int(m_rows.size()); }
    QString row(int r) const { return r >= 0 && r < count() ? m_rows.at(r) : QString(); }
    const QStringList& rows() const { return m_rows; }
    bool isSorted() const { return m_sorted; }

    // A row beyond the end is reached by appending empty rows; a negative row is ignored.
    void setRow(int r, const QString& text);
    // A sorted list puts the row in its place; the rows after it shift down.
    void append(const QString& text);
    // Many rows told as one change; a sorted list keeps them in the order one by one would.
    void append(const QStringList& texts);
    void removeLast();
    void clear();

    // A list model follows the rows through this hook (one observer at a time); it runs after
    // each change.
    void setObserver(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    void changed() const
    {
        if (m_onChange)
            m_onChange();
    }

    QStringList m_rows;
    bool m_sorted = false;
    std::function<void()> m_onChange;
};

// One text per instance number; lines are separated by CR LF.
class TextArray {
public:
    // Gives the text of an instance; it must give the same text each time it is asked.
    using Source = std::function<QString(int instance)>;

    TextArray(int first, int last) : m_first(first), m_texts(std::size_t(last - first + 1)) {}
    QString text(int instance) const;
    void setText(int instance, const QString& text); // ignored outside the array
    bool exists(int instance) const { return instance >= m_first && instance < m_first + int(m_texts.size()); }
    // Every text not set is taken from source the first time it is read, so a text that is never
    // read costs nothing; every read sees the same text.
    void setSource(Source source) { m_source = std::move(source); }

private:
    int m_first;
    mutable std::vector<std::optional<QString>> m_texts;
    Source m_source;
};

// A stored picture: an image file (JPEG or GIF; empty for none) and its display size.
struct Picture {
    QString source;
    int widthTwips = 0;
    int heightTwips = 0;
    bool isEmpty() const { return source.isEmpty(); }
    // The same picture handle; two empty pictures are the same.
    bool isSame(const Picture& other) const { return source == other.source; }
};

class PictureArray {
public:
    PictureArray(int first, int last) : m_first(first), m_pictures(std::size_t(last - first + 1)) {}
    Picture picture(int instance) const; // an empty picture outside the array
    void setPicture(int instance, const Picture& picture);
    bool exists(int instance) const { return instance >= m_first && instance < m_first + int(m_pictures.size()); }

private:
    int m_first;
    std::vector<Picture> m_pictures;
};

// The rows of one table named by its own row names (StateRow for `List_Ur`(1), ...): a name of
// another table does not compile. Rows without a name are still reached by number.
template <typename Row, typename List = TextList>
class NamedRows {
public:
    explicit NamedRows(List& list) : m_list(list) {}
    QString row(Row r) const { return m_list.row(int(r)); }
    QString row(int r) const { return m_list.row(r); }
    void setRow(Row r, const QString& text) { m_list.setRow(int(r), text); }
    void setRow(int r, const QString& text) { m_list.setRow(r, text); }

private:
    List& m_list;
};
template <typename Row>
using ReadOnlyRows = NamedRows<Row, const TextList>;

// Instances of one table name by number: Plan_Lekto(0), Uslowie_L(n) for task n, ...
// An instance that does not exist reads as an empty list; what is written to it is dropped.
class NumberedLists {
public:
    void add(int instance, TextList list) { m_lists[instance] = std::move(list); }
    bool exists(int instance) const { return m_lists.count(instance) != 0; }
    const TextList& operator()(int instance) const;
    TextList& operator()(int instance);

private:
    std::map<int, TextList> m_lists;
    TextList m_nowhere;
};

// A table name whose instances also have names of their own (UrList for `List_Ur`, ...): it
// takes only its own names, so an instance of another table does not compile.
template <typename Instance>
class ListFamily : public NumberedLists {
public:
    using NumberedLists::add;
    using NumberedLists::operator();
    void add(Instance instance, TextList list) { add(int(instance), std::move(list)); }
    const TextList& operator()(Instance instance) const { return (*this)(int(instance)); }
    TextList& operator()(Instance instance) { return (*this)(int(instance)); }
};

} // namespace lesson
