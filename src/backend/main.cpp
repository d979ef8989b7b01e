// quorvel-backend: the game backend service.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "backend/CommandLine.h"
#include "backend/Service.h"
#include "backend/Store.h"

int main(int argc, char* argv[]) {
  using backend::CommandLine;
  std::vector<std::string> args(argv + 1, argv + argc);
  backend::ServiceOptions options;
  bool help = false;
  std::string error;
  if (!CommandLine::Parse(args, options, help, error)) {
    std::fprintf(stderr, "quorvel-backend: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
    return CommandLine::kBadUsage;
  }
  if (help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return 0;
  }

  // Stop signals are taken by sigwait below, not by whichever thread they hit.
  sigset_t stopSignals;
  // The mask has to be set before the service or any other thread is started, because threads
  // inherit it. A thread with SIGTERM unblocked could take the signal, and its default action
  // would end the process without Stop().
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A write to a connection the peer has closed then fails with EPIPE instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<backend::Service> service;
  try {
    auto store = backend::OpenStore(options.database, options.connections);
    service = std::make_unique<backend::Service>(options, std::move(store));
    service->Start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvel-backend: %s\n", e.what());
    return CommandLine::kBadUsage;
  }
  std::printf("quorvel-backend listening on %s\n", service->baseUrl().c_str());
  // Output to a pipe is normally buffered in blocks, so without the flush a parent process waiting
  // for this line might not see it.
  std::fflush(stdout);
  if (options.exitWithStdin) {
    // The end of standard input stops the service as a stop signal would.
    std::thread([] {
      char buffer[256];
      while (true) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        // Input is read and discarded. A read interrupted by a signal is retried; any other error
        // counts as the end of input.
        if (n == 0 || (n < 0 && errno != EINTR)) break;
      }
      // The signal is blocked, so it stays pending if it is sent before main reaches sigwait.
      kill(getpid(), SIGTERM);
    }).detach();
  }

  int signal = 0;
  sigwait(&stopSignals, &signal);
  service->Stop();
  return 0;
}
