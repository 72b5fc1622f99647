#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

namespace lesson {

// A named row or instance (the enums of lesson/Schema.h) stands for its number.
template <typename E>
concept Named = std::is_enum_v<E>;

// Rows of text numbered from 0. A read at or beyond the end gives the empty text.
class TextList {
public:
    explicit TextList(bool sorted = false) : m_sorted(sorted) {}
    TextList(std::initializer_list<QString> rows, bool sorted = false);

    int count() const { return int(m_rows.size()); }
    QString row(int r) const { return r >= 0 && r < count() ? m_rows.at(r) : QString(); }
    QString row(Named auto r) const { return row(int(r)); }
    const QStringList& rows() const { return m_rows; }
    bool isSorted() const { return m_sorted; }

    // A row beyond the end is reached by appending empty rows; a negative row is ignored.
    void setRow(int r, const QString& text);
    void setRow(Named auto r, const QString& text) { setRow(int(r), text); }
    // A sorted list puts the row in its place; the rows after it shift down.
    void append(const QString& text);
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

// Instances of one table name: Wremena(0..6), Uslowie_L(0..35), ...
// An instance that does not exist reads as an empty list; what is written to it is dropped.
class ListFamily {
public:
    void add(int instance, TextList list) { m_lists[instance] = std::move(list); }
    bool exists(int instance) const { return m_lists.count(instance) != 0; }
    const TextList& operator()(int instance) const;
    TextList& operator()(int instance);
    const TextList& operator()(Named auto instance) const { return (*this)(int(instance)); }
    TextList& operator()(Named auto instance) { return (*this)(int(instance)); }

private:
    std::map<int, TextList> m_lists;
    TextList m_nowhere;
};

} // namespace lesson
