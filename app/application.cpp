#include "app/application.h"

#include "app/ferrowind.h"

#include <QApplication>

#include <curl/curl.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

bool prepare_process()
{
    std::signal(SIGPIPE, SIG_IGN);
    // With TZ unset, glibc re-reads /etc/localtime on every mktime(), and
    // libarchive calls mktime() for each ZIP entry's time: two stat() calls an
    // entry. Naming the same file explicitly gives the same times without them.
    if (!std::getenv("TZ"))
        setenv("TZ", ":/etc/localtime", 0);
    // Qt's X11 plugin (6.4 and 6.8) hands the window's pixels to the X server
    // in shared memory, and before it paints again where it sent them last it
    // waits for a round trip to the server (QXcbBackingStoreImage::
    // preparePaint). The progress bar repaints the same place once a percent
    // while the download waits for it: 0.4 ms each under Xvfb with a screen
    // reader's bus. Pixels sent in the requests themselves make no paint wait
    // and cost a repaint of the whole window 0.6 ms more. Qt reads it when the
    // application object connects; the program starts no other.
    setenv("QT_XCB_NO_MITSHM", "1", 0);
    // Extraction keeps up to a quarter of the descriptor limit's worth of
    // folders open between its passes. Desktops set the soft limit to 1 024
    // for programs that use select(); nothing here does (Qt 6, glib and
    // libcurl poll), so it is raised towards the hard limit, as systemd
    // advises such programs to do. The program starts no other.
    constexpr rlim_t WANTED_DESCRIPTORS = 8192;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < WANTED_DESCRIPTORS) {
        limit.rlim_cur = std::min(limit.rlim_max, WANTED_DESCRIPTORS);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

void run_until_closed(Ferrowind& window)
{
    window.show();
    QApplication::exec();
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}
