#pragma once

#include <QObject>
#include <QString>

class QAction;
class QKeyEvent;

namespace ui {

// The menu letters are Cyrillic, and a student typing C++ has a Latin layout on. The key of a
// menu letter chooses its entry all the same: the Latin letter (US layout) on the key that
// carries the Cyrillic letter in the Bulgarian traditional phonetic, new phonetic or BDS layout
// stands for it. Where those layouts put two letters of one menu on the key, the first of
// them in that order wins.

// The position of the letter a caption marks with a single "&"; -1 when none.
qsizetype markedLetter(const QString& caption);

// The entry of these, shown and enabled, that the key chooses: by the letter it types, or else
// by its place on the keyboard. Null when none.
QAction* entryForMenuKey(const QList<QAction*>& entries, const QKeyEvent& key);

// On a menu or a menu bar with the keyboard: a Latin key that stands for one of its letters
// reaches it as that letter.
class LatinMenuKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ui
