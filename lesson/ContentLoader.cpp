#include "lesson/ContentLoader.h"

#include "lesson/TaskSource.h"

#include <QFile>

namespace lesson {
namespace {

QString numbered(const QString& folder, int n) { return QStringLiteral("%1/%2.txt").arg(folder).arg(n, 2, 10, QLatin1Char('0')); }

void loadTextArray(TextArray& array, int last, const QString& folder, QStringList* problems)
{
    for (int i = 1; i <= last; ++i) {
        bool ok = false;
        array.setText(i, readContentText(numbered(folder, i), &ok));
        if (!ok)
            problems->append(numbered(folder, i) + QStringLiteral(": missing"));
    }
}

QString pictureFile(const QString& root, const QString& name)
{
    for (const char* extension : {".jpg", ".gif"}) {
        const QString path = root + QStringLiteral("/pictures/") + name + QLatin1String(extension);
        if (QFile::exists(path))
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

QStringList loadContent(LessonData& data, const QString& root)
{
    QStringList problems;
    loadTextArray(data.Podtochki, kPlanTexts, root + QStringLiteral("/points"), &problems);
    loadTextArray(data.Dopyln_M, kMaterialTexts, root + QStringLiteral("/material"), &problems);
    loadTextArray(data.infoTexts, kAuthorTexts, root + QStringLiteral("/authors"), &problems);
    loadTextArray(data.Glos, kTerms, root + QStringLiteral("/glossary"), &problems);

    bool ok = false;
    const QStringList terms = readContentText(root + QStringLiteral("/glossary/terms.txt"), &ok).split(QStringLiteral("\r\n"));
    if (!ok || terms.size() != kTerms)
        problems.append(QStringLiteral("glossary/terms.txt: %1 terms instead of %2").arg(ok ? terms.size() : 0).arg(kTerms));
    TextList& termList = data.glos_All(0);
    while (termList.count() > 1)
        termList.removeLast();
    if (ok)
        for (const QString& term : terms)
            termList.append(term);

    QFile packed(root + QStringLiteral("/tasks.bin"));
    QList<QStringList> tasks;
    if (!packed.open(QIODevice::ReadOnly) || !unpackTasks(packed.readAll(), &tasks))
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
        picture.source = pictureFile(root, name);
        if (picture.source.isEmpty())
            problems.append(QStringLiteral("pictures/%1: missing").arg(name));
        data.Grafika_G.setPicture(p, picture);
    }
    Picture supporter = data.Grafika_W.picture(2);
    supporter.source = pictureFile(root, QStringLiteral("w2"));
    if (supporter.source.isEmpty())
        problems.append(QStringLiteral("pictures/w2: missing"));
    data.Grafika_W.setPicture(2, supporter);
    return problems;
}

} // namespace lesson
