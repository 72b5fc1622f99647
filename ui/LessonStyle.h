#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace ui {

// Fusion, which honours the lesson's colours everywhere, with flat scroll bars and a plain
// focus mark on lists and text boxes. Fusion fills its
// scroll bar grooves with gradients, and Qt hands every band of a gradient fill to a worker
// thread: the first paint started threads and every repaint of a text box or a list waited on
// them. Solid fills stay on the painting thread.
class LessonStyle : public QProxyStyle {
public:
    LessonStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    // Every menu bar asks for its extension button's icon, and Fusion reads its image files
    // each time; one icon serves all menu bars.
    mutable QIcon m_extensionIcons[2][2]; // [vertical][right to left]
    void drawBoxFrame(const QStyleOption& frame, QPainter* painter, const QWidget* widget) const;
    void drawScrollBar(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) const;
};

} // namespace ui
