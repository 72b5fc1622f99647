#pragma once

#include "ui/Colour.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QWidget>

namespace ui {

// What every control of a window has: a rectangle in twips within its window, visibility,
// availability, a tooltip, colours as lesson colour values and a font.
// The control keeps its own twips, so a designed rectangle reads back exactly.
// A control is a QObject child of its widget: the widget's Qt parent owns both, and a window
// holds plain pointers to its controls. Its connections to the widget are made with the
// control as the receiver, so none outlives it.
// A control may have its widget built late: when its parent is first shown (or, if the control
// is hidden then, when it is made visible) or when the widget is first asked for. Until then an
// empty stand-in widget keeps its place and owns it, and the control keeps what is set on it and
// reads it back as set, so a window that stays hidden costs little. Measured with bench/run
// (instructions from exec to the first paint): 82.3 M with late widgets, 89.7 M with every text
// and list box built at once, so they save about 8 % of the start-up (95.2 M against 102.5 M
// on an X screen).
class Control : public QObject {
    Q_OBJECT
public:
    explicit Control(QWidget* widget);

    // Builds a late widget now.
    QWidget* widget() const;

    double left() const { return m_left; }
    double top() const { return m_top; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    void move(double left, double top, double width, double height);
    void setLeft(double v) { move(v, m_top, m_width, m_height); }
    void setTop(double v) { move(m_left, v, m_width, m_height); }
    void setWidth(double v) { move(m_left, m_top, v, m_height); }
    void setHeight(double v) { move(m_left, m_top, m_width, v); }

    // The control's own flag, whether or not its window is shown.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    // A widget not built yet takes the focus its window gives when it is first shown.
    void setFocus();

    QString toolTip() const { return m_widget ? m_widget->toolTip() : m_toolTip; }
    // A control without a name of its own is named by its tooltip, so a screen reader can tell it.
    void setToolTip(const QString& text);
    void setAccessibleName(const QString& name);

    ColourValue backColor() const { return m_backColor; }
    virtual void setBackColor(ColourValue value);
    ColourValue foreColor() const { return m_foreColor; }
    virtual void setForeColor(ColourValue value);

    QString fontName() const { return font().family(); }
    double fontSize() const { return font().pointSizeF(); }
    void setFontName(const QString& name);
    void setFontSize(double points);
    // The size the font was realised in, which may differ from the size asked for (8 -> 8.25).
    double realisedFontSize() const;
    // A text field's look: its background, its text colour and its font.
    void setTextLook(ColourValue back, ColourValue text, const QString& fontName, double points);

protected:
    // A control whose bare widget makeWidget builds late; the control's settings are applied after it.
    using WidgetMaker = QWidget* (*)(QWidget* parent);
    Control(QWidget* parent, const QString& objectName, WidgetMaker makeWidget);
    // Applies a late control's settings of its own kind to its new widget.
    virtual void widgetBuilt() {}
    bool isBuilt() const { return m_widget != nullptr; }
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The palette roles a control paints its background and its text with.
    virtual void applyColours();
    QFont font() const;
    QPalette::ColorRole m_backRole = QPalette::Window;
    QPalette::ColorRole m_foreRole = QPalette::WindowText;

private:
    QWidget* m_widget;
    QWidget* m_parent;
    QWidget* m_placeholder = nullptr; // until built
    WidgetMaker m_makeWidget = nullptr;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;
    QString m_toolTip;
    QString m_accessibleName;
    QFont m_font; // valid as set once m_fontSet
    bool m_fontSet = false;
    void build();
    void applyGeometry();
    void setFont(const QFont& font);
    bool m_coloursSet = false;
    ColourValue m_backColor = kSystemWindowBackground;
    ColourValue m_foreColor = kSystemWindowText;
};

} // namespace ui
