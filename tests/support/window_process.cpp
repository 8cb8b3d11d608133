/*
 * Starts the harness with the CA file, the first connect_to entry and the destination as
 * arguments, then exchanges lines with it: a command goes to its standard input, and output is
 * gathered until the closing line for that command.
 */
#include "tests/support/window_process.h"

namespace test_support {

WindowProcess::WindowProcess(const QString& harness, const HttpsServer& server, const QString& dest,
                             const QProcessEnvironment& env)
{
    const auto transport = server.transport();
    process.setProcessEnvironment(env);
    process.setProgram(harness);
    process.setArguments(
        {QString::fromStdString(transport.ca_file), QString::fromStdString(transport.connect_to.front()), dest});
    // Error output bypasses the pipe, so it cannot mix with the answers.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
}

WindowProcess::~WindowProcess()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

std::optional<QStringList> WindowProcess::command(const QString& line)
{
    process.write((line + QLatin1Char('\n')).toUtf8());
    // The closing line repeats only the command's first word: "open a b" ends with "done open".
    const QByteArray done = "done " + line.section(QLatin1Char(' '), 0, 0).toUtf8() + "\n";
    // The answer may come in pieces; keep what arrives until the whole line is in.
    while (!received_.contains(done)) {
        if (!process.waitForReadyRead(20000))
            return std::nullopt;
        received_ += process.readAll();
    }
    const qsizetype end = received_.indexOf(done);
    const QString text = QString::fromUtf8(received_.left(end));
    // Bytes past the closing line stay buffered for the next call.
    received_.remove(0, end + done.size());
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace test_support
