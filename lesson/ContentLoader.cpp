#include "lesson/ContentLoader.h"

#include "lesson/TaskSource.h"

#include <QFile>
#include <QResource>
#include <QtEndian>

#include <cstring>

namespace lesson {
namespace {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the embedded texts are stored in this machine's byte order");

QString numbered(const QString& folder, int n) { return QStringLiteral("%1/%2.txt").arg(folder).arg(n, 2, 10, QLatin1Char('0')); }

// An embedded text, read where the program's image holds it: no copy, no conversion. Sets *ok
// to false when the text is missing or not in its stored form (compressed, an odd length).
QString embeddedText(const QString& path, bool* ok)
{
    const QResource resource(path);
    *ok = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.size() % 2 == 0;
    return *ok ? storedTextInPlace(QByteArrayView(resource.data(), qsizetype(resource.size()))) : QString();
}

void loadTextArray(TextArray& array, int last, const QString& folder, QStringList* problems)
{
    for (int i = 1; i <= last; ++i) {
        bool ok = false;
        array.setText(i, embeddedText(numbered(folder, i), &ok));
        if (!ok)
            problems->append(numbered(folder, i) + QStringLiteral(": missing"));
    }
}

QString pictureFile(const QString& name)
{
    for (const char* extension : {".jpg", ".gif"}) {
        const QString path = kContentRoot + QStringLiteral("/pictures/") + name + QLatin1String(extension);
        if (QResource(path).isValid())
            return path;
    }
    return QString();
}

} // namespace

QString readContentText(const QString& path, bool* ok)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    if (!opened)
        return QString();
    const QString text = QString::fromUtf8(file.readAll());
    // Every line end, LF or CR LF, becomes CR LF in one pass; the file's last one is dropped.
    QString lines(text.size() + text.count(u'\n'), Qt::Uninitialized);
    const QChar* from = text.constData();
    const QChar* const end = from + text.size();
    QChar* to = lines.data();
    for (; from != end; ++from) {
        if (*from == u'\r' && from + 1 != end && from[1] == u'\n')
            continue; // its LF ends the line
        if (*from == u'\n')
            *to++ = u'\r';
        *to++ = *from;
    }
    lines.truncate(to - lines.constData());
    if (lines.endsWith(QStringLiteral("\r\n")))
        lines.chop(2);
    return lines;
}

QByteArray storedText(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

QString storedTextInPlace(QByteArrayView bytes)
{
    const qsizetype length = bytes.size() / 2;
    if (reinterpret_cast<quintptr>(bytes.data()) % alignof(char16_t) == 0)
        return QString::fromRawData(reinterpret_cast<const QChar*>(bytes.data()), length);
    QString copy(length, Qt::Uninitialized);
    std::memcpy(copy.data(), bytes.data(), std::size_t(length) * 2);
    return copy;
}

QStringList loadContent(LessonData& data)
{
    QStringList problems;
    loadTextArray(data.Podtochki, kPlanTexts, kContentRoot + QStringLiteral("/points"), &problems);
    loadTextArray(data.Dopyln_M, kMaterialTexts, kContentRoot + QStringLiteral("/material"), &problems);
    loadTextArray(data.infoTexts, kAuthorTexts, kContentRoot + QStringLiteral("/authors"), &problems);
    loadTextArray(data.Glos, kTerms, kContentRoot + QStringLiteral("/glossary"), &problems);

    bool ok = false;
    const QStringList terms = embeddedText(kContentRoot + QStringLiteral("/glossary/terms.txt"), &ok).split(QStringLiteral("\r\n"));
    if (!ok || terms.size() != kTerms)
        problems.append(QStringLiteral("glossary/terms.txt: %1 terms instead of %2").arg(ok ? terms.size() : 0).arg(kTerms));
    TextList& termList = data.glos_All(0);
    while (termList.count() > 1)
        termList.removeLast();
    if (ok)
        for (const QString& term : terms)
            termList.append(term);

    const QResource packed(kContentRoot + QStringLiteral("/tasks.bin"));
    QList<QStringList> tasks;
    if (!packed.isValid() || packed.compressionAlgorithm() != QResource::NoCompression
        || !unpackTasks(QByteArrayView(packed.data(), qsizetype(packed.size())), &tasks))
        problems.append(QStringLiteral("tasks.bin: missing or damaged"));
    for (int n = 1; n <= tasks.size() && data.Uslowie_L.exists(n); ++n) {
        TextList& list = data.Uslowie_L(n);
        list.clear();
        for (const QString& row : tasks.at(n - 1))
            list.append(row);
    }

    for (int p = 1; p <= kPictures; ++p) {
        const QString name = QStringLiteral("g%1").arg(p, 2, 10, QLatin1Char('0'));
        Picture picture = data.Grafika_G.picture(p);
        picture.source = pictureFile(name);
        if (picture.source.isEmpty())
            problems.append(QStringLiteral("pictures/%1: missing").arg(name));
        data.Grafika_G.setPicture(p, picture);
    }
    Picture supporter = data.Grafika_W.picture(2);
    supporter.source = pictureFile(QStringLiteral("w2"));
    if (supporter.source.isEmpty())
        problems.append(QStringLiteral("pictures/w2: missing"));
    data.Grafika_W.setPicture(2, supporter);
    return problems;
}

} // namespace lesson
