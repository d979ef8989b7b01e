// Load on the game backend over loopback: 64 clients with kept-alive connections send a fixed
// number of requests per operation to the service on each store, and the game's frame is timed
// while 100 requests are in flight. Prints requests/s and p50/p99 per operation and store.
//   bench_backend_load [--requests N] [--logins N] [--stores sqlite,postgres]
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <string>
#include <thread>
#include <vector>

#include "backend/PgCluster.h"
#include "backend/Service.h"
#include "platform/backend/HttpGameBackend.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

// Besides the number of threads, this is the stride by which Run deals out requests and the length
// of each per-client vector in Bench, so the client index t always stays below it.
constexpr int kClients = 64;
constexpr int kBoardEntries = 100000;
constexpr int kListCount = 1000;
constexpr int kFileBytes = 1024;
constexpr int kInFlight = 100;
// Bench's request paths spell this board out as 4242, so a change here must be made there too, or
// the score runs would miss the board that FillBoard filled.
constexpr const char* kBoard = "4242";

struct Settings {
  int requests = 6400;  // per operation
  int logins = 128;     // log-ins cost PBKDF2 at the service's default
  bool sqlite = true;
  bool postgres = true;
};

struct Figures {
  std::string op;
  int requests = 0;
  int failures = 0;
  double seconds = 0;
  double p50 = 0, p99 = 0;
};

// Sorts the caller's vector in place and picks the nearest rank without interpolating. With 6400
// samples p50 is index 3200 (0.5 * 6399 + 0.5) and p99 is index 6335 (6335.51 cut down). An empty
// vector gives 0.
double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// One client per thread; `call(client, thread, i)` makes request i and says whether it worked.
template <class Call>
Figures Run(const std::string& op, int port, int total, Call call) {
  // Each thread appends only to its own inner vector, so the latencies need no lock; the failure
  // count is shared and therefore atomic.
  std::vector<std::vector<double>> lat(kClients);
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  auto start = Clock::now();
  for (int t = 0; t < kClients; ++t) {
    // t is captured by value because the loop variable moves on while the thread runs. Everything
    // else, including call, is shared by reference among all the threads, so call may write only
    // to slots that belong to its own t.
    threads.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", port);
      c.set_keep_alive(true);
      c.set_tcp_nodelay(true);
      c.set_connection_timeout(5, 0);
      c.set_read_timeout(15, 0);
      // Deals the requests out round-robin: with 6400 requests client 3 makes 3, 67, 131 and so
      // on, 100 in all. When total is below 64 the clients from total upwards make none.
      for (int i = t; i < total; i += kClients) {
        auto a = Clock::now();
        // Whatever call does counts in the latency, including its check or JSON parse of the
        // reply. A failed request is timed as well and stays in the request count.
        bool ok = call(c, t, i);
        lat[t].push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
        if (!ok) ++failures;
      }
    });
  }
  // The latencies may be read only after the join, which also ends the measured span. That span
  // began before the first thread was created, so the rate includes starting the threads and
  // connecting.
  for (auto& th : threads) th.join();
  Figures f;
  f.op = op;
  f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  for (auto& l : lat) all.insert(all.end(), l.begin(), l.end());
  f.requests = static_cast<int>(all.size());
  f.failures = failures;
  f.p50 = Percentile(all, 0.50);
  f.p99 = Percentile(all, 0.99);
  return f;
}

// The temporary string behind the FAILED text lives until the end of the whole printf call, so its
// c_str() stays valid there. The flush shows each row as soon as its run is over, even through a
// pipe.
void Print(const std::string& store, const Figures& f) {
  std::printf("%-9s %-22s %7d req %6.0f req/s  p50 %7.2f ms  p99 %7.2f ms%s\n", store.c_str(),
              f.op.c_str(), f.requests, f.requests / f.seconds, f.p50, f.p99,
              f.failures ? ("  FAILED " + std::to_string(f.failures)).c_str() : "");
  std::fflush(stdout);
}

