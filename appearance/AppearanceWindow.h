#pragma once

#include "lesson/LessonData.h"
#include "lesson/Look.h"
#include "lesson/TextListModel.h"
#include "ui/Colour.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/OptionButton.h"
#include "ui/PictureBox.h"
#include "ui/Slider.h"
#include "ui/TextBox.h"
#include "ui/Window.h"

#include <array>
#include <cstdint>

class QAction;

// "Формиране на цвят/избор на шрифт": four colours mixed from red, green and blue, a font and
// a size for the lesson's text fields. Every choice goes into the appearance table at once;
// the other windows take the look only through "Запис".
class AppearanceWindow : public ui::Window {
    Q_OBJECT
    // The rows live in their models, which the window owns and which outlive the list boxes.
    lesson::TextListModel* m_fontNamesModel = new lesson::TextListModel(this, true);
    lesson::TextList& m_fontNames = m_fontNamesModel->rows();
    lesson::TextListModel* m_sizesModel = new lesson::TextListModel(this);
    lesson::TextList& m_sizes = m_sizesModel->rows();

public:
    explicit AppearanceWindow(lesson::LessonData& data);
    ~AppearanceWindow() override;

    void Form_Load();

    // The colour slot whose colour lives in table row 4k + 3 and its parts in the three after it.
    static constexpr int colourRow(int slot) { return 4 * slot + 3; }

    // State, fresh with every load
    struct State {
        std::uint8_t selectedSlot = 0;
        ui::ColourValue mixedColour = 0;
        int red = 0, green = 0, blue = 0;
        QString referenceFontName;
    };
    const State& state() const { return m_state; }

signals:
    // "Запис": the lesson, tasks and focus windows take the look; then, as after "Отказ",
    // the window is done with.
    void lookSaved(const lesson::Look& look);
    void closed();

protected:
    bool queryClose() override;

private:
    // Handlers and steps of this window alone
    void Fill_Font_List();
    void Opredeli_cwqt();
    void Otdelni_Update();
    void cwetowe_RGB(const ui::ColourValue& colour);
    void List_font_Click(int index);
    void Option1_Click(int index);
    void Slider1_Scroll(int index);
    void mnu_zapis_Click();
    void mnu_Otkaz_Click();

    ui::PictureBox* picColor = nullptr;
    std::array<ui::Label*, 9> Label_Cv{};
    std::array<ui::Slider*, 3> Slider1{};
    std::array<ui::Label*, 3> Label_ST{};
    std::array<ui::OptionButton*, 4> Option1{};
    std::array<ui::ListBox*, 2> List_font{}; // 0 the fonts, 1 the sizes
    ui::TextBox* Text_Cv0 = nullptr;
    QAction* mnu_zapis = nullptr;
    QAction* mnu_Otkaz = nullptr;
    State m_state;

    lesson::NamedRows<lesson::LookRow> table() { return m_data.appearance(); }
    ui::ColourValue composedColour() const;

    lesson::LessonData& m_data;
};
