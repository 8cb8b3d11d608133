// The local test server for scripts/package-check.sh, which starts the
// installed program: the program keeps the real GitHub addresses, so it is
// reached through an HTTPS proxy (libcurl's https_proxy) that tunnels every
// CONNECT to the test server. Prints the test CA's file and the proxy's port
// on one line, then one line per answered request, "served HOST TARGET",
// until stdin closes.
#include "tests/support/https_server.h"
#include "tests/support/zip_builder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

using namespace test_support;

namespace {

std::mutex out_mutex;

void say(const std::string& line)
{
    std::lock_guard lock(out_mutex);
    std::cout << line << std::endl;
}

int listen_on_loopback(std::uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        std::perror("package_server: proxy");
        std::exit(1);
    }
    port = ntohs(a.sin_port);
    return fd;
}

// Answers one CONNECT, whatever host it names, by a tunnel to the test server.
void tunnel(int client, std::uint16_t server_port)
{
    std::string head;
    char buf[16384];
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::read(client, buf, sizeof buf);
        if (n <= 0 || head.size() > 8192) {
            ::close(client);
            return;
        }
        head.append(buf, static_cast<std::size_t>(n));
    }
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(server_port);
    const bool ok = head.rfind("CONNECT ", 0) == 0 && server >= 0 &&
                    ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    const std::string answer = ok ? "HTTP/1.1 200 Connection established\r\n\r\n" : "HTTP/1.1 502 Bad Gateway\r\n\r\n";
    if (ok && ::write(client, answer.data(), answer.size()) == static_cast<ssize_t>(answer.size())) {
        pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        for (bool open = true; open && ::poll(fds, 2, -1) > 0;) {
            for (int i = 0; i < 2 && open; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
                open = n > 0 && ::write(fds[1 - i].fd, buf, static_cast<std::size_t>(n)) == n;
            }
        }
    }
    if (server >= 0)
        ::close(server);
    ::close(client);
}

}  // namespace

int main()
{
    const std::string list = R"([{"name":"ferrowind","description":"Served by the package check."}])";
    const std::string zip = build_zip(
        {folder_entry("ferrowind-master/"), file_entry("ferrowind-master/README.md", "from the package check\n")});
    HttpsServer server([&](const Request& r, Connection& c) {
        if (r.host == "api.github.com")
            c.respond(200, list, {"Content-Type: application/json"});
        else
            c.respond(200, zip, {"Content-Type: application/zip"});
        say("served " + r.host + " " + r.target);
    });
    std::uint16_t proxy_port = 0;
    const int proxy = listen_on_loopback(proxy_port);
    std::thread([proxy, port = server.port()] {
        for (int client; (client = ::accept(proxy, nullptr, nullptr)) >= 0;)
            std::thread(tunnel, client, port).detach();
    }).detach();
    say(test_ca_file() + " " + std::to_string(proxy_port));
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    std::_Exit(0);
}
