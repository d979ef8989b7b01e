// The game's backend client and web GET against the real service and misbehaving servers.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "backend/RawServer.h"
#include "backend/ServiceHarness.h"
#include "platform/backend/HttpGameBackend.h"
#include "platform/core/Engine.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/DataDirectory.h"
#include "platform/web/WebRequest.h"

namespace backend_test {
namespace {

using namespace platform;

constexpr int kMaxFrames = 3000;  // with 2 ms pauses: a request gets about 6 s

// Each test gets its own data folder and an engine stepped by hand, so replies arrive while the
// test itself calls Frame(). A test starts a server (the real service through Serve(), or a
// RawServer), installs a client with Connect(), then makes requests through Await() or Fetch().
class ClientTest : public ::testing::Test {
 protected:
  ClientTest() {
    // Set before the scene loads, so what the test stores lands in its own temporary folder.
    DataDirectory::Set(data.path());
    scene = &engine.LoadEmptyScene("Client");
  }
  ~ClientTest() override {
    GameBackend::Reset();  // before the engine its replies would go to
    service.reset();       // after the client, whose kept-alive connections would hold it
    engine.Shutdown();
    // The setting is static and outlives the fixture, while the folder it names goes with the data
    // member right after this body.
    DataDirectory::Set({});
  }

  // Replaces the installed client. A second call on the same data folder stands for a new start of
  // the game: what the first client remembered on disk is there, what it held in memory is not.
  HttpGameBackend& Connect(const std::string& url,
                           HttpTransport::Limits limits = HttpGameBackend::DefaultLimits()) {
    // Installed, so the web GET knows which service's links to fetch.
    auto made = std::make_unique<HttpGameBackend>(url, limits);
    // Ownership goes to GameBackend below, so the raw pointer has to be taken before the move.
    client = made.get();
    GameBackend::Install(std::move(made));
    return *client;
  }

  void Frame() {
    // Counted before the tick, so a reply run inside the tick sees the new number. A request made
    // at frame 7 and answered by the next tick is recorded as 8.
    ++frame;
    engine.Tick(1.0 / 64.0);
  }

