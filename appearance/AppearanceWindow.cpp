#include "appearance/AppearanceWindow.h"

#include "lesson/Numbers.h"

#include <QAction>
#include <QFontDatabase>
#include <QTextDocument>

using namespace lesson;

namespace {

const int kSliderTops[3] = {1560, 2040, 2520};
const int kSlotTops[4] = {1560, 2040, 2520, 3000};

QString colourText(ui::ColourValue colour) { return plainInteger(colour); }

ui::Label* makeLabel(QWidget* parent, const QString& name, const QString& caption, const QString& tip,
                     int left, int top, int width, int height)
{
    auto* label = new ui::Label(parent, name);
    label->setCaption(caption);
    label->setToolTip(tip);
    label->move(left, top, width, height);
    return label;
}

} // namespace

AppearanceWindow::AppearanceWindow(lesson::LessonData& data)
    : ui::Window(QStringLiteral("AppearanceWindow"), QStringLiteral("Формиране на цвят/избор на шрифт")),
      m_data(data)
{
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    setBackColor(ui::rgb(128, 128, 128));
    // The window's own captions and lists are smaller than the preview, so they fit their boxes.
    const QFont captionFont(QStringLiteral("Arial"), 8);

    picColor = new ui::PictureBox(client(), QStringLiteral("picColor"));
    picColor->move(240, 120, 5055, 915);
    picColor->setToolTip(QStringLiteral("Получен изходен цвят"));

    Label_Cv[3] = makeLabel(client(), QStringLiteral("Label_Cv_3"), QStringLiteral("Цвят"),
                                QStringLiteral("Показва цифровата стойност на формирания цвят в 16-ична бройна система "),
                                795, 1150, 4020, 255);

    const char* letters[3] = {"Ч", "З", "С"};
    const char* values[3] = {"R", "G", "B"};
    const ui::ColourValue drawn[3] = {ui::rgb(255, 0, 0), ui::rgb(0, 255, 0), ui::rgb(0, 0, 255)};
    const char* sliderTips[3] = {"Промяна на стойн остта на червената съставка ",
                                 "Промяна на стойн остта на зелената съставка ",
                                 "Промяна на стойн остта на синята съставка "};
    const char* valueTips[3] = {"Цифрова стойност на червения цвят в обхвата [0 - 255] ",
                                "Цифрова стойност на зеления цвят в обхвата [0 - 255] ",
                                "Цифрова стойност на синия цвят в обхвата [0 - 255] "};
    for (int c = 0; c < 3; ++c) {
        Label_Cv[c] = makeLabel(client(), QStringLiteral("Label_Cv_%1").arg(c), QString::fromUtf8(letters[c]),
                                    QString(), 120, kSliderTops[c], 320, 315);
        Label_Cv[c]->setForeColor(drawn[c]);
        Slider1[c] = new ui::Slider(client(), QStringLiteral("Slider1_%1").arg(c));
        Slider1[c]->move(440, kSliderTops[c], 3000, 315);
        Slider1[c]->setToolTip(QString::fromUtf8(sliderTips[c]));
        connect(Slider1[c], &ui::Slider::scrolled, this, [this, c] { Slider1_Scroll(c); });
        Label_ST[c] = makeLabel(client(), QStringLiteral("Label_ST_%1").arg(c), QString::fromUtf8(values[c]),
                                    QString::fromUtf8(valueTips[c]), 3440, kSliderTops[c], 315, 315);
        Label_ST[c]->setForeColor(drawn[c]);
        Label_ST[c]->label()->setWordWrap(false);
    }

    const char* slotCaptions[4] = {"Цвят форма", "Фон текст", "Цвят текст", "Цвят бутон"};
    const char* optionTips[4] = {" За настройване цвета на фона на формата ",
                                 " За настройване цвета на фона в текстовите полета ",
                                 " За настройване цвета на текста в текстовите полета ",
                                 " За настройване цвета на фона на бутоните "};
    const char* captionTips[4] = {"За настройване цвета на фона на формата ",
                                  "За настройване цвета на фона в текстовите полета ",
                                  " За настройване цвета на текста в текстовите полета ",
                                  " За настройване цвета на фона на бутоните "};
    for (int k = 0; k < 4; ++k) {
        Option1[k] = new ui::OptionButton(client(), QStringLiteral("Option1_%1").arg(k));
        Option1[k]->move(3860, kSlotTops[k], 345, 285);
        Option1[k]->setToolTip(QString::fromUtf8(optionTips[k]));
        connect(Option1[k], &ui::OptionButton::clicked, this, [this, k] { Option1_Click(k); });
        Label_Cv[5 + k] = makeLabel(client(), QStringLiteral("Label_Cv_%1").arg(5 + k), QString::fromUtf8(slotCaptions[k]),
                                    QString::fromUtf8(captionTips[k]), 4200, kSlotTops[k], 1155, 285);
    }
    Option1[0]->setChecked(true);

    List_font[0] = new ui::ListBox(client(), m_fontNamesModel, QStringLiteral("List_font_0"));
    List_font[0]->move(600, 2900, 2655, 1200);
    List_font[0]->setToolTip(QStringLiteral(" Определя избрания шрифт "));

    Label_Cv[4] = makeLabel(client(), QStringLiteral("Label_Cv_4"), QStringLiteral("Размер  шрифт"),
                                QStringLiteral("Показва размера на буквите във формирания текст "), 3860, 3450, 1490,
                                285);

    for (int size = 8; size <= 14; ++size)
        m_sizes.append(plainInteger(size));
    List_font[1] = new ui::ListBox(client(), m_sizesModel, QStringLiteral("List_font_1"));
    List_font[1]->move(3840, 3840, 855, 735);
    List_font[1]->setToolTip(QStringLiteral(" Определя размера на буквите "));
    for (int i = 0; i < 2; ++i)
        connect(List_font[i], &ui::ListBox::clicked, this, [this, i] { List_font_Click(i); });

    for (auto& label : Label_Cv)
        label->widget()->setFont(captionFont);
    for (auto& label : Label_ST)
        label->widget()->setFont(captionFont);
    for (auto& list : List_font)
        list->widget()->setFont(captionFont);

    // The preview keeps the window's font until a font or size is chosen.
    Text_Cv0 = new ui::TextBox(client(), QStringLiteral("Text_Cv_0"));
    Text_Cv0->move(600, 4200, 2655, 405);
    Text_Cv0->setToolTip(QStringLiteral("Полето илюстрира шрифт, размер на букви, цвят и фон на букви "));
    Text_Cv0->edit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text_Cv0->edit()->document()->setDocumentMargin(1);
    Text_Cv0->setText(QStringLiteral("Шрифт"));
    Text_Cv0->setCentered(true);

    mnu_zapis = addMenuEntry(QStringLiteral("&Запис"), QStringLiteral("mnu_zapis"));
    mnu_Otkaz = addMenuEntry(QStringLiteral("&Отказ"), QStringLiteral("mnu_Otkaz"));
    QObject::connect(mnu_zapis, &QAction::triggered, this, [this] { mnu_zapis_Click(); });
    QObject::connect(mnu_Otkaz, &QAction::triggered, this, [this] { mnu_Otkaz_Click(); });
    // Sized once the menu bar has its entries, so the menu does not eat into the client area.
    setClientSize(5535, 4710);
}

