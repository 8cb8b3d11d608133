// Serves the owner's list and an archive that arrives slowly, so that the
// window can be pictured with cards and with a download under way. Prints the
// CA file and the connect-to rule on one line, then serves until stdin closes.
#include "tests/support/https_server.h"
#include "tests/support/zip_builder.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

using namespace test_support;

int main()
{
    const std::string list = R"([
        {"name":"ferrowind","description":"Fetches GitHub repositories into a folder, with a progress bar."},
        {"name":"dotfiles","description":"Shell, editor and terminal settings, kept in one place so that a new machine feels like home within minutes."},
        {"name":"notes","description":null},
        {"name":"tiny-http","description":"A small HTTP/1.1 server for tests."}])";
    std::string files;
    for (int i = 0; i < 2000; ++i)
        files += "line " + std::to_string(i) + " of some source text\n";
    const std::string zip =
        build_zip({folder_entry("ferrowind-master/"), file_entry("ferrowind-master/README.md", files)});
    HttpsServer server([&](const Request& r, Connection& c) {
        if (r.host == "api.github.com") {
            c.respond(200, list, {"Content-Type: application/json"});
            return;
        }
        // About a third arrives at once, the rest only much later.
        c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(zip.size())},
                            zip.substr(0, zip.size() / 3)));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        if (c.wait_until([&] { return std::chrono::steady_clock::now() > until; }))
            c.send(zip.substr(zip.size() / 3));
    });
    const auto t = server.transport();
    std::cout << t.ca_file << ' ' << t.connect_to.front() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}
