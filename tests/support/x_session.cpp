#include "tests/support/x_session.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace test_support {

namespace {

constexpr int START_MS = 30000;

// Held while one Xvfb takes its display, across processes.
class StartLock {
public:
    StartLock() : fd_(::open("/tmp/.ferrowind-x-session.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~StartLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

private:
    int fd_;
};

// A display number no X server here uses. Xvfb -displayfd alone would take
// the first number whose socket it can make, and without the abstract socket
// it makes one over a running server's socket file (and writes no lock file):
// two sessions would share a display. A server of another /tmp (a container,
// a chroot) shows only its abstract socket, which would take our clients.
int free_display()
{
    QFile unix_sockets(QStringLiteral("/proc/net/unix"));
    const QByteArray listening = unix_sockets.open(QIODevice::ReadOnly) ? unix_sockets.readAll() : QByteArray();
    for (int n = 0; n < 1000; ++n) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) || QFileInfo::exists(socket) ||
            listening.contains(" @" + socket.toLatin1() + '\n'))
            continue;
        return n;
    }
    return -1;
}

}  // namespace

XSession::XSession()
{
    // Xvfb writes its display number once it accepts clients. It goes
    // without the abstract socket, which is one per network namespace: a
    // server of another /tmp on the same number would see our clients.
    const StartLock one_at_a_time;
    const int free = free_display();
    if (free < 0) {
        failure_ = QStringLiteral("no free X display number");
        return;
    }
    xvfb_.setProgram(QStringLiteral("Xvfb"));
    xvfb_.setArguments({QStringLiteral(":%1").arg(free), QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24"),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-nolisten"),
                        QStringLiteral("local")});
    xvfb_.setStandardErrorFile(QProcess::nullDevice());
    xvfb_.start();
    if (!xvfb_.waitForStarted()) {
        failure_ = QStringLiteral("Xvfb did not start (is the package xvfb installed?)");
        return;
    }
    QByteArray number;
    const QDeadlineTimer deadline(START_MS);
    while (!number.contains('\n') && !deadline.hasExpired() && xvfb_.waitForReadyRead(deadline.remainingTime()))
        number += xvfb_.readAllStandardOutput();
    if (!number.contains('\n')) {
        failure_ = QStringLiteral("Xvfb named no display");
        return;
    }
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("HOME"), home_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path() + QStringLiteral("/.config"));
    manager_.setProcessEnvironment(env);
    // Openbox takes the display (and wmctrl -m names it) before it has
    // finished starting. A MapRequest that comes in meanwhile is read into its
    // own event queue, which its main loop does not look at until more X
    // traffic arrives: the window then stays unmapped. --startup runs a
    // command only once everything is set up, just before the main loop.
    const QString started = home_.path() + QStringLiteral("/openbox-started");
    manager_.setProgram(QStringLiteral("openbox"));
    manager_.setArguments(
        {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch '%1'").arg(started)});
    manager_.setStandardOutputFile(QProcess::nullDevice());
    manager_.setStandardErrorFile(QProcess::nullDevice());
    manager_.start();
    if (!manager_.waitForStarted()) {
        failure_ = QStringLiteral("openbox did not start (is the package openbox installed?)");
        return;
    }
    while (!QFileInfo::exists(started)) {
        if (deadline.hasExpired() || manager_.state() != QProcess::Running) {
            failure_ = QStringLiteral("openbox did not finish starting");
            return;
        }
        QThread::msleep(50);
    }
    while (!wmctrl({QStringLiteral("-m")}).contains(QStringLiteral("Name: Openbox"))) {
        if (deadline.hasExpired() || manager_.state() != QProcess::Running) {
            failure_ = QStringLiteral("openbox did not take the display (is the package wmctrl installed?)");
            return;
        }
        QThread::msleep(50);
    }
}

XSession::~XSession()
{
    stop(manager_);
    stop(xvfb_);
}

void XSession::stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

QProcessEnvironment XSession::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), display_);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
    // libxkbcommon-x11 hands strndup() names that end at their length, not at
    // a NUL; AddressSanitizer's strict string checks take that for an overflow.
    if (base.contains(QStringLiteral("ASAN_OPTIONS")))
        base.insert(QStringLiteral("ASAN_OPTIONS"),
                    base.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":strict_string_checks=0"));
    return base;
}

QString XSession::wmctrl(const QStringList& arguments, bool* ok) const
{
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    run.setProcessEnvironment(env);
    run.setStandardErrorFile(QProcess::nullDevice());
    run.start(QStringLiteral("wmctrl"), arguments);
    const bool finished = run.waitForFinished(10000);
    if (ok)
        *ok = finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    return QString::fromUtf8(run.readAllStandardOutput());
}

std::vector<XSession::Window> XSession::windows_of(qint64 pid) const
{
    // A request that reached openbox while it was busy may wait in its own
    // queue until X traffic for it comes: asking it for the first desktop,
    // which is shown already, is such traffic and changes nothing.
    wmctrl({QStringLiteral("-s"), QStringLiteral("0")});
    // "0x00a00003  0 4242   host Title of the window", one line a window.
    std::vector<Window> found;
    const QString listing = wmctrl({QStringLiteral("-l"), QStringLiteral("-p")});
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 4 || fields[2] != QString::number(pid))
            continue;
        found.push_back({fields[0], fields.mid(4).join(QLatin1Char(' '))});
    }
    return found;
}

bool XSession::close(const QString& id) const
{
    bool ok = false;
    wmctrl({QStringLiteral("-i"), QStringLiteral("-c"), id}, &ok);
    return ok;
}

}  // namespace test_support
