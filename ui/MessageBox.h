#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Every message box of the lesson and of the settings form is set up here; the lesson's tests
// script the answers through setAnswerer. Needs Qt Widgets alone (the library lesson_message_box).
// Every member has a default, so a message is written with designated initializers.
struct Message {
    enum class Buttons { Ok, YesNo };
    enum class Icon { None, Stop, Warning, Question };
    QString title{};
    QString text{}; // lines joined with CR LF
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 1; // 1 or 2
};

class MessageBox {
public:
    // Returns "Yes" when the Yes button closed the box, "No" for any other way of closing it.
    // A hidden parent cannot hold the box: it then stands alone.
    static QString ask(const Message& message, QWidget* parent = nullptr);

    // Answers instead of the user: true means Yes. An empty answerer restores the real boxes.
    using Answerer = std::function<bool(const Message&)>;
    static void setAnswerer(Answerer answerer);
};

} // namespace ui
