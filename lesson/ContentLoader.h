#pragma once

#include "lesson/LessonData.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace lesson {

inline constexpr int kPlanTexts = 6;
inline constexpr int kMaterialTexts = 9;
inline constexpr int kAuthorTexts = 3;
inline constexpr int kTerms = 28;
inline constexpr int kPictures = 17;

// The embedded content of the lesson (see docs/content-format.md).
inline const QString kContentRoot = QStringLiteral(":/content");

// A content text as its author writes it: UTF-8, line ends turned into CR LF, a final line end
// dropped. A missing file reads as the empty text and sets *ok to false.
QString readContentText(const QString& path, bool* ok = nullptr);

// The form the build embeds a text in: the characters exactly as the program keeps them
// (UTF-16, little-endian), so that reading an embedded text converts nothing.
QByteArray storedText(const QString& text);
// The text that storedText stored, read where it lies: the bytes must outlive the text, as the
// program's embedded files do.
QString storedTextInPlace(QByteArrayView bytes);

// Fills the long texts, the terms, the tasks and the pictures from the embedded content;
// returns what was missing or damaged (empty when the whole lesson is there).
QStringList loadContent(LessonData& data);

} // namespace lesson
