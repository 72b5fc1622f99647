#pragma once

#include "lesson/LessonData.h"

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

// A content text: UTF-8, line ends turned into CR LF, a final line end dropped.
// A missing file reads as the empty text and sets *ok to false.
QString readContentText(const QString& path, bool* ok = nullptr);

// Fills the long texts, the terms, the tasks and the pictures; returns what was missing or
// damaged (empty when the whole lesson is there).
QStringList loadContent(LessonData& data, const QString& root = kContentRoot);

} // namespace lesson
