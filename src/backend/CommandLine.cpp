/*
 * Walks the argument list once from left to right, checks values as it meets them and writes them
 * straight into the caller's ServiceOptions. An option that is not given therefore keeps whatever
 * the caller had put there, and a repeated one takes its last value. The outbox folder and the
 * mail password are settled after the walk, because they depend on options that may come anywhere
 * in the list.
 */
#include "backend/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace backend {
namespace {

// Accepts only text that is a number from end to end: "80x" stops at the x and fails, as do empty
// text, a leading space or plus sign, and a value too big for int. On failure out is left
// untouched, so callers can pass an option field directly and keep its default.
bool ParseInt(const std::string& text, int lo, int hi, int& out) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
    return false;
  out = value;
  return true;
}

// The prefixes are matched case-sensitively; DefaultOutbox treats any other string as a file path.
bool IsPostgres(const std::string& database) {
  return database.starts_with("postgresql://") || database.starts_with("postgres://") ||
         database.starts_with("pg:");
}

}  // namespace

// The defaults and option names are written out by hand here, so a change to either has to be
// repeated in this text.
std::string CommandLine::Usage() {
  return "usage: quorvel-backend [options]\n"
         "  --listen HOST:PORT      address to serve on (default 127.0.0.1:8080; port 0: any)\n"
         "  --database DB           SQLite file (default quorvel-backend.sqlite3) or\n"
         "                          postgresql://user@host/db (or pg:<libpq settings>)\n"
         "  --public-url URL        base of the links in mails and download URLs\n"
         "                          (default http://HOST:PORT)\n"
         "  --smtp-url URL          send mail through smtp://host:port or smtps://host:port;\n"
         "                          without it mails are written to the outbox folder\n"
         "  --smtp-user USER        SMTP log-in; the password comes from the environment\n"
         "                          variable QUORVEL_BACKEND_SMTP_PASSWORD\n"
         "  --mail-from ADDRESS     sender of the reset mails\n"
         "  --outbox DIR            folder for mails without SMTP (default: outbox beside a\n"
         "                          SQLite database)\n"
         "  --pbkdf2-iterations N   password hashing cost (default 600000)\n"
         "  --threads N             request threads (default 32)\n"
         "  --connections N         database connections of a PostgreSQL store (default 8)\n"
         "  --trusted-proxy ADDR    believe X-Forwarded-For from this load balancer\n"
         "  --exit-with-stdin       stop when standard input closes (the program that started\n"
         "                          this one holds it open while it runs)\n"
         "  --help                  this text\n";
}

// Gives "outbox" inside the folder data for "data/game.db", and plain "outbox" in the working
// directory for "game.db" or a PostgreSQL database.
std::string CommandLine::DefaultOutbox(const std::string& database) {
  if (IsPostgres(database)) return "outbox";
  std::filesystem::path parent = std::filesystem::path(database).parent_path();
  return (parent.empty() ? std::filesystem::path("outbox") : parent / "outbox").string();
}

// False means error holds the message, and options may already carry the values read before the
// bad one. True with help set means the walk ended early, so the outbox and password steps did not
// run.
bool CommandLine::Parse(const std::vector<std::string>& args, ServiceOptions& options, bool& help,
                        std::string& error) {
  help = false;
  bool outboxGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      help = true;
      return true;
    }
    // Options without a value must be handled above the check for a following argument, or they
    // would fail as the last argument and otherwise swallow the next one.
    if (name == "--exit-with-stdin") {
      options.exitWithStdin = true;
      continue;
    }
    if (!name.starts_with("--")) {
      error = "unexpected argument \"" + name + "\"";
      return false;
    }
    if (i + 1 >= args.size()) {
      error = "the option " + name + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    if (name == "--listen") {
      // The last colon separates the port, so "[::1]:8080" splits into "[::1]" and 8080.
      auto colon = value.rfind(':');
      int port = 0;
      if (colon == std::string::npos || colon == 0 ||
          !ParseInt(value.substr(colon + 1), 0, 65535, port)) {
        error = "--listen wants HOST:PORT, got \"" + value + "\"";
        return false;
      }
      options.host = value.substr(0, colon);
      // Brackets only fence off the colons of an IPv6 address; "[::1]" is stored as "::1".
      if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
        options.host = options.host.substr(1, options.host.size() - 2);
      options.port = port;
    } else if (name == "--database") {
      if (value.empty()) {
        error = "--database wants a file or a postgresql:// URL";
        return false;
      }
      options.database = value;
    } else if (name == "--public-url") {
      if (!value.starts_with("http://") && !value.starts_with("https://")) {
        error = "--public-url wants an http:// or https:// URL, got \"" + value + "\"";
        return false;
      }
      options.publicUrl = value;
    } else if (name == "--smtp-url") {
      if (!value.starts_with("smtp://") && !value.starts_with("smtps://")) {
        error = "--smtp-url wants an smtp:// or smtps:// URL";
        return false;
      }
      options.mail.smtpUrl = value;
    } else if (name == "--smtp-user") {
      options.mail.user = value;
    } else if (name == "--mail-from") {
      // Line breaks would end a mail header early, and angle brackets delimit the address there.
      if (value.find_first_of("\r\n<>") != std::string::npos || value.find('@') == 0 ||
          value.find('@') == std::string::npos) {
        error = "--mail-from wants an e-mail address";
        return false;
      }
      options.mail.from = value;
    } else if (name == "--outbox") {
      options.mail.outbox = value;
      // A flag rather than a test for an empty folder, so an explicitly empty value is kept.
      outboxGiven = true;
    } else if (name == "--pbkdf2-iterations") {
      if (!ParseInt(value, 1, 100000000, options.iterations)) {
        error = "--pbkdf2-iterations wants a whole number from 1, got \"" + value + "\"";
        return false;
      }
    } else if (name == "--threads") {
      if (!ParseInt(value, 1, 1024, options.threads)) {
        error = "--threads wants a number from 1 to 1024, got \"" + value + "\"";
        return false;
      }
    } else if (name == "--connections") {
      if (!ParseInt(value, 1, 256, options.connections)) {
        error = "--connections wants a number from 1 to 256, got \"" + value + "\"";
        return false;
      }
    } else if (name == "--trusted-proxy") {
      options.trustedProxy = value;
    } else {
      error = "unknown option " + name;
      return false;
    }
  }
  if (!outboxGiven) options.mail.outbox = DefaultOutbox(options.database);
  if (!options.mail.user.empty()) {
    // An unset variable yields null, which becomes an empty password.
    const char* password = std::getenv(kSmtpPasswordVariable);
    options.mail.password = password ? password : "";
  }
  return true;
}

}  // namespace backend
