#pragma once

#include <QObject>

#include <memory>

class Windows;

// The platform's other ways out of the lesson leave it as "Изход" → "Да" does, without the
// question, so that nothing the student typed is lost: the end of the desktop session (the
// session manager's commit-data request; on Windows WM_QUERYENDSESSION) and, on Linux, SIGTERM,
// SIGHUP or SIGINT (a logout, a closed terminal, Ctrl+C). A second signal while that runs ends
// the program at once.
class SessionEnd : public QObject {
public:
    explicit SessionEnd(Windows& windows);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    void leave();

    // The platform's own part, in SessionEnd_posix.cpp (the termination signals) and
    // SessionEnd_windows.cpp.
    void watchPlatform();
    void unwatchPlatform();
    void tellPlatformLeaving();

    Windows& m_windows;
    std::unique_ptr<QObject> m_platformWatch;
    bool m_left = false;
};
