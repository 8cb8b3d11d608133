#include "app/application.h"

#include "app/ferrowind.h"

#include <QApplication>

#include <curl/curl.h>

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
    return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

void run_until_closed(Ferrowind& window)
{
    window.show();
    QApplication::exec();
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}
