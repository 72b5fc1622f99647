#include "lesson/ContentLoader.h"

#include "lesson/TaskSource.h"

#include <QFile>
#include <QResource>
#include <QtEndian>

#include <cstring>
#include <iterator>

namespace lesson {
namespace {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the embedded texts are stored in this machine's byte order");

// "07.txt" for 7.
QString numbered(int n)
{
    const char16_t name[] = {char16_t(u'0' + n / 10 % 10), char16_t(u'0' + n % 10), u'.', u't', u'x', u't'};
    return QString(reinterpret_cast<const QChar*>(name), std::size(name));
}

// The names in an embedded folder, found in one look-up (a QDir listing costs many).
struct EmbeddedFolder : QResource {
    using QResource::children;
    using QResource::QResource;
};

// An embedded text, read where the program's image holds it: no copy, no conversion. The build
// stores every text uncompressed (content/CMakeLists.txt); a text that is not reads as empty.
QString embeddedText(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return QString();
    return storedTextInPlace(QByteArrayView(resource.data(), qsizetype(resource.size())));
}

// The texts 01..last of a folder, each read when it is first read; the missing ones are named now.
void takeTexts(TextArray& array, int last, const QString& folder, QStringList* problems)
{
    const QStringList present = EmbeddedFolder(folder).children();
    for (int i = 1; i <= last; ++i)
        if (!present.contains(numbered(i)))
            problems->append(folder + u'/' + numbered(i) + QStringLiteral(": missing"));
    array.setSource([folder, last](int i) { return i >= 1 && i <= last ? embeddedText(folder + u'/' + numbered(i)) : QString(); });
}

// The embedded file of the picture called name (without its extension); empty when there is none.
QString pictureFile(const QStringList& present, const QString& name)
{
    for (const char* extension : {".jpg", ".gif"})
        if (present.contains(name + QLatin1String(extension)))
            return kContentRoot + QStringLiteral("/pictures/") + name + QLatin1String(extension);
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
    takeTexts(data.Podtochki, kPlanTexts, kContentRoot + QStringLiteral("/points"), &problems);
    takeTexts(data.Dopyln_M, kMaterialTexts, kContentRoot + QStringLiteral("/material"), &problems);
    takeTexts(data.infoTexts, kAuthorTexts, kContentRoot + QStringLiteral("/authors"), &problems);
    takeTexts(data.Glos, kTerms, kContentRoot + QStringLiteral("/glossary"), &problems);

    const QString termText = embeddedText(kContentRoot + QStringLiteral("/glossary/terms.txt"));
    const QStringList terms = termText.isEmpty() ? QStringList() : termText.split(QStringLiteral("\r\n"));
    if (terms.size() != kTerms)
        problems.append(QStringLiteral("glossary/terms.txt: %1 terms instead of %2").arg(terms.size()).arg(kTerms));
    TextList& termList = data.glos_All(0);
    while (termList.count() > 1)
        termList.removeLast();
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

    const QStringList pictures = EmbeddedFolder(kContentRoot + QStringLiteral("/pictures")).children();
    for (int p = 1; p <= kPictures; ++p) {
        const QString name = QStringLiteral("g%1").arg(p, 2, 10, QLatin1Char('0'));
        Picture picture = data.Grafika_G.picture(p);
        picture.source = pictureFile(pictures, name);
        if (picture.source.isEmpty())
            problems.append(QStringLiteral("pictures/%1: missing").arg(name));
        data.Grafika_G.setPicture(p, picture);
    }
    Picture supporter = data.Grafika_W.picture(2);
    supporter.source = pictureFile(pictures, QStringLiteral("w2"));
    if (supporter.source.isEmpty())
        problems.append(QStringLiteral("pictures/w2: missing"));
    data.Grafika_W.setPicture(2, supporter);
    return problems;
}

} // namespace lesson
