#pragma once

#include "lesson/LessonData.h"

#include <QString>

#include <cstdint>

namespace lesson {

// The look that "Запис" passes on to the lesson, tasks and focus windows, and that
// "Цвят/шрифт" starts from: each window colours its own controls with it. The appearance
// table `List_Un`(2) keeps it between the two.
struct Look {
    std::int32_t windowBack = 0; // colours as lesson colour values
    std::int32_t buttonBack = 0;
    std::int32_t textBack = 0;
    std::int32_t textColour = 0;
    QString fontName;
    double fontSize = 0;
};

// The look as the appearance table holds it.
Look readLook(const LessonData& data);
// Into the appearance table: the colours as numbers, the size in the locale's number form.
void storeLook(LessonData& data, const Look& look);

} // namespace lesson
