#include "lesson/Tables.h"

#include "lesson/Collation.h"

#include <algorithm>
#include <iterator>

namespace lesson {

TextList::TextList(std::initializer_list<QString> rows, bool sorted) : m_sorted(sorted)
{
    for (const QString& r : rows)
        append(r);
}

void TextList::setRow(int r, const QString& text)
{
    if (r < 0)
        return;
    while (count() <= r)
        m_rows.append(QString());
    m_rows[r] = text;
    changed();
}

namespace {
bool textBefore(const QString& a, const QString& b) { return compareText(a, b) < 0; }
} // namespace

void TextList::append(const QString& text)
{
    if (m_sorted) {
        // After the last row that is not greater, as a list box keeps equal rows in arrival order.
        const auto at = std::upper_bound(m_rows.cbegin(), m_rows.cend(), text, textBefore);
        m_rows.insert(at - m_rows.cbegin(), text);
    } else {
        m_rows.append(text);
    }
    changed();
}

void TextList::append(const QStringList& texts)
{
    if (texts.isEmpty())
        return;
    if (m_sorted) {
        // Stable sort and merge: equal rows stay in arrival order, the earlier rows first.
        QStringList arriving = texts;
        std::stable_sort(arriving.begin(), arriving.end(), textBefore);
        QStringList merged;
        merged.reserve(m_rows.size() + arriving.size());
        std::merge(m_rows.cbegin(), m_rows.cend(), arriving.cbegin(), arriving.cend(), std::back_inserter(merged),
                   textBefore);
        m_rows = std::move(merged);
    } else {
        m_rows.append(texts);
    }
    changed();
}

void TextList::removeLast()
{
    if (m_rows.isEmpty())
        return;
    m_rows.removeLast();
    changed();
}

void TextList::clear()
{
    m_rows.clear();
    changed();
}

QString TextArray::text(int instance) const
{
    if (!exists(instance))
        return QString();
    std::optional<QString>& text = m_texts[std::size_t(instance - m_first)];
    if (!text) {
        if (!m_source)
            return QString();
        text = m_source(instance);
    }
    return *text;
}

void TextArray::setText(int instance, const QString& text)
{
    if (exists(instance))
        m_texts[std::size_t(instance - m_first)] = text;
}

Picture PictureArray::picture(int instance) const
{
    return exists(instance) ? m_pictures[std::size_t(instance - m_first)] : Picture{};
}

void PictureArray::setPicture(int instance, const Picture& picture)
{
    if (exists(instance))
        m_pictures[std::size_t(instance - m_first)] = picture;
}

const TextList& NumberedLists::operator()(int instance) const
{
    static const TextList empty;
    const auto it = m_lists.find(instance);
    return it != m_lists.end() ? it->second : empty;
}

TextList& NumberedLists::operator()(int instance)
{
    const auto it = m_lists.find(instance);
    if (it != m_lists.end())
        return it->second;
    m_nowhere.clear();
    return m_nowhere;
}

} // namespace lesson
