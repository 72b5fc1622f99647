#pragma once

#include "ui/MessageBox.h"

#include <QList>
#include <QString>

// Answers the program's questions in tests and keeps what was asked.
class ScriptedAnswers {
public:
    ScriptedAnswers();
    ~ScriptedAnswers();
    // The next questions are answered with these, in order; after them every answer is No.
    void answer(std::initializer_list<bool> yes) { m_answers.append(QList<bool>(yes)); }
    const QList<ui::Message>& asked() const { return m_asked; }
    void clear() { m_asked.clear(), m_answers.clear(); }

private:
    QList<ui::Message> m_asked;
    QList<bool> m_answers;
};
