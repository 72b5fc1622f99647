#pragma once

#include <QString>

namespace settings {

// Where the window opens and first saves the lesson's configuration, and what it says of it:
// the machine's class folder, whose file every student's lesson takes at its start; without
// one, or when it cannot be reached, the folder the launcher starts the lesson in then.
struct ConfigurationPlace {
    QString folder;
    QString classFolder; // set on the machine; empty when none is

    bool forTheClass() const { return !classFolder.isEmpty() && folder == classFolder; }
    bool classUnreachable() const { return !classFolder.isEmpty() && folder != classFolder; }

    // The caption of the folder's row, the sentence under it, and what the window says above
    // its pages (empty without a class folder).
    QString caption() const;
    QString help(const QString& fileName) const;
    QString notice(const QString& fileName) const;
};

ConfigurationPlace configurationPlace();

} // namespace settings