// The board of 100,000 entries, written straight into the database in one transaction.
void FillBoard(const std::string& database) {
  // The "pg:" prefix marks a PostgreSQL database and the rest is its connection string; any other
  // value is taken as the path of an SQLite file.
  if (database.starts_with("pg:")) {
    pqxx::connection c(database.substr(3));
    pqxx::work w(c);
    w.exec_params(
        "INSERT INTO scores (board, member_id, player_id, score, posted_at)"
        " SELECT $1, 'member' || g, 1, (g * 7919) % 1000003, 0 FROM generate_series(1, $2) g",
        kBoard, kBoardEntries);
    w.commit();
    return;
  }
  sqlite3* db = nullptr;
  sqlite3_open(database.c_str(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      db,
      "INSERT INTO scores (board, member_id, player_id, score, posted_at) VALUES (?, ?, 1, ?, 0)",
      -1, &st, nullptr);
  // Makes the same rows as the PostgreSQL branch. As 1000003 is prime and larger than the number
  // of entries, no two entries share a score: entry 1 gets 7919, entry 127 gets 1005713 - 1000003
  // = 5710.
  for (int g = 1; g <= kBoardEntries; ++g) {
    std::string member = "member" + std::to_string(g);
    sqlite3_bind_text(st, 1, kBoard, -1, SQLITE_STATIC);
    // SQLite must take its own copy, because member is gone at the end of this pass; the board
    // name is a constant and can be bound without one.
    sqlite3_bind_text(st, 2, member.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 3, (static_cast<long long>(g) * 7919) % 1000003);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Says what went wrong with the first few failed requests.
bool Failure(const httplib::Result& r) {
  // One counter for the whole process, so only three failures are told across all operations and
  // stores. The result is always false, which lets a request lambda return this call directly.
  static std::atomic<int> told{0};
  if (told++ < 3)
    std::fprintf(stderr, "failed request: %s\n",
                 r ? (std::to_string(r->status) + " " + r->body).c_str()
                   : httplib::to_string(r.error()).c_str());
  return false;
}

httplib::Headers Auth(const std::string& session) {
  return {{"Authorization", "Bearer " + session}};
}

// The game's frame while 100 score-list requests are in flight, against the frame alone.
void FrameWhileInFlight(const std::string& store, const std::string& url) {
  storage_test::TempDir data;
  platform::DataDirectory::Set(data.path());
  platform::Engine engine;
  engine.LoadEmptyScene("Bench");
  auto client = std::make_unique<platform::HttpGameBackend>(url);
  auto life = std::make_shared<const bool>(true);
  std::atomic<int> replies{0};
  auto tick = [&] {
    auto a = Clock::now();
    engine.Tick(1.0 / 60.0);
    return std::chrono::duration<double, std::milli>(Clock::now() - a).count();
  };
  // The frame alone, 200 ticks before the client has been asked for anything, as the baseline for
  // the busy figures.
  std::vector<double> idle;
  for (int i = 0; i < 200; ++i) idle.push_back(tick());
  int answered = 0;
  client->GuestSession("bench-frame-guest-0001", platform::LifeToken(life),
                       [&](const platform::BackendReply&) { ++answered; });
  // Waits at most 2000 ticks for the guest session. Any reply ends the wait, whether it succeeded
  // or not.
  for (int i = 0; i < 2000 && answered == 0; ++i) {
    tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::vector<double> busy;
  double askMs = 0;
  {
    auto a = Clock::now();
    for (int i = 0; i < kInFlight; ++i)
      client->GetScoreList(kBoard, kListCount, platform::LifeToken(life),
                           [&](const platform::ScoreListReply& r) { replies += r.success; });
    // What the game's own thread pays to issue the 100 requests, kept apart from the frame times.
    askMs = std::chrono::duration<double, std::milli>(Clock::now() - a).count();
  }
  int frames = 0;
  int maxInFlight = 0;
  // Only successful replies are counted, so after a failed one the count never reaches 100; the
  // break then ends the loop once nothing is in flight and 5000 frames have passed. The sleep lies
  // outside tick and is not part of a frame's time.
  for (; frames < 20000 && (client->inFlight() > 0 || replies + 0 < kInFlight); ++frames) {
    maxInFlight = std::max(maxInFlight, client->inFlight());
    busy.push_back(tick());
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    if (client->inFlight() == 0 && frames > 5000) break;
  }
  std::printf(
      "%-9s frame with %d requests in flight: %d frames, mean %.3f ms, p99 %.3f ms, max %.3f ms"
      " (idle: mean %.3f ms, max %.3f ms); %d replies; asking all took %.2f ms\n",
      store.c_str(), kInFlight, frames,
      busy.empty() ? 0 : [&] { double s = 0; for (double v : busy) s += v; return s / busy.size(); }(),
      Percentile(busy, 0.99), busy.empty() ? 0 : *std::max_element(busy.begin(), busy.end()),
      [&] { double s = 0; for (double v : idle) s += v; return s / idle.size(); }(),
      *std::max_element(idle.begin(), idle.end()), replies.load(), askMs);
  // The reply callbacks hold references to locals, and replies is declared after the client, so it
  // would be destroyed first at the end of the function. Dropping the client here ends it while
  // they all still exist.
  client.reset();
  engine.Shutdown();
  platform::DataDirectory::Set({});
}

void Bench(const std::string& store, const std::string& database, const Settings& s) {
  // Declared before the service, so it outlives the service that keeps its database and outbox in
  // it.
  storage_test::TempDir dir;
  backend::ServiceOptions options;
  options.port = 0;
  options.threads = kClients + 16;
  options.connections = kClients;
  options.database = database.empty() ? (dir / "backend.sqlite3").string() : database;
  options.mail.outbox = dir / "outbox";
  auto service = std::make_unique<backend::Service>(
      options, backend::OpenStore(options.database, options.connections),
      [](const std::string&) {});
  // Port 0 lets the system choose a free port, and Start returns the one in use. FillBoard only
  // inserts, so the scores table has to exist before it is called.
  int port = service->Start();
  FillBoard(options.database);

  // One guest session per client.
  std::vector<std::string> sessions(kClients);
  // Sessions are fetched one after another before any timing. The runs below only read them, so
  // the threads can share the vector.
  for (int t = 0; t < kClients; ++t) {
    httplib::Client c("127.0.0.1", port);
    auto r =
        c.Post("/v1/guest", Json{{"guestId", "bench-guest-" + std::to_string(1000000 + t)}}.dump(),
               "application/json");
    sessions[t] = Json::parse(r->body)["session"].get<std::string>();
  }
  // Upload, get file and download form a chain: each client stores the id of its latest upload
  // here, the next run turns it into a link, and the last one follows that link. Their order must
  // stay.
  std::vector<int> files(static_cast<std::size_t>(kClients));
  const std::string kib(kFileBytes, 'q');

  // Each client posts as its own member, with scores that rise: client 3 sends 3, then 67, then
  // 131.
  Print(store, Run("submit score", port, s.requests, [&](httplib::Client& c, int t, int i) {
          Json body{{"memberId", "bench" + std::to_string(t)}, {"score", i}};
          auto r = c.Post("/v1/leaderboards/4242/scores", Auth(sessions[t]), body.dump(),
                          "application/json");
          return r && r->status == 200 ? true : Failure(r);
        }));
  Print(store, Run("score list 1000/100k", port, s.requests, [&](httplib::Client& c, int t, int) {
          auto r = c.Get("/v1/leaderboards/4242/scores?count=1000", Auth(sessions[t]));
          return r && r->status == 200 && r->body.size() > 1000;
        }));
  Print(store, Run("upload 1 KiB file", port, s.requests, [&](httplib::Client& c, int t, int) {
          auto r = c.Post("/v1/files?name=bench&purpose=Quorvel.Dummies", Auth(sessions[t]), kib,
                          "application/octet-stream");
          if (!r || r->status != 201) return Failure(r);
          files[static_cast<std::size_t>(t)] = Json::parse(r->body)["id"].get<int>();
          return true;
        }));
  std::vector<std::string> links(static_cast<std::size_t>(kClients));
  Print(store, Run("get file (signed URL)", port, s.requests, [&](httplib::Client& c, int t, int) {
          auto r =
              c.Get(("/v1/files/" + std::to_string(files[static_cast<std::size_t>(t)])).c_str(),
                    Auth(sessions[t]));
          if (!r || r->status != 200) return false;
          std::string url = Json::parse(r->body)["url"].get<std::string>();
          // Keeps only the path and query, since the client is already bound to the host. The
          // download then sends no session, just this link.
          links[static_cast<std::size_t>(t)] = url.substr(url.find("/v1/"));
          return true;
        }));
  Print(store, Run("download 1 KiB file", port, s.requests, [&](httplib::Client& c, int t, int) {
          auto r = c.Get(links[static_cast<std::size_t>(t)].c_str());
          return r && r->status == 200 && r->body.size() == kib.size();
        }));
  service->Stop();
  service.reset();

  // Log-in at the default PBKDF2 cost (600,000 iterations): CPU-bound by design.
  options.iterations = backend::Crypto::kDefaultIterations;
  // A new service on the same database, so the board is still there for the frame test. It may get
  // another port, which is why port is read again.
  service = std::make_unique<backend::Service>(
      options, backend::OpenStore(options.database, options.connections),
      [](const std::string&) {});
  port = service->Start();
  {
    httplib::Client c("127.0.0.1", port);
    c.Post("/v1/signup",
           Json{{"email", "bench@example.org"}, {"password", "bench-password"}}.dump(),
           "application/json");
  }
  Print(store, Run("log-in (PBKDF2 600k)", port, s.logins, [&](httplib::Client& c, int, int) {
          auto r =
              c.Post("/v1/login",
                     Json{{"email", "bench@example.org"}, {"password", "bench-password"}}.dump(),
                     "application/json");
          return r && r->status == 200;
        }));
  FrameWhileInFlight(store, service->baseUrl());
  service->Stop();
}

}  // namespace

int main(int argc, char* argv[]) {
  Settings s;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i], value = argv[i + 1];
    // At least one request per client, so that each has a file and a link when the download run
    // needs them: --requests 10 becomes 64.
    if (name == "--requests")
      s.requests = std::max(kClients, std::stoi(value));
    else if (name == "--logins")
      s.logins = std::max(1, std::stoi(value));
    else if (name == "--stores") {
      // Naming the stores replaces the default of both: --stores sqlite turns PostgreSQL off.
      s.sqlite = value.find("sqlite") != std::string::npos;
      s.postgres = value.find("postgres") != std::string::npos;
    }
  }
  std::printf("backend load: %d clients, %d requests per operation, %d log-ins, board of %d\n",
              kClients, s.requests, s.logins, kBoardEntries);
  if (s.sqlite) Bench("sqlite", "", s);
  // The cluster is asked for only when this store is wanted, so a run with SQLite alone does not
  // touch it.
  if (s.postgres) Bench("postgres", "pg:" + backend_test::PgCluster::Get().CreateDatabase(), s);
  return 0;
}
