// Compiled by table_names.cmake as it stands, which must build, and once with each WRONG_*
// macro, which must not: a table takes only its own names of instances and rows.
#include "lesson/LessonData.h"

QString readByName(lesson::LessonData& data)
{
#if defined(WRONG_INSTANCE)
    return data.List_Un(lesson::UrList::State).row(0);
#elif defined(WRONG_ROW)
    return data.lessonState().row(lesson::LookRow::TextBack);
#elif defined(ROW_NAME_ON_A_BARE_TABLE)
    return data.List_Ur(lesson::UrList::State).row(lesson::StateRow::LastTask);
#else
    return data.List_Ur(lesson::UrList::State).row(0) + data.lessonState().row(lesson::StateRow::LastTask) +
           data.appearance().row(lesson::LookRow::TextBack);
#endif
}
