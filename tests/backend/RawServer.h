/*
 * Runs a tiny TCP server on one background thread, which takes connections one after the other and
 * treats them by a mode fixed at construction. The constructor binds and listens before it starts
 * the thread, so url() works as soon as the object exists. The loop then parks the socket, closes
 * it after the request's head, or sends a canned answer before closing. Destruction raises a flag,
 * joins the thread and only then closes the sockets, which is why the list of parked ones needs no
 * lock.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace backend_test {

// A misbehaving HTTP server on a loopback port, for the client's failure paths: it stalls
// (accepts and never answers), closes at once, or answers every request with a fixed body.
class RawServer {
 public:
  enum class Mode { Stall, Close, Answer };

  explicit RawServer(Mode mode, std::string body = {}) : mode_(mode), body_(std::move(body)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so the system picks a free one; getsockname reads
    // it back for url().
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd_, 16) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      throw std::runtime_error("raw server: cannot listen");
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Loop(); });
  }
  ~RawServer() {
    stop_ = true;
    thread_.join();
    for (int c : held_) ::close(c);
    ::close(fd_);
  }
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void Loop() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The short timeout lets the loop notice stop_ within about 50 ms when no client comes.
      if (::poll(&p, 1, 50) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      if (mode_ == Mode::Stall) {
        // Kept open and unread, so the client sees a live connection without an answer until the
        // destructor closes it.
        held_.push_back(c);
        continue;
      }
      // Close mode reads the head too: closing a socket with unread data can reach the client as a
      // reset instead of a plain end of stream.
      ReadHead(c);
      if (mode_ == Mode::Answer) {
        std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
            "Content-Length: " +
            std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n";
        Write(c, head + body_);
      }
      ::close(c);
    }
  }
  // Reads up to the end of the request's head, or until the client goes quiet.
  static void ReadHead(int c) {
    std::string got;
    char buf[4096];
    for (int i = 0; i < 100 && got.find("\r\n\r\n") == std::string::npos; ++i) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) break;
      ssize_t n = ::read(c, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
  }
  static void Write(int c, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
      // MSG_NOSIGNAL turns a client that has hung up into an error return; SIGPIPE would otherwise
      // end the whole test program. A short send continues from done.
      ssize_t n = ::send(c, data.data() + done, data.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  Mode mode_;
  std::string body_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<int> held_;
  std::thread thread_;
};

}  // namespace backend_test
