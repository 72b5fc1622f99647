#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Every modal question of the program goes through here, so tests can script the answers.
struct Message {
    enum class Buttons { Ok, YesNo };
    enum class Icon { None, Stop };
    QString title;
    QString text; // lines joined with CR LF
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 1; // 1 or 2
};

class MessageBox {
public:
    // Returns "Yes" when the Yes button closed the box, "No" for any other way of closing it.
    static QString ask(const Message& message, QWidget* parent = nullptr);

    // Answers instead of the user: true means Yes. An empty answerer restores the real boxes.
    using Answerer = std::function<bool(const Message&)>;
    static void setAnswerer(Answerer answerer);
};

} // namespace ui
