#pragma once

#include <QList>
#include <QString>

// The launcher's rules: which folder the lesson starts in, and that it holds a configuration
// the lesson can use. Qt Core only; the launcher's window and the process start are elsewhere.
namespace launcher {

// A folder the lesson may start in. A temporary one is made private to the user before use.
struct Place {
    QString folder{};
    bool temporary = false;
    QString classConfiguration{}; // the class's LINPROG.LCF, put into the folder at every start
};

// Best first: the user's lesson folder; the same name in the home folder; the same name in a
// temporary folder of the user's own. A place whose base is unknown (no home) is left out.
QList<Place> lessonPlaces();

// A student's folder in the class folder: the teacher's configuration there always wins.
Place studentPlace(const QString& classFolder, const QString& studentFolder);

struct Preparation {
    QString folder; // where the lesson starts; empty when no place could be written
    QString notice; // one sentence for the user; empty when the lesson starts where it always does
    QString refused{}; // why the lesson must not start at all, one sentence; empty when it may
};

// Takes the first place that can be written and puts the template into it when it holds no
// configuration the lesson can use; a file or link in the way of a folder is never touched.
// places.first() is where the lesson usually starts.
Preparation prepareLessonFolder(const QList<Place>& places, const QString& templatePath);

// True when the folder's LINPROG.LCF needs the template: nothing there, or a file that the
// lesson cannot read as a configuration. A configuration the lesson reads (a teacher's) is kept,
// and so is another lesson's valid file and a folder of that name.
bool needsTemplate(const QString& folder);

} // namespace launcher