  // Makes the request in this frame and steps frames until its reply; the reply and the frames
  // it took. A reply never runs in the frame of its request.
  template <class Reply, class Call>
  Reply Await(Call call, int* frames = nullptr) {
    std::optional<Reply> reply;
    int asked = frame;
    // Stays -1 when no reply comes, so the order check below fails as well.
    int answered = -1;
    call(LifeToken(life), [&](const Reply& r) {
      reply = r;
      answered = frame;
    });
    for (int i = 0; i < kMaxFrames && !reply; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(reply.has_value()) << "no reply within the frame budget";
    EXPECT_GT(answered, asked);
    if (frames) *frames = answered - asked;
    // After a time-out the test gets a default reply to go on with, instead of reading an empty
    // optional.
    return reply.value_or(Reply{});
  }

  // Steps frames until the request is done, which includes having failed, so callers check
  // succeeded() themselves.
  std::shared_ptr<WebRequest> Fetch(const std::string& url) {
    auto request = WebRequest::Get(url);
    for (int i = 0; i < kMaxFrames && !request->isDone(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(request->isDone());
    return request;
  }

  // Declared before the engine and the service, so the folder is destroyed after both.
  storage_test::TempDir data;
  Engine engine;
  Scene* scene = nullptr;
  // The real service, on SQLite.
  ServiceHarness& Serve() {
    service = std::make_unique<ServiceHarness>(StoreKind::Sqlite);
    return *service;
  }

  // Not owned, and null until the first Connect(). Lambdas that read it at call time follow along
  // to a newer client.
  HttpGameBackend* client = nullptr;  // the installed one
  std::unique_ptr<ServiceHarness> service;
  // The owner that Await() names in its requests. It lives as long as the fixture, so those
  // replies are not dropped.
  std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
  int frame = 0;
};

// One account goes through the whole client interface in order. Later steps use the session from
// the log-in and the file id from the upload, so the steps cannot be reordered freely.
TEST_F(ClientTest, AccountFilesAndBoardThroughTheClient) {
  ServiceHarness& s = Serve();
  auto& c = Connect(s.url());
  using Done = BackendDone<BackendReply>;

  // Signing up again with the same password succeeds and with another one is refused, so the call
  // also serves to check an existing account.
  auto signUp = [&](std::string email, std::string password) {
    return Await<BackendReply>(
        [&](LifeToken o, Done d) { c.SignUp(email, password, std::move(o), std::move(d)); });
  };
  EXPECT_TRUE(signUp("ada@example.org", "password1").success);
  EXPECT_TRUE(signUp("ada@example.org", "password1").success) << "the restore's account check";
  BackendReply refused = signUp("ada@example.org", "password2");
  EXPECT_FALSE(refused.success);
  EXPECT_EQ(refused.errorData, "refused");
  EXPECT_EQ(signUp("", "").errorData, "invalid_email");

  auto logIn = [&](std::string password) {
    return Await<LogInReply>([&](LifeToken o, BackendDone<LogInReply> d) {
      c.LogInWithSession("ada@example.org", password, false, std::move(o), std::move(d));
    });
  };
  LogInReply bad = logIn("password9");
  EXPECT_FALSE(bad.success);
  EXPECT_FALSE(bad.logInSuccess);
  EXPECT_FALSE(bad.sessionSuccess);
  LogInReply good = logIn("password1");
  EXPECT_TRUE(good.success && good.logInSuccess && good.sessionSuccess);

  // Line breaks, quotes and a character outside ASCII must come back byte for byte from the
  // download.
  const std::string save = "{\n  \"stars\": 12,\n  \"id\": \"Ada ☄\"\n}";
  UploadFileReply up = Await<UploadFileReply>([&](LifeToken o, BackendDone<UploadFileReply> d) {
    c.UploadPlayerFile(save, "Quorvel", "Quorvel.Dummies", false, std::move(o), std::move(d));
  });
  ASSERT_TRUE(up.success);
  EXPECT_GT(up.fileId, 0);

  ListFilesReply list = Await<ListFilesReply>([&](LifeToken o, BackendDone<ListFilesReply> d) {
    c.ListPlayerFiles(std::move(o), std::move(d));
  });
  ASSERT_TRUE(list.success);
  ASSERT_EQ(list.files.size(), 1u);
  EXPECT_EQ(list.files[0].id, up.fileId);
  EXPECT_EQ(list.files[0].purpose, "Quorvel.Dummies");

  auto getFile = [&](int id) {
    return Await<GetFileReply>([&](LifeToken o, BackendDone<GetFileReply> d) {
      c.GetPlayerFile(id, std::move(o), std::move(d));
    });
  };
  GetFileReply got = getFile(up.fileId);
  ASSERT_TRUE(got.success);
  auto download = Fetch(got.url);
  EXPECT_TRUE(download->succeeded()) << download->error();
  EXPECT_EQ(download->text(), save);
  // A single file has been uploaded, so this id belongs to none.
  EXPECT_FALSE(getFile(up.fileId + 100).success);

  // An update takes the path of a local file, while the upload above took the text itself.
  storage_test::Spit(data / "local", "replaced");
  EXPECT_TRUE(Await<BackendReply>([&](LifeToken o, Done d) {
                c.UpdatePlayerFile(up.fileId, (data / "local").string(), std::move(o),
                                   std::move(d));
              }).success);
  // The link is asked for anew, and the file id stays the same across the update.
  EXPECT_EQ(Fetch(getFile(up.fileId).url)->text(), "replaced");
  // A local file that cannot be read still gives a failed reply in a later frame, as Await()
  // checks.
  BackendReply missing = Await<BackendReply>([&](LifeToken o, Done d) {
    c.UpdatePlayerFile(up.fileId, (data / "absent").string(), std::move(o), std::move(d));
  });
  EXPECT_FALSE(missing.success);
  EXPECT_TRUE(Await<BackendReply>([&](LifeToken o, Done d) {
                c.SubmitScore("Ada", 4200, "1000", std::move(o), std::move(d));
              }).success);
  ScoreListReply board = Await<ScoreListReply>([&](LifeToken o, BackendDone<ScoreListReply> d) {
    c.GetScoreList("1000", 1000, std::move(o), std::move(d));
  });
  ASSERT_TRUE(board.success);
  ASSERT_EQ(board.entries.size(), 1u);
  EXPECT_EQ(board.entries[0].memberId, "Ada");
  EXPECT_EQ(board.entries[0].score, 4200);
  EXPECT_TRUE(Await<BackendReply>([&](LifeToken o, Done d) {
                c.RequestPasswordReset("ada@example.org", std::move(o), std::move(d));
              }).success);
  EXPECT_FALSE(LatestMail(s.dir / "outbox").empty());
}

TEST_F(ClientTest, RememberMeKeepsTheSessionForTheNextStart) {
  ServiceHarness& s = Serve();
  // Signed up straight at the service, so the client under test gets no session from it.
  s.Post("/v1/signup", {{"email", "ada@example.org"}, {"password", "password1"}});
  // Uses the fixture's pointer and not a reference, because the client is replaced twice below and
  // this lambda has to reach the current one.
  auto logIn = [&](bool remember) {
    return Await<LogInReply>([&](LifeToken o, BackendDone<LogInReply> d) {
      client->LogInWithSession("ada@example.org", "password1", remember, std::move(o),
                               std::move(d));
    });
  };
  auto list = [&] {
    return Await<ListFilesReply>([&](LifeToken o, BackendDone<ListFilesReply> d) {
      client->ListPlayerFiles(std::move(o), std::move(d));
    });
  };
  Connect(s.url());
  EXPECT_FALSE(list().success) << "no session yet";
  ASSERT_TRUE(logIn(true).success);
  // Readable and writable by the owner alone, since the file now holds the session.
  EXPECT_EQ(storage_test::ModeOf(CredentialStore::File()), 0600u);
  Connect(s.url());
  EXPECT_TRUE(client->hasSession());
  EXPECT_TRUE(list().success) << "a new start goes on with the remembered session";
  ASSERT_TRUE(logIn(false).success);
  Connect(s.url());
  EXPECT_FALSE(client->hasSession()) << "a log-in without remember-me forgets the old one";
}

TEST_F(ClientTest, AGuestSessionDoesNotSignOutTheAccount) {
  ServiceHarness& s = Serve();
  s.Post("/v1/signup", {{"email", "ada@example.org"}, {"password", "password1"}});
  Connect(s.url());
  // The guest asks with the same id each time and uploads nothing. One listed file therefore means
  // that the request ran as the account.
  auto guest = [&] {
    return Await<BackendReply>([&](LifeToken o, BackendDone<BackendReply> d) {
      client->GuestSession("guest-0123456789abcdef", std::move(o), std::move(d));
    });
  };
  auto files = [&] {
    return Await<ListFilesReply>([&](LifeToken o, BackendDone<ListFilesReply> d) {
      client->ListPlayerFiles(std::move(o), std::move(d));
    });
  };
  ASSERT_TRUE(guest().success) << "a guest session before any log-in";
  ASSERT_TRUE(Await<LogInReply>([&](LifeToken o, BackendDone<LogInReply> d) {
                client->LogInWithSession("ada@example.org", "password1", true, std::move(o),
                                         std::move(d));
              }).success);
  ASSERT_TRUE(Await<UploadFileReply>([&](LifeToken o, BackendDone<UploadFileReply> d) {
                client->UploadPlayerFile("{}", "Quorvel", "Quorvel.Dummies", false, std::move(o),
                                         std::move(d));
              }).success);
  EXPECT_TRUE(guest().success) << "the scene's guest session is still answered";
  EXPECT_EQ(files().files.size(), 1u) << "requests go on as the account";
  Connect(s.url());  // a new start with the remembered session
  EXPECT_TRUE(guest().success);
  EXPECT_EQ(files().files.size(), 1u) << "the remembered account outlives the start's guest";
}

// A reply has two effects: the client takes over the session, and the caller's function runs.
// Losing the owner must cancel just the second.
TEST_F(ClientTest, RepliesForAGoneOwnerAreDroppedButTheSessionIsKept) {
  ServiceHarness& s = Serve();
  auto& c = Connect(s.url());
  bool called = false;
  {
    // The last shared_ptr to the owner goes at the closing brace, before a frame has run that
    // could deliver the reply.
    auto owner = std::make_shared<const bool>(true);
    c.GuestSession("guest-0123456789abcdef", LifeToken(owner),
                   [&](const BackendReply&) { called = true; });
  }  // the scene that asked is gone
  // Waits on the client's own state, as no reply will tell the test that the request has ended.
  for (int i = 0; i < kMaxFrames && (c.inFlight() > 0 || !c.hasSession()); ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One more tick, so that a callback still queued would run and be noticed.
  Frame();
  EXPECT_FALSE(called);
  // Listing files fails without a session, so success here shows that the guest session was kept.
  EXPECT_TRUE(Await<ListFilesReply>([&](LifeToken o, BackendDone<ListFilesReply> d) {
                c.ListPlayerFiles(std::move(o), std::move(d));
              }).success);
}

// Each case asks before the address is known, settles the address once, then checks both the
// waiting request and a later one.
TEST_F(ClientTest, RequestsBeforeTheAddressWaitForItOrFailWithWhyThereIsNone) {
  ServiceHarness& s = Serve();
  struct Case {
    bool served;  // the address comes, else the news that there is none
    std::optional<std::string> errorData;
  };
  for (const Case& k : {Case{true, std::nullopt}, Case{false, "no_backend"}}) {
    auto& c = Connect("");
    HttpGameBackend::AddressSetter address = c.AddressLater();
    std::optional<BackendReply> early;
    c.GuestSession("guest-0123456789abcdef", LifeToken(life),
                   [&](const BackendReply& r) { early = r; });
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(early) << "nothing can answer before the address is known";
    // A request that waits for the address counts as in flight.
    EXPECT_EQ(c.inFlight(), 1);
    EXPECT_FALSE(c.ServesUrl(s.url() + "/v1/files/1"));
    // The address is given with a slash at its end and must still match links built without a
    // doubled one.
    if (k.served)
      address(s.url() + "/", {});
    else
      address(std::nullopt, GameBackend::kNoBackend);
    for (int i = 0; i < kMaxFrames && !early; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(early);
    EXPECT_EQ(early->success, k.served);
    EXPECT_EQ(early->errorData, k.errorData);
    EXPECT_EQ(c.ServesUrl(s.url() + "/v1/files/1"), k.served);
    // In the second case this is a working address, yet the request after it must still fail with
    // no_backend.
    address(s.url(), {});  // a second word changes nothing
    BackendReply later = Await<BackendReply>([&](LifeToken o, BackendDone<BackendReply> d) {
      c.GuestSession("guest-0123456789abcdef", std::move(o), std::move(d));
    });
    EXPECT_EQ(later.success, k.served);
    EXPECT_EQ(later.errorData, k.errorData);
  }
  // A client that goes with requests still waiting drops them; its address arriving later
  // reaches nothing.
  HttpGameBackend::AddressSetter address = Connect("").AddressLater();
  bool called = false;
  client->GuestSession("guest-0123456789abcdef", LifeToken(life),
                       [&](const BackendReply&) { called = true; });
  // Destroys the client while the setter is still held here, so the call below has to cope with
  // its target being gone.
  GameBackend::Reset();
  address(s.url(), {});
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(called);
}

TEST_F(ClientTest, StallsAndClosedConnectionsAreFailedReplies) {
  // Short limits keep the test quick. The stalling case should end after about 400 ms, well before
  // the frame budget of Await().
  HttpTransport::Limits quick = HttpGameBackend::DefaultLimits();
  quick.connectTimeoutMs = 300;
  quick.totalTimeoutMs = 400;
  struct Case {
    const char* what;
    RawServer::Mode mode;
  };
  // One server keeps the connection without answering and the other closes it, so the failure
  // comes from the time-out in the first case and from the lost connection in the second.
  for (const Case& k : {Case{"stalling server", RawServer::Mode::Stall},
                        Case{"server that closes", RawServer::Mode::Close}}) {
    RawServer server(k.mode);
    auto& c = Connect(server.url(), quick);
    auto start = std::chrono::steady_clock::now();
    LogInReply r = Await<LogInReply>([&](LifeToken o, BackendDone<LogInReply> d) {
      c.LogInWithSession("ada@example.org", "password1", true, std::move(o), std::move(d));
    });
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(r.success) << k.what;
    EXPECT_FALSE(r.logInSuccess) << k.what;
    EXPECT_TRUE(r.errorData.has_value() && !r.errorData->empty()) << k.what;
    // The bound is loose for slow machines but lies below the roughly 6 s after which Await()
    // gives up.
    EXPECT_LT(waited, 5.0) << k.what << ": the time-out ended it";
  }
  // Nobody listening at all.
  auto& c = Connect("http://127.0.0.1:1", quick);
  EXPECT_FALSE(Await<BackendReply>([&](LifeToken o, BackendDone<BackendReply> d) {
                 c.SignUp("a@b.org", "password1", std::move(o), std::move(d));
               }).success);
}

TEST_F(ClientTest, OddlyTypedRepliesStillReachTheCaller) {
  // Members of the wrong type or past an int: such a file or score is read with defaults or
  // left out, and the reply always arrives.
  RawServer files(RawServer::Mode::Answer,
                  "{\"files\": [{\"id\": 1, \"name\": 5, \"purpose\": null, \"public\": \"yes\"},"
                  " {\"id\": 99999999999, \"name\": \"too big\"}, {\"id\": 2, \"name\": \"ok\"}]}");
  auto& c = Connect(files.url());
  ListFilesReply list = Await<ListFilesReply>([&](LifeToken o, BackendDone<ListFilesReply> d) {
    c.ListPlayerFiles(std::move(o), std::move(d));
  });
  EXPECT_TRUE(list.success);
  // Three files are sent and two are kept. The id 99999999999 is past the int maximum of
  // 2147483647, so that entry is dropped. The others stay, with an empty name for the number 5 and
  // not public for the string "yes".
  ASSERT_EQ(list.files.size(), 2u);
  EXPECT_EQ(list.files[0].id, 1);
  EXPECT_EQ(list.files[0].name, "");
  EXPECT_FALSE(list.files[0].isPublic);
  EXPECT_EQ(list.files[1].name, "ok");

  RawServer scores(RawServer::Mode::Answer,
                   "{\"entries\": [{\"memberId\": \"a\", \"score\": 18446744073709551615},"
                   " {\"memberId\": \"b\", \"score\": 1200}]}");
  auto& s = Connect(scores.url());
  ScoreListReply board = Await<ScoreListReply>([&](LifeToken o, BackendDone<ScoreListReply> d) {
    s.GetScoreList("weekly", 10, std::move(o), std::move(d));
  });
  EXPECT_TRUE(board.success);
  // The first score is 2^64 - 1, which would turn into -1 if it were cut down to a 32-bit int.
  ASSERT_EQ(board.entries.size(), 1u) << "a score past an int is left out, not wrapped";
  EXPECT_EQ(board.entries[0].score, 1200);
}

TEST_F(ClientTest, WebGetFetchesOnlyTheBackendAndOnlyCappedText) {
  struct Case {
    const char* what;
    std::string body;
    bool ok;
  };
  // The two sizes around the cap pin it as inclusive. The last body is built with an explicit
  // length because it contains a zero byte, where a plain C string would end.
  const Case cases[] = {
      {"text", "{\"stars\": 3, \"name\": \"Zoë\"}", true},
      {"exactly the cap", std::string(WebRequest::kMaxBodyBytes, 'a'), true},
      {"past the cap", std::string(WebRequest::kMaxBodyBytes + 1, 'a'), false},
      {"not UTF-8", std::string("\xff\xfe\x00\x01", 4), false},
  };
  for (const Case& k : cases) {
    RawServer server(RawServer::Mode::Answer, k.body);
    // The server of each case has its own URL, so a client for it must be installed before the web
    // GET accepts its links.
    GameBackend::Install(std::make_unique<HttpGameBackend>(server.url()));
    auto r = Fetch(server.url() + "/v1/files/1/content");
    EXPECT_EQ(r->succeeded(), k.ok) << k.what << ": " << r->error();
    // A failed download gives no partial text, not even the part below the cap.
    EXPECT_EQ(r->text(), k.ok ? k.body : std::string()) << k.what;
    EXPECT_EQ(r->error().empty(), k.ok) << k.what;
    auto foreign = Fetch("http://127.0.0.2:9/file");
    EXPECT_FALSE(foreign->succeeded()) << "a URL of another host";
    // Appending 0 to the URL lengthens the port: 4123 would become 41230. Comparing the start of
    // the strings would let this through, so the host and port have to match as a whole.
    auto lookalike = Fetch(server.url() + "0/file");
    EXPECT_FALSE(lookalike->succeeded()) << "another port with the same prefix";
  }
}

TEST_F(ClientTest, ADownloadShowsInALaterFrameAndMayOutliveItsRequest) {
  RawServer server(RawServer::Mode::Answer, "saved text");
  Connect(server.url());
  auto request = WebRequest::Get(server.url() + "/v1/files/1/content");
  // Half a second passes without a tick, enough for the answer to arrive in the background while
  // the request must still look unfinished.
  for (int i = 0; i < 100; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(request->isDone()) << "not in the frame that asked, however fast the answer";
  // A single tick is enough to hand over an answer that has already arrived.
  Frame();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->text(), "saved text");

  // Dropped at once, and the engine ends before the answer: nothing is left to touch.
  WebRequest::Get(server.url() + "/v1/files/2/content").reset();
  // The fixture's destructor shuts the engine down again, so a second call has to be harmless.
  engine.Shutdown();
  // Keeps the process running while the late answer comes in, so that a touch of freed memory
  // would happen inside this test.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

TEST_F(ClientTest, TheGuestIdIsMadeOnceAndKept) {
  // Made before any client or service exists, so the id does not depend on the backend.
  std::string id = GameBackend::InstallationGuestId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(GameBackend::InstallationGuestId(), id);
  EXPECT_EQ(storage_test::ModeOf(CredentialStore::File()), 0600u);
  ServiceHarness& s = Serve();
  auto& c = Connect(s.url());
  // This overload takes no id from the caller.
  EXPECT_TRUE(Await<BackendReply>([&](LifeToken o, BackendDone<BackendReply> d) {
                c.GuestSession(std::move(o), std::move(d));
              }).success);
}

}  // namespace
}  // namespace backend_test