AppearanceWindow::~AppearanceWindow() = default;

// Closing through the frame applies nothing, like "Отказ".
bool AppearanceWindow::queryClose()
{
    mnu_Otkaz_Click();
    return true;
}

void AppearanceWindow::Form_Load()
{
    m_state.referenceFontName = table().row(LookRow::FontName);
    Fill_Font_List();
    const QString size = table().row(LookRow::FontSize);
    Text_Cv0->setFontSize(readLocaleNumber(size));
    for (int i = 0; i < m_sizes.count(); ++i)
        if (m_sizes.row(i) == size) {
            List_font[1]->setSelectedIndex(i);
            break;
        }
    Opredeli_cwqt();
    for (int c = 0; c < 3; ++c)
        Slider1[c]->setValue(int(readInteger(table().row(colourRow(0) + 1 + c))));
}

void AppearanceWindow::Fill_Font_List()
{
    m_fontNames.clear();
    for (const QString& family : QFontDatabase::families())
        m_fontNames.append(family);
    for (int i = 0; i < m_fontNames.count(); ++i)
        if (m_fontNames.row(i) == m_state.referenceFontName) {
            List_font[0]->setSelectedIndex(i);
            break;
        }
}

void AppearanceWindow::Opredeli_cwqt()
{
    const ui::ColourValue c0 = colourValue(table().row(colourRow(0)));
    picColor->setBackColor(c0);
    Option1[0]->setBackColor(c0);
    const ui::ColourValue c1 = colourValue(table().row(colourRow(1)));
    Text_Cv0->setBackColor(c1);
    Option1[1]->setBackColor(c1);
    const ui::ColourValue c2 = colourValue(table().row(colourRow(2)));
    Text_Cv0->setForeColor(c2);
    Option1[2]->setBackColor(c2);
    const ui::ColourValue c3 = colourValue(table().row(colourRow(3)));
    Option1[3]->setBackColor(c3);
    for (int k = 0; k < 4; ++k) {
        cwetowe_RGB(colourValue(table().row(colourRow(k))));
        table().setRow(colourRow(k) + 1, plainInteger(m_state.red));
        table().setRow(colourRow(k) + 2, plainInteger(m_state.green));
        table().setRow(colourRow(k) + 3, plainInteger(m_state.blue));
    }
}

