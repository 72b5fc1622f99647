#include "ui/LessonStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <qdrawutil.h>

namespace ui {

LessonStyle::LessonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void LessonStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control == CC_ScrollBar && bar)
        drawScrollBar(*bar, painter, widget);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void LessonStyle::drawScrollBar(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) const
{
    const QPalette& palette = bar.palette;
    const QBrush face = palette.brush(QPalette::Button);
    painter->fillRect(bar.rect, palette.color(QPalette::Button).darker(125));

    const bool horizontal = bar.orientation == Qt::Horizontal;
    const bool canMove = bar.maximum > bar.minimum && (bar.state & State_Enabled);
    struct Part {
        SubControl control;
        PrimitiveElement arrow; // PE_CustomBase: none
        bool shown;
    };
    const Part parts[] = {
        {SC_ScrollBarSubLine, horizontal ? PE_IndicatorArrowLeft : PE_IndicatorArrowUp, true},
        {SC_ScrollBarAddLine, horizontal ? PE_IndicatorArrowRight : PE_IndicatorArrowDown, true},
        {SC_ScrollBarSlider, PE_CustomBase, canMove},
    };
    for (const Part& part : parts) {
        if (!part.shown || !(bar.subControls & part.control))
            continue;
        const QRect area = subControlRect(CC_ScrollBar, &bar, part.control, widget);
        if (area.isEmpty())
            continue;
        const bool pressed = (bar.activeSubControls & part.control) && (bar.state & State_Sunken);
        qDrawShadePanel(painter, area, palette, pressed, 1, &face);
        if (part.arrow == PE_CustomBase)
            continue;
        QStyleOption arrow(bar);
        arrow.rect = area;
        if (!canMove)
            arrow.state &= ~State_Enabled;
        drawPrimitive(part.arrow, &arrow, painter, widget);
    }
}

} // namespace ui
