// The lesson's first screen written the shortest way in bare Qt Widgets: the same maximized
// window, font, colours, menu and the controls a student sees at start, with the same texts,
// and nothing else (no hidden windows, no content, no lesson rules). The start-up figures
// compare the lesson with it, so what the first screen itself costs is told apart from what
// the program adds around it. Places are those the lesson gives its controls on a 1280 x 800
// screen.
#include "FirstShown.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

void colour(QWidget* widget, QPalette::ColorRole role, QColor value)
{
    QPalette palette = widget->palette();
    palette.setColor(role, value);
    widget->setPalette(palette);
    widget->setAutoFillBackground(role == QPalette::Window);
}

QWidget* area(QWidget* parent, QRect place, QColor fill)
{
    auto* shape = new QWidget(parent);
    shape->setGeometry(place);
    colour(shape, QPalette::Window, fill);
    return shape;
}

QPlainTextEdit* textBox(QWidget* parent, QRect place, const QString& text)
{
    auto* box = new QPlainTextEdit(text, parent);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setGeometry(place);
    colour(box, QPalette::Base, QColor(0, 128, 0));
    return box;
}

QLabel* button(QWidget* parent, QRect place, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setLineWidth(2);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    colour(label, QPalette::Window, QColor(192, 0, 0));
    return label;
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::Clock::time_point mainStart = bench::Clock::now();
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFont(QFont(QStringLiteral("Times New Roman"), 12));
    auto* client = new QWidget(&window);
    colour(client, QPalette::Window, QColor(128, 0, 0));
    window.setCentralWidget(client);

    QMenuBar* menu = window.menuBar();
    for (const char* entry : {"&Изход", "&Фокус", "&Цвят/шрифт", "&Задачи/Речник"})
        menu->addAction(QString::fromUtf8(entry));
    QMenu* information = menu->addMenu(QStringLiteral("И&нформация за урока"));
    for (const char* entry : {"&Допълнителен материал", "&Използвана литература && Internet site",
                              "Държавни &образователни изисквания", "&Продължителност на урока", "&Цел на урока",
                              "&Междупредметни връзки", "&Вътрешно предметни връзки", "&Необходими пособия",
                              "&Ход на урока"})
        information->addAction(QString::fromUtf8(entry));
    QMenu* authors = menu->addMenu(QStringLiteral("&Автори"));
    for (const char* entry : {"&Спонсор", "&Автор на урока", "&За програмата"})
        authors->addAction(QString::fromUtf8(entry));

    // Below the menu bar, as the lesson lays them out.
    area(client, {1238, 47, 22, 476}, QColor(192, 192, 0));     // time left to write the plan
    area(client, {38, 683, 1186, 19}, QColor(192, 0, 0));       // the progress tape
    area(client, {38, 683, 2, 19}, QColor(0, 192, 0));
    button(client, {11, 16, 79, 40}, QStringLiteral("Тема"));
    button(client, {11, 114, 79, 40}, QStringLiteral("План"));
    textBox(client, {124, 15, 1076, 86}, QStringLiteral("Обобщение линейни програми"));
    textBox(client, {200, 239, 1007, 407}, QStringLiteral("Съдържание на избраната точка/подточка от урока\n"));
    auto* plan = new QListWidget(client);
    plan->setGeometry(124, 114, 1077, 114);
    colour(plan, QPalette::Base, QColor(0, 128, 0));
    colour(plan, QPalette::Text, QColor(201, 206, 206));
    for (const char* row : {"1. Макроопределения", "2. Особености в различните компилатори",
                            "3. Примери за аритметични функции", "3а) библиотечна функция div от библиотека stdlib.h",
                            "3б) библиотечна функция modf от библиотека cmath",
                            "3в) библиотечни функции abs, fabs от библиотека cmath"})
        plan->addItem(QString::fromUtf8(row));

    return bench::showMaximizedUntilPainted(window, mainStart);
}
