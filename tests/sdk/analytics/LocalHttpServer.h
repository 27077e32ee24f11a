/*
 * Serves HTTP from one background thread that polls the listening socket, accepts a connection,
 * reads one request, records it and replies before it takes the next. The test thread reads the
 * results through Requests(), which copies the list under the mutex the server thread also takes
 * when recording. The port and listening state are settled in the constructor before the thread
 * starts, so they need no lock.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

/// A small HTTP server on 127.0.0.1 for one test: answers every request with the status `answer` gives
/// for the request's number (from 0) and keeps each request's body with that status. It stops when
/// destroyed, and by itself after `lifetime`, so a failing test can never leave it running.
class LocalHttpServer {
public:
    struct Request {
        std::string body;
        int status;
    };

    /// A port nothing listens on right now.
    static int FreePort() {
        // Binding to port 0 lets the system choose a port, and getsockname then tells which one it
        // chose.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(fd);
        return ntohs(address.sin_port);
    }

    LocalHttpServer(int port, std::function<int(int)> answer,
                    std::chrono::seconds lifetime = std::chrono::seconds(30))
        : answer_(std::move(answer)), deadline_(std::chrono::steady_clock::now() + lifetime) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Lets the port be bound again while closed connections from earlier use still linger on
        // it.
        int yes = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address = Loopback(port);
        // A failed bind or listen does not throw: Serve() then ends at once and Listening()
        // returns false, so a test checks that first.
        listening_ = ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(listen_, 16) == 0;
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // The thread must have ended before the socket is closed, or it could poll a descriptor
        // number that is already closed or reused.
        stop_ = true;
        thread_.join();
        ::close(listen_);
    }
    bool Listening() const { return listening_; }
    std::vector<Request> Requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    void Serve() {
        while (!stop_ && listening_ && std::chrono::steady_clock::now() < deadline_) {
            pollfd p{listen_, POLLIN, 0};
            // The short timeout brings the loop back to check the stop flag and the deadline when
            // no client connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0) continue;
            Answer(client);
            ::close(client);
        }
    }
    // Reads one request (headers, then Content-Length bytes of body) and answers it.
    void Answer(int client) {
        std::string text;
        size_t headerEnd = std::string::npos, length = 0;
        char buffer[4096];
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            ssize_t n = ::read(client, buffer, sizeof buffer);
            // A client that closes early or fails is dropped without a record, so it uses up no
            // request number.
            if (n <= 0) return;
            text.append(buffer, static_cast<size_t>(n));
            // Searches the whole text so far, because the blank line that ends the headers may be
            // split between two reads.
            if (headerEnd == std::string::npos && (headerEnd = text.find("\r\n\r\n")) != std::string::npos)
                length = ContentLength(text.substr(0, headerEnd));
            // The 4 is the length of that blank-line marker. With headerEnd 100 and a length of
            // 50, the request is complete at 154 bytes.
            if (headerEnd != std::string::npos && text.size() >= headerEnd + 4 + length) break;
        }
        if (headerEnd == std::string::npos) return;
        int status;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Runs while the mutex is held, so the answer function must not call Requests(), which
            // would deadlock. The size before the push is the request's number, starting from 0.
            status = answer_(static_cast<int>(requests_.size()));
            requests_.push_back({text.substr(headerEnd + 4, length), status});
        }
        std::string reply =
            "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::write(client, reply.data(), reply.size());
    }
    static size_t ContentLength(std::string headers) {
        // Header names may come in any case, so the search runs on a lowercase copy.
        for (char& c : headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t at = headers.find("content-length:");
        // The name and colon take 15 characters; stoul skips the blank after them and stops at the
        // line end, so "content-length: 42" gives 42. Without the header the body counts as empty.
        return at == std::string::npos ? 0 : std::stoul(headers.substr(at + 15));
    }

    std::function<int(int)> answer_;
    std::chrono::steady_clock::time_point deadline_;
    int listen_ = -1;
    bool listening_ = false;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace test
