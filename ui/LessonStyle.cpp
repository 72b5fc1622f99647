/*
 * Wraps Fusion and alters only a few requests, passing all others to it. Scroll bars get solid
 * fills and shaded panels instead of Fusion's own drawing. List and text box frames (any
 * QAbstractScrollArea) get a ring that marks focus. The menu bar entry reached from the keyboard
 * is drawn sunken, lone-Alt menu navigation is turned on, and tool bar extension icons are cached.
 * pixelMetric and drawBoxFrame share kBoxFrameWidth, so the ring fills exactly the margin the view
 * reserves.
 */
#include "ui/LessonStyle.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleFactory>
#include <qdrawutil.h>

namespace ui {

// QProxyStyle takes ownership of the Fusion instance it is given.
LessonStyle::LessonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void LessonStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const
{
    // The cast gives null for options that are not slider options, so a scroll bar request without
    // one still goes to Fusion.
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control == CC_ScrollBar && bar)
        drawScrollBar(*bar, painter, widget);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

namespace {

// The focus mark's width around a list or a text box, in pixels.
constexpr int kBoxFrameWidth = 3;

// A null widget gives false, so frames drawn without a widget keep Fusion's look.
bool isBox(const QWidget* widget) { return qobject_cast<const QAbstractScrollArea*>(widget) != nullptr; }

} // namespace

void LessonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    // Fusion lights a menu bar entry only while its menu is open; the entry that F10, Alt or
    // the arrow keys have reached must show too.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item && (item->state & State_Selected)) {
        // A copy, so the caller's option is left untouched; State_Sunken makes Fusion paint the
        // entry as it does while its menu is open.
        QStyleOptionMenuItem reached(*item);
        reached.state |= State_Sunken;
        QProxyStyle::drawControl(element, &reached, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void LessonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (element == PE_Frame && isBox(widget))
        drawBoxFrame(*option, painter, widget);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int LessonStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Must match the ring drawBoxFrame paints: the view reserves this margin, and the ring fills
    // it exactly.
    if (metric == PM_DefaultFrameWidth && isBox(widget))
        return kBoxFrameWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

// The box that has the keyboard is framed in its own text colour, which the student has
// chosen to stand out on its background; the others keep a thin line on the box's colour.
void LessonStyle::drawBoxFrame(const QStyleOption& frame, QPainter* painter, const QWidget* widget) const
{
    const QRect outer = frame.rect;
    // The ring is the frame rect less its inset; for a 100×40 box it is the outer rect minus the
    // 94×34 interior, so the fill below never touches the content.
    const QRegion ring =
        QRegion(outer).subtracted(outer.adjusted(kBoxFrameWidth, kBoxFrameWidth, -kBoxFrameWidth, -kBoxFrameWidth));
    // save and restore scope the clip, so later painting, including the base style's frame, is not
    // clipped to the ring.
    painter->save();
    painter->setClipRegion(ring);
    const bool focused = frame.state & State_HasFocus;
    painter->fillRect(outer, frame.palette.color(focused ? QPalette::Text : QPalette::Base));
    painter->restore();
    // Unfocused, Fusion's thin line goes over the Base-coloured ring; focused, the solid
    // Text-coloured ring stands alone.
    if (!focused)
        QProxyStyle::drawPrimitive(PE_Frame, &frame, painter, widget);
}

int LessonStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
    // A lone Alt opens the menu bar, as desktop users expect; Fusion leaves it off.
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon LessonStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const
{
    const bool vertical = pixmap == SP_ToolBarVerticalExtensionButton;
    if (!vertical && pixmap != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(pixmap, option, widget);
    // Without an option, the application's direction chooses the cache entry.
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    // One cached icon for each of the four orientation and direction pairs; the reference lets the
    // first fetch store into the mutable cache.
    QIcon& icon = m_extensionIcons[vertical][direction == Qt::RightToLeft];
    if (icon.isNull())
        icon = QProxyStyle::standardIcon(pixmap, option, widget);
    return icon;
}

void LessonStyle::drawScrollBar(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) const
{
    const QPalette& palette = bar.palette;
    const QBrush face = palette.brush(QPalette::Button);
    // The groove is one solid colour: Button darkened to 80% (darker(125) divides brightness by
    // 1.25).
    painter->fillRect(bar.rect, palette.color(QPalette::Button).darker(125));

    const bool horizontal = bar.orientation == Qt::Horizontal;
    // The slider is drawn only for a non-empty range on an enabled bar; with minimum 0 and maximum
    // 0, only the two arrow buttons appear, their arrows greyed.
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
        // Parts the option does not ask for are skipped, so a partial repaint draws only those it
        // names.
        if (!part.shown || !(bar.subControls & part.control))
            continue;
        const QRect area = subControlRect(CC_ScrollBar, &bar, part.control, widget);
        if (area.isEmpty())
            continue;
        // Looks pressed only while it is the active part and the bar is held down.
        const bool pressed = (bar.activeSubControls & part.control) && (bar.state & State_Sunken);
        // A 1-pixel bevel filled with the Button brush: a solid fill, no gradient.
        qDrawShadePanel(painter, area, palette, pressed, 1, &face);
        if (part.arrow == PE_CustomBase)
            continue;
        QStyleOption arrow(bar);
        arrow.rect = area;
        // A bar that cannot move keeps its buttons but shows their arrows greyed.
        if (!canMove)
            arrow.state &= ~State_Enabled;
        // Goes through this style's own drawPrimitive, so the arrows take the same path as any
        // other primitive.
        drawPrimitive(part.arrow, &arrow, painter, widget);
    }
}

} // namespace ui
