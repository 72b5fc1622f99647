#pragma once

#include <QString>

// The user's folders as the operating system knows them.
namespace launcher {

// A session started without HOME (a broken menu environment) still has a home folder in the
// user database: HOME is set from it, so that the lesson folder is the usual one.
void setHomeWhenUnset();

// A folder for the user alone under the system's temporary folder; it may not exist yet.
QString privateTemporaryFolder();

// Makes the folder if needed; true only when it is a real folder that nobody else can change.
bool makePrivateFolder(const QString& folder);

} // namespace launcher
