/*
 * Checks two string helpers: one takes a repository name out of a web address, the other builds an
 * archive's top folder name from a repository and a ref. Qt Test runs the address check once per
 * table row, so each row is reported under its own label. The rows pin down both what is cut from
 * the address and which addresses give the fallback name "repository".
 */
#include "app/constants.h"
#include "download/repo_name.h"

#include <QTest>

class RepoNameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this slot with derives_name through the _data suffix, so the two must be
    // renamed together.
    void derives_name_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");

        QTest::newRow("plain") << "https://github.com/owner/repo"
                               << "repo";
        QTest::newRow("trailing slash") << "https://github.com/owner/repo/"
                                        << "repo";
        QTest::newRow("deeper path") << "https://github.com/owner/repo/tree/main"
                                     << "repo";
        QTest::newRow(".git at the end") << "https://github.com/owner/repo.git"
                                         << "repo";
        QTest::newRow(".git inside stays") << "https://github.com/owner/config.gitignore"
                                           << "config.gitignore";
        QTest::newRow("a Pages repository") << "https://github.com/tolvarik/tolvarik.github.io"
                                            << "tolvarik.github.io";
        // The suffix is removed once, not repeatedly: "x.git.git" loses its final ".git" and keeps
        // "x.git".
        QTest::newRow("only the last goes") << "https://github.com/owner/x.git.git"
                                            << "x.git";
        QTest::newRow("upper-case .GIT stays") << "https://github.com/owner/Repo.GIT"
                                               << "Repo.GIT";
        // Removing the suffix leaves nothing here, and the result is an empty string rather than
        // the fallback, so callers can receive an empty name.
        QTest::newRow("name is only .git") << "https://github.com/owner/.git"
                                           << "";
        QTest::newRow("query stays") << "https://github.com/owner/repo?tab=readme"
                                     << "repo?tab=readme";
        QTest::newRow("fragment stays") << "https://github.com/owner/repo#top"
                                        << "repo#top";
        QTest::newRow("no scheme") << "github.com/owner/repo"
                                   << "repo";
        QTest::newRow("tail of a longer host") << "https://notgithub.com/owner/repo"
                                               << "repo";
        QTest::newRow("subdomain") << "https://www.github.com/owner/repo"
                                   << "repo";
        QTest::newRow("letter case of the rest kept") << "https://github.com/Owner/MyRepo"
                                                      << "MyRepo";
        QTest::newRow("non-ASCII name") << QString::fromUtf8("https://github.com/owner/r\u00e9po")
                                        << QString::fromUtf8("r\u00e9po");
        QTest::newRow("first place wins") << "https://github.com/a/b/github.com/c/d"
                                          << "b";
        // The owner runs up to the next slash and may contain anything else: here it is
        // "owner?next=github.com", which makes "x" the name.
        QTest::newRow("owner run takes what a later domain would") << "https://github.com/owner?next=github.com/x/y"
                                                                   << "x";
        // The first host is followed by "?" instead of a slash, so the search moves on to the
        // second, where "a" is the owner and "b" the name.
        QTest::newRow("later place when the first fails") << "see github.com?tab then github.com/a/b"
                                                          << "b";
        QTest::newRow("another host") << "https://gitlab.com/owner/repo"
                                      << "repository";
        QTest::newRow("domain in capitals") << "https://GitHub.com/owner/repo"
                                            << "repository";
        QTest::newRow("dot matches only a dot") << "https://githubXcom/owner/repo"
                                                << "repository";
        QTest::newRow("owner only") << "https://github.com/owner"
                                    << "repository";
        QTest::newRow("owner and slash") << "https://github.com/owner/"
                                         << "repository";
        QTest::newRow("empty owner") << "https://github.com//repo"
                                     << "repository";
        // A colon follows the host where a slash is required, so nothing matches.
        QTest::newRow("ssh style") << "git@github.com:owner/repo.git"
                                   << "repository";
        QTest::newRow("empty") << ""
                               << "repository";
    }

    void derives_name()
    {
        // QFETCH looks columns up by variable name, so these names and types must agree with the
        // addColumn calls.
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(derive_repo_name(address.toStdString(), WEB_HOST)), name);
    }

    void names_the_archives_top_folder()
    {
        QCOMPARE(archive_top_folder("hello", "master"), std::string("hello-master"));
        // Every slash in the ref becomes a hyphen, while dots stay.
        QCOMPARE(archive_top_folder("hello", "release/2.x/fix"), std::string("hello-release-2.x-fix"));
    }
};

QTEST_APPLESS_MAIN(RepoNameTest)
#include "test_repo_name.moc"
