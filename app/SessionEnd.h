#pragma once

#include <QObject>

class QSocketNotifier;
class Windows;

// The platform's other ways out of the lesson: SIGTERM, SIGHUP or SIGINT (a logout, a closed
// terminal, Ctrl+C) and the end of the desktop session leave the lesson as "Изход" → "Да"
// does, without the question, so that nothing the student typed is lost. A second signal
// while that runs ends the program at once.
class SessionEnd : public QObject {
public:
    explicit SessionEnd(Windows& windows);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    void leave();

    Windows& m_windows;
    QSocketNotifier* m_notifier = nullptr;
    bool m_left = false;
};
