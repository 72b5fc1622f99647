#pragma once

#include "ui/Colour.h"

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
class Control : public QObject {
    Q_OBJECT
public:
    explicit Control(QWidget* widget);

    QWidget* widget() const { return m_widget; }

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
    bool isEnabled() const { return m_widget->isEnabled(); }
    void setEnabled(bool enabled) { m_widget->setEnabled(enabled); }

    QString toolTip() const { return m_widget->toolTip(); }
    // A control without a name of its own is named by its tooltip, so a screen reader can tell it.
    void setToolTip(const QString& text);
    void setAccessibleName(const QString& name) { m_widget->setAccessibleName(name); }

    ColourValue backColor() const { return m_backColor; }
    virtual void setBackColor(ColourValue value);
    ColourValue foreColor() const { return m_foreColor; }
    virtual void setForeColor(ColourValue value);

    QString fontName() const { return m_widget->font().family(); }
    double fontSize() const { return m_widget->font().pointSizeF(); }
    void setFontName(const QString& name);
    void setFontSize(double points);

protected:
    // The palette roles a control paints its background and its text with.
    virtual void applyColours();
    QPalette::ColorRole m_backRole = QPalette::Window;
    QPalette::ColorRole m_foreRole = QPalette::WindowText;

private:
    QWidget* m_widget;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
    ColourValue m_backColor = kSystemWindowBackground;
    ColourValue m_foreColor = kSystemWindowText;
};

} // namespace ui
