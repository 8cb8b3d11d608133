/*
 * Gives a test a freshly formatted file system by running command-line tools in turn: one makes
 * the image, one formats it, one attaches a loop device and one mounts it. The outcome of each
 * step goes into error_, and the first failure ends the construction. device_ and mounted_ record
 * how far it got, so that the destructor undoes only that much.
 */
#include "tests/support/loop_mount.h"

#include <QProcess>
#include <QStringList>

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>

namespace test_support {

namespace {

// Runs a tool to its end; empty when it succeeded, else what it said.
std::string run(const QString& program, const QStringList& arguments, QString* out = nullptr)
{
    QProcess p;
    // With stderr merged in, the text returned for a failed tool includes its error messages.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForStarted(10000))
        return (program + QStringLiteral(" cannot be started: ") + p.errorString()).toStdString();
    if (!p.waitForFinished(120000)) {
        // The killed tool is waited for, so that it is gone before its QProcess is destroyed.
        p.kill();
        p.waitForFinished();
        return (program + QStringLiteral(" did not finish")).toStdString();
    }
    const QString said = QString::fromLocal8Bit(p.readAll());
    if (out)
        *out = said;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return (program + QStringLiteral(" failed: ") + said.trimmed()).toStdString();
    return {};
}

}  // namespace

LoopMount::LoopMount(Kind kind, unsigned megabytes) : kind_(kind)
{
    if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0) {
        not_allowed_ = true;
        error_ = "mounting needs root and /dev/fuse";
        return;
    }
    image_ = scratch_.path().toStdString() + "/image";
    dir_ = scratch_.path().toStdString() + "/mounted";
    std::filesystem::create_directory(dir_);
    const QString image = QString::fromStdString(image_);
    if (!(error_ = run(QStringLiteral("truncate"), {QStringLiteral("-s"), QString::number(megabytes) + QLatin1Char('M'), image}))
             .empty())
        return;
    // -F makes mkntfs accept a plain file where it expects a block device.
    error_ = kind_ == Kind::exfat ? run(QStringLiteral("mkfs.exfat"), {image})
                                  : run(QStringLiteral("mkntfs"), {QStringLiteral("-F"), QStringLiteral("-q"),
                                                                   QStringLiteral("-f"), image});
    if (!error_.empty())
        return;
    QString device;
    if (!(error_ = run(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), image}, &device))
             .empty())
        return;
    // losetup prints the device's path and a newline. It is stored before mounting, so that a
    // failed mount still gets its device detached.
    device_ = device.trimmed().toStdString();
    mount();
}

bool LoopMount::mount()
{
    const QString device = QString::fromStdString(device_);
    const QString dir = QString::fromStdString(dir_);
    error_ = kind_ == Kind::exfat
                 ? run(QStringLiteral("mount.exfat-fuse"), {device, dir})
                 : run(QStringLiteral("ntfs-3g"), {QStringLiteral("-o"), QStringLiteral("windows_names"), device, dir});
    mounted_ = error_.empty();
    return mounted_;
}

void LoopMount::unmount()
{
    if (!mounted_)
        return;
    // fusermount waits for the daemon to write everything out.
    if (!run(QStringLiteral("umount"), {QString::fromStdString(dir_)}).empty())
        ::umount2(dir_.c_str(), MNT_DETACH);
    // Cleared after a lazy detach too, so a second call does nothing.
    mounted_ = false;
}

bool LoopMount::remount()
{
    unmount();
    return mount();
}

LoopMount::~LoopMount()
{
    // The file system must let go of the device before losetup detaches it.
    unmount();
    if (!device_.empty())
        run(QStringLiteral("losetup"), {QStringLiteral("--detach"), QString::fromStdString(device_)});
}

}  // namespace test_support
