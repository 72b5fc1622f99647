#include "ui/MenuLetters.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <array>

namespace ui {
namespace {

// The keys of a US keyboard's letter rows, and under each key the letter it types in each
// Cyrillic layout ("-": none of use for a menu).
constexpr QStringView kLatinKeys = u"`qwertyuiop[]asdfghjkl;'\\zxcvbnm,./";
constexpr std::array<QStringView, 3> kCyrillicKeys = {
    u"чявертъуиопшщасдфгхйкл--юзьцжбнм---", // traditional phonetic
    u"ючшертъуиопящасдфгхйкл--ьзжцвбнм---", // new phonetic
    u"--уеишщксдзц-ьяаожгтнвмч-юйъэфхпрлб", // BDS
};
static_assert(kCyrillicKeys[0].size() == kLatinKeys.size() && kCyrillicKeys[1].size() == kLatinKeys.size()
              && kCyrillicKeys[2].size() == kLatinKeys.size());

// The menu letters a key stands for, in the order they are tried.
QString lettersOfKey(const QKeyEvent& key)
{
    QString letters;
    const QString typed = key.text();
    if (typed.size() == 1 && typed[0].isPrint())
        letters += typed[0].toUpper();
    // With Alt a key may come without its text; the code of a Latin key is its character.
    if (key.key() > 0x20 && key.key() < 0x7f) {
        const qsizetype place = kLatinKeys.indexOf(QChar(key.key()).toLower());
        for (QStringView layout : kCyrillicKeys)
            if (place >= 0 && layout[place] != u'-')
                letters += layout[place].toUpper();
    }
    return letters;
}

QChar letterOf(const QAction* entry)
{
    const QString caption = entry->text();
    const qsizetype at = markedLetter(caption);
    return at < 0 ? QChar() : caption[at].toUpper();
}

} // namespace

qsizetype markedLetter(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return i + 1;
        ++i;
    }
    return -1;
}

QAction* entryForMenuKey(const QList<QAction*>& entries, const QKeyEvent& key)
{
    for (QChar letter : lettersOfKey(key))
        for (QAction* entry : entries)
            if (entry->isVisible() && entry->isEnabled() && letterOf(entry) == letter)
                return entry;
    return nullptr;
}

bool LatinMenuKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QAction* entry = entryForMenuKey(static_cast<QWidget*>(watched)->actions(), *key);
    if (!entry)
        return false;
    const QChar letter = letterOf(entry);
    if (key->text().toUpper() == letter)
        return false; // its own letter: the menu knows it
    QKeyEvent asLetter(QEvent::KeyPress, letter.unicode(), key->modifiers(), QString(letter.toLower()));
    QCoreApplication::sendEvent(watched, &asLetter);
    return true;
}

} // namespace ui
