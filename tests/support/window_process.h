#pragma once

#include "tests/support/https_server.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace test_support {

// The real window in a process of its own (tests/programs/window_harness.cpp), pointed
// at `server`, downloading into `dest`. Killed if still running at the end.
class WindowProcess {
public:
    WindowProcess(const QString& harness, const HttpsServer& server, const QString& dest,
                  const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
    ~WindowProcess();
    WindowProcess(const WindowProcess&) = delete;
    WindowProcess& operator=(const WindowProcess&) = delete;

    // Runs one command line; what it printed before saying it was done, or
    // nothing when no answer came within 20 s.
    std::optional<QStringList> command(const QString& line);

    QProcess process;

private:
    QByteArray received_;
};

}  // namespace test_support
