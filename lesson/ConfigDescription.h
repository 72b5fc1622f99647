#pragma once

#include "lesson/ConfigFormat.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

// The readable form of a lesson configuration file: "key = value" lines that a teacher writes
// and that tools/lcfwriter turns into NAME.LCF and prints back (docs/configuration.md).
namespace lesson {

struct ConfigDescription {
    using Values = std::array<std::int16_t, lcf::kValueCount>;

    QString identifier;             // record 4's text
    std::int32_t version = 0;       // record 3's count: the version number x 100
    std::int32_t edition = 0;       // record 4's count: the edition date
    std::int32_t tasksKept = 0;     // record 1's count
    std::int32_t tasksOffered = 0;  // record 2's count
    Values switches{};              // record 1: switch n is element n - 1
    Values difficulty{};            // record 2: task n is element n - 1
    Values hintTime{};              // record 3
    Values allowance{};             // record 4
    Values viewingFactor{};         // record 5: plan point d is element d - 1

    bool operator==(const ConfigDescription&) const = default;
};

// One key of the description and where the file keeps it: the one list of what a configuration
// holds. The parser, the printer, the file's encoder and decoder and the settings window take
// their keys from here, and docs/configuration.md's key table is checked against it.
struct DescriptionField {
    QLatin1StringView key; // written "key", or "key.n" for value n (1..lcf::kValueCount)
    lcf::Record record;    // the record whose text, count or values hold it
    // Exactly one is set: the record's text, its count, or its values (value n is element n - 1).
    QString ConfigDescription::*text = nullptr;
    std::int32_t ConfigDescription::*count = nullptr;
    ConfigDescription::Values ConfigDescription::*values = nullptr;
    std::int64_t min = 0; // a number outside [min, max] is refused; the text has checks of its own
    std::int64_t max = 0;
    // Printed beside the key; for values, the heading of the block that they open. Values with
    // no heading of their own are printed in the block before them, the same n together.
    QString comment = {};
    QString (*valueComment)(int n) = nullptr; // printed beside value n, when set

    bool indexed() const { return values != nullptr; }
};

// Every key in the printed order: the required ones first.
const QList<DescriptionField>& descriptionFields();
const DescriptionField& descriptionField(std::int32_t ConfigDescription::*count);
const DescriptionField& descriptionField(ConfigDescription::Values ConfigDescription::*values);

struct DescriptionError {
    int line = 0;           // from 1
    QString message;        // in Bulgarian
    bool wholeText = false; // a fault of no one line (a required key missing); line is the last
};

// A description saved on a Bulgarian Windows machine is often Windows-1251: a text that is not
// valid UTF-8 is read as Windows-1251 (Cyrillic in Windows-1251 is practically never valid
// UTF-8). Byte-order marks stay in the text; the parser skips one at the start of a line.
QString decodeDescription(const QByteArray& text);

// Reads a description in UTF-8 or, when the text is not valid UTF-8, in Windows-1251. Every
// fault is collected; on any fault the result is false and *description is not to be used.
bool parseConfigDescription(const QByteArray& text, ConfigDescription* description, QList<DescriptionError>* errors);

// The normal form: every key once, in a fixed order, with the meaning of each as a comment.
QString printConfigDescription(const ConfigDescription& description);

// The 600 bytes of the file. The identifier must have passed the parser's checks.
QByteArray encodeConfiguration(const ConfigDescription& description);

// The values of a file as the lesson would take them; false with the reason when the lesson
// would reject the file's format.
bool decodeConfiguration(const QByteArray& file, ConfigDescription* description, QString* error);

// How many bytes of the file that the lesson never reads are not zero (a written file has none).
int unreadNonZeroBytes(const QByteArray& file);

} // namespace lesson
