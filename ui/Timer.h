#pragma once

#include <QObject>
#include <QTimer>

namespace ui {

// The 100 ms tick of a window. Tests call tick() instead of waiting.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    bool isEnabled() const { return m_timer.isActive(); }
    void setEnabled(bool enabled);
    void tick() { emit ticked(); }

signals:
    void ticked();

private:
    QTimer m_timer;
};

} // namespace ui
