#pragma once

#include "ui/Colour.h"
#include "ui/MenuLetters.h"

#include <QMainWindow>
#include <QMenu>

class QAction;

namespace ui {

// A top-level window: a menu bar and a client area in which the controls are placed in twips.
class Window : public QMainWindow {
    Q_OBJECT
public:
    Window(const QString& objectName, const QString& caption);

    QWidget* client() const { return m_client; }

    // The inner area in twips; 0 x 0 while the window is minimized.
    double clientWidth() const;
    double clientHeight() const;
    void setClientSize(double widthTwips, double heightTwips);
    // The size with frame and title bar, in twips. The frame is the one the platform reports
    // once the window has been on screen; until then a usual frame is assumed, and the size is
    // set again with the real one. The client area keeps at least minimumClient (twips) where
    // the screen has room.
    void setOuterSize(double widthTwips, double heightTwips, QSizeF minimumClient = QSizeF());
    double outerWidth() const { return m_outerWidth; }
    double outerHeight() const { return m_outerHeight; }

    // Maximized, also on a screen without a window manager to do it.
    void showMaximizedOnScreen();

    ColourValue backColor() const { return m_backColor; }
    void setBackColor(ColourValue value);

    // Menu captions mark their keyboard letter with "&" ("&Изход": Alt+И, or Alt and the key of
    // И with a Latin layout on, see MenuLetters.h); "&&" is an ampersand.
    QAction* addMenuEntry(const QString& caption, const QString& objectName);
    QMenu* addSubmenu(const QString& caption, const QString& objectName);
    static QAction* addEntry(QMenu* menu, const QString& caption, const QString& objectName);
    // A caption given later, as plain text: the entry keeps its letter where the new caption has it.
    static void setMenuCaption(QAction* action, const QString& caption);
    // The caption as shown, without the letter's mark.
    static QString menuCaption(const QAction* action);

    // Escape closes the window, as its frame's close button does.
    void closeOnEscape();
    // Tab goes through the controls as they lie on the screen: row by row from the top left.
    void orderTabsByPosition();

signals:
    void resized();                                                // every change of the client size
    void mouseDown(Qt::MouseButton button, QPoint globalPosition); // over the window background

protected:
    // Closing through the frame (or Escape) asks this first; false keeps the window open.
    virtual bool queryClose() { return true; }
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Alt and a key that no control took: a Latin key that stands for a menu letter.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_client;
    LatinMenuKeys m_latinMenuKeys;
    ColourValue m_backColor;
    QSize m_lastClientSize{-1, -1};
    double m_outerWidth = 0, m_outerHeight = 0;
    QSizeF m_minimumClient;
    bool m_frameKnown = false;
    bool m_outerSizeGuessed = false;
    void applyOuterSize();
    void clientSizeMayHaveChanged();
};

} // namespace ui
