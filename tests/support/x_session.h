#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <vector>

namespace test_support {

// A display of its own (Xvfb) with a window manager (openbox) on it, as a
// desktop user has. Closing a window through the manager sends it
// WM_DELETE_WINDOW, as the close control in its title bar does.
class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Empty once the display and the manager are up; else what went wrong.
    const QString& failure() const { return failure_; }

    // `base`, with this display chosen and Qt's X11 platform.
    QProcessEnvironment environment(QProcessEnvironment base) const;

    struct Window {
        QString id;
        QString title;
    };
    // The windows that the manager holds for process `pid`.
    std::vector<Window> windows_of(qint64 pid) const;

    // Asks the manager to close the window, as its close control does.
    bool close(const QString& id) const;

private:
    QString wmctrl(const QStringList& arguments, bool* ok = nullptr) const;
    void stop(QProcess& process);

    QTemporaryDir home_;
    QProcess xvfb_;
    QProcess manager_;
    QString display_;
    QString failure_;
};

// Polls `ready` for up to `ms`, without an event loop of our own to run: for what
// another process shows.
template <typename Ready>
bool poll(Ready ready, int ms = 30000)
{
    const QDeadlineTimer deadline(ms);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

}  // namespace test_support
