#include "TestSupport.h"

ScriptedAnswers::ScriptedAnswers()
{
    ui::MessageBox::setAnswerer([this](const ui::Message& message) {
        m_asked.append(message);
        return m_answers.isEmpty() ? false : m_answers.takeFirst();
    });
}

ScriptedAnswers::~ScriptedAnswers() { ui::MessageBox::setAnswerer(nullptr); }
