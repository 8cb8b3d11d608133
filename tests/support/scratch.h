#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <string>

namespace test_support {

// One letter per kind of file system object, '-' when nothing is there.
char kind_of(const std::string& path);

int perm_of(const std::string& path);

// Gives the owner every right on a tree again, so that it can be read and removed.
void unlock_tree(const std::filesystem::path& path);

// Everything below a folder: kind, rights, time, and content or target. The
// time only where the archive gave one: folders it only implies are as new as
// the extraction that made them.
std::map<std::string, std::string> snapshot(const std::string& dest);

// A scratch folder holding the destination "dest" and things outside it that
// extraction must never touch.
struct Scratch {
    QTemporaryDir root;
    std::string top = root.path().toStdString();
    std::string dest = top + "/dest";

    Scratch();
    // By bytes: QTemporaryDir cannot remove names that are not UTF-8, which a
    // decoding fault would leave behind.
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::string at(const std::string& rel) const { return dest + "/" + rel; }

    // Everything outside the destination: kind, and content or link target.
    std::map<std::string, std::string> outside() const;

    // Symbolic links below the destination whose target resolves outside it.
    QStringList links_leading_out() const;
};

}  // namespace test_support