void AppearanceWindow::cwetowe_RGB(const ui::ColourValue& colour)
{
    // A desktop colour reference splits like any other value: the top byte is dropped.
    const auto bits = std::uint32_t(colour);
    m_state.red = int(bits & 0xFF);
    m_state.green = int((bits >> 8) & 0xFF);
    m_state.blue = int((bits >> 16) & 0xFF);
}

ui::ColourValue AppearanceWindow::composedColour() const
{
    return ui::rgb(Slider1[0]->value(), Slider1[1]->value(), Slider1[2]->value());
}

void AppearanceWindow::List_font_Click(int index)
{
    const QString chosen = List_font[index]->selectedText();
    if (index == 0) {
        Text_Cv0->setFontName(chosen);
        table().setRow(LookRow::FontName, chosen);
    } else {
        Text_Cv0->setFontSize(readNumber(chosen));
        table().setRow(LookRow::FontSize, plainInteger(roundHalfEven(Text_Cv0->realisedFontSize())));
    }
}

void AppearanceWindow::Option1_Click(int index)
{
    m_state.selectedSlot = std::uint8_t(index);
    for (int c = 0; c < 3; ++c)
        Slider1[c]->setValue(int(readInteger(table().row(colourRow(index) + 1 + c))));
    m_state.mixedColour = composedColour();
    Otdelni_Update();
}

void AppearanceWindow::Slider1_Scroll(int index)
{
    table().setRow(colourRow(m_state.selectedSlot) + 1 + index, plainInteger(Slider1[index]->value()));
    m_state.mixedColour = composedColour();
    table().setRow(colourRow(m_state.selectedSlot), colourText(m_state.mixedColour));
    Otdelni_Update();
}

void AppearanceWindow::Otdelni_Update()
{
    for (int c = 0; c < 3; ++c)
        Label_ST[c]->setCaption(plainInteger(Slider1[c]->value()));
    switch (m_state.selectedSlot) {
    case 0:
        setBackColor(m_state.mixedColour);
        Option1[0]->setBackColor(m_state.mixedColour);
        break;
    case 1:
        Text_Cv0->setBackColor(m_state.mixedColour);
        Option1[1]->setBackColor(m_state.mixedColour);
        break;
    case 2:
        Text_Cv0->setForeColor(m_state.mixedColour);
        Option1[2]->setBackColor(m_state.mixedColour);
        break;
    default:
        Option1[3]->setBackColor(m_state.mixedColour);
        break;
    }
    picColor->setBackColor(m_state.mixedColour);
    Label_Cv[3]->setCaption(QStringLiteral("Цвят в 10/16-тичен код =") + QStringLiteral(" ") +
                            plainInteger(m_state.mixedColour) + QStringLiteral(" /H") +
                            QString::number(std::uint32_t(m_state.mixedColour), 16).toUpper());
}

void AppearanceWindow::mnu_zapis_Click()
{
    // The font is the preview's, so a captured name no font has is never passed on.
    table().setRow(LookRow::FontName, Text_Cv0->fontName());
    emit lookSaved(readLook(m_data));
    emit closed();
}

void AppearanceWindow::mnu_Otkaz_Click() { emit closed(); }
