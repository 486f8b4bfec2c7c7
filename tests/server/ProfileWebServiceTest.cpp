/*
 * Drives the game's client for the profile service and checks what it sends, what it leaves in the
 * result objects and what reaches the log. The fixture points Settings at a loopback server, then
 * steps a FrameLoop on the test thread until the started routine ends. Depending on the test, that
 * server is scripted, stalled or the real service over a store. Servers answer on their own
 * threads, so recorded requests and scripted replies sit behind a mutex, and replies are scripted
 * before the routine that needs them starts. The last test decodes image bytes into a texture and
 * uses no network.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <set>
#include <thread>

#include "core/GlobalVariable.h"
#include "engine/assets/ImageConversion.h"
#include "engine/flow/Scheduler.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Runtime.h"
#include "server/AvatarImage.h"
#include "server/ServiceCrypto.h"
#include "tests/server/ServiceTestSupport.h"
#include "versus/ProfileWebService.h"

namespace {
using Outcome = ProfileWebService::OpponentSearch::Outcome;
// The fixture gives this id to the local player; tests put it in service replies to make the
// client meet itself.
constexpr const char* kOwnId = "100200300";

// A stand-in for the service or the picture host whose replies each test scripts, recording
// every request it gets.
class ScriptedServer {
public:
    using Reply = std::function<void(const httplib::Request&, httplib::Response&)>;
    // Returns once the server is running, or after about five seconds (500 waits of 10 ms), so a
    // test can send requests straight away. Listening blocks, hence the separate thread.
    ScriptedServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            {
                // The lock covers the record and the lookup, and the reply then runs on a copy
                // outside it. A reply that blocks, as in AbandonedSearchIgnoresItsLateReply, would
                // otherwise hold up count() and requests() on the test thread.
                std::lock_guard lock(mutex_);
                requests_.push_back(req);
                auto it = replies_.find(req.path);
                if (it != replies_.end()) reply = it->second;
            }
            // A path scripted with a null Reply takes the 404 branch too, just like a path nobody
            // scripted.
            if (reply) {
                reply(req, res);
            } else {
                res.status = 404;
            }
        };
        http_.Get(".*", handler);
        http_.Post(".*", handler);
        http_.set_keep_alive_timeout(0);  // stopping never waits for an idle connection
        // The system picks a free port, so several servers can run side by side. Binding before
        // the thread starts means port_ is set before base() can be read.
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        for (int i = 0; i < 500 && !http_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~ScriptedServer() {
        // stop() makes listen_after_bind return; without it the join would wait for ever, and
        // destroying a thread that was not joined ends the program.
        http_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Replaces an earlier reply for the same path. It may be called while the server runs, and the
    // next request to that path gets the new reply.
    void On(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    // Returns a copy, because a server thread may append to the list while the test is still
    // reading.
    std::vector<httplib::Request> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Compares the path without its query, so a request for
    // /v1/facebookUsers/selectRandom?userCount=5 counts under /v1/facebookUsers/selectRandom.
    // Counts run over the server's whole life, not since the last On().
    int count(const std::string& path) {
        int n = 0;
        for (const auto& r : requests()) n += r.path == path;
        return n;
    }

private:
    httplib::Server http_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<httplib::Request> requests_;
};

// Captures by value, because the reply runs later on a server thread, when the arguments are gone.
// The body is sent as given, so tests also use this for text that is not JSON.
ScriptedServer::Reply Json(const std::string& body, int status = 200) {
    return [=](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/json");
    };
}

// Draws the image anew for each request, 100 pixels wide, which is the width the picture tests
// expect back.
ScriptedServer::Reply Png(const std::string& id) {
    return [=](const httplib::Request&, httplib::Response& res) {
        res.set_content(*AvatarImage::Png(id, 100), "image/png");
    };
}

// Builds a service reply: {"1","2"} gives two objects in data.resultObject, named N1 and N2, and
// an empty list gives an empty array. Ids go in unescaped, so they must not hold quotes or
// backslashes.
std::string UsersJson(const std::vector<std::string>& ids) {
    std::string list;
    for (const auto& id : ids)
        list += std::string(list.empty() ? "" : ",") + R"({"facebookId":")" + id + R"(","username":"N)" + id +
                R"("})";
    return R"({"data":{"resultObject":[)" + list + "]}}";
}

// An address that accepts connections (the kernel completes them) but never answers.
class StalledServer {
public:
    StalledServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, so bind() picks a free one and getsockname()
        // below reads back which.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // Nothing calls accept(), so connections stay in this queue: a client connects at once and
        // then waits until it gives up by itself.
        listen(fd_, 16);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~StalledServer() { close(fd_); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Each test starts with reset Runtime and Settings, a logged-in local player and a client pointed
// at `scripted`. These are globals shared by the whole process, so TearDown puts them back for the
// next test.
class ProfileWebServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Settings::Reset();
        Debug::SetEcho(false);
        logId_ = Debug::AddListener([this](const std::string& m, const std::string&, LogType) {
            // The lock lets a line be logged from a thread other than the one reading log_.
            std::lock_guard lock(logMutex_);
            log_.push_back(m);
        });
        GlobalVariable::currentPlayer = std::make_shared<Player>();
        GlobalVariable::currentPlayer->playerFBId = kOwnId;
        GlobalVariable::currentPlayer->playerName = "Zoë Ünal";
        GlobalVariable::currentPlayer->playerFacebookStatus = 1;
        // One scripted server plays both the service and the picture host, so a test scripts both
        // kinds of path on it.
        Point(scripted.base(), scripted.base(), LiveService::kPassword);
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be gone before the fixture is destroyed.
        Debug::RemoveListener(logId_);
        Debug::SetEcho(true);
        GlobalVariable::currentPlayer.reset();
        Runtime::Reset();
        Settings::Reset();
    }
    // Can be called again in the middle of a test to move the client to other servers, as
    // VersusSearchFailures does for each of its rows.
    static void Point(const std::string& base, const std::string& pictures, const std::string& password) {
        Settings::SetAndSave("profileService.base", base);
        Settings::SetAndSave("profileService.pictureBase", pictures);
        Settings::SetAndSave("profileService.password", password);
    }
    // Runs the routine on the frame loop until it ends; a bounded number of short frames.
    bool Run(Routine routine) {
        RoutineHandle h = Scheduler::Start(std::move(routine));
        // Each pass advances game time by 1/60 s but sleeps for just 1 ms. 5000 passes therefore
        // make about 83 s of game time in at least 5 s of real time, and the sleep leaves the
        // server threads time to answer.
        for (int i = 0; i < 5000 && Scheduler::IsRunning(h); ++i) {
            loop.RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // False means the frames ran out with the routine still going; callers assert on this
        // before they read any result.
        return !Scheduler::IsRunning(h);
    }
    bool Logged(const std::string& prefix) {
        std::lock_guard lock(logMutex_);
        for (const auto& m : log_)
            if (m.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::string AllLog() {
        std::lock_guard lock(logMutex_);
        std::string all;
        for (const auto& m : log_) all += m + "\n";
        return all;
    }

    FrameLoop loop;
    ScriptedServer scripted;

private:
    int logId_ = 0;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

// The whole round against the real service: a first search, the upload after login, and a
// championship search that meets the local player again.
TEST_F(ProfileWebServiceTest, AgainstTheRealService) {
    // The service uses the store and the store lives in the folder, so they are declared in this
    // order and torn down in reverse.
    TempDir dir;
    auto store = OpenEmptyStore(Backend::Sqlite, dir);
    LiveService live(*store);
    ASSERT_TRUE(store->InsertOrUpdate("777", "Ava Reid", 0));
    Point(live.base, live.base, LiveService::kPassword);

    // 777 is the only row so far, as the local player is not uploaded until later, so the random
    // pick has one possible result.
    ProfileWebService::OpponentSearch opponent;
    ASSERT_TRUE(Run(ProfileWebService::SearchOpponent(opponent)));
    EXPECT_EQ(opponent.outcome, Outcome::Found);
    EXPECT_EQ(opponent.player.facebookId, "777");
    EXPECT_EQ(opponent.player.username, "Ava Reid");
    ASSERT_TRUE(opponent.player.picture);
    EXPECT_EQ(opponent.player.picture->width(), 100);

    ASSERT_TRUE(Run(ProfileWebService::SubmitUserToServer()));
    // Asking for 10 out of 2 rows brings back the whole register, and the constant in place of a
    // random source makes the call repeatable. The set below makes the order irrelevant.
    auto all = store->SelectRandom(10, [] { return 0.5; });
    ASSERT_TRUE(all);
    std::set<std::string> names;
    for (const auto& u : *all) names.insert(u.facebookId + "=" + u.username);
    EXPECT_EQ(names, (std::set<std::string>{"777=Ava Reid", std::string(kOwnId) + "=Zoë Ünal"}));

    // The register now holds 777 and the local player, so asking for two brings both. The local
    // player's place comes back empty, and since the order is random the loop counts fillers
    // instead of looking at fixed positions.
    ProfileWebService::EntrantSearch entrants;
    ASSERT_TRUE(Run(ProfileWebService::SearchEntrants(2, entrants)));
    ASSERT_TRUE(entrants.ok);
    ASSERT_EQ(entrants.entrants.size(), 2u);
    int fillers = 0;
    for (const auto& e : entrants.entrants) {
        if (!e) {
            ++fillers;
            continue;
        }
        EXPECT_EQ(e->facebookId, "777");
        EXPECT_TRUE(e->picture);
    }
    EXPECT_EQ(fillers, 1);
    // The password was sent to get the upload token, yet no log line may contain it.
    EXPECT_EQ(AllLog().find(LiveService::kPassword), std::string::npos);
}

TEST_F(ProfileWebServiceTest, TokenAndUploadAreSentAsTheServiceExpects) {
    scripted.On("/oauth/token",
                Json(R"({"access_token":"tok-123","token_type":"bearer","expires_in":3600})"));
    scripted.On("/api_v1/facebookUsers/insertOrUpdate", Json("{}"));
    ASSERT_TRUE(Run(ProfileWebService::SubmitUserToServer()));
    auto requests = scripted.requests();
    // Exactly one token request and one upload. Their order is fixed, because the upload carries
    // the token from the first reply.
    ASSERT_EQ(requests.size(), 2u);

    const auto& token = requests[0];
    EXPECT_EQ(token.method, "POST");
    // The client sends a header spelled ContentType as well as the standard Content-Type, and the
    // test holds it to both.
    EXPECT_EQ(token.get_header_value("ContentType"), "application/x-www-form-urlencoded");
    EXPECT_EQ(token.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(token.get_header_value("Authorization"),
              BasicAuthorization("Strikewell", LiveService::kPassword));
    EXPECT_EQ(token.get_param_value("username"), "Strikewell");
    EXPECT_EQ(token.get_param_value("password"), LiveService::kPassword);
    EXPECT_EQ(token.get_param_value("grant_type"), "password");

    const auto& upload = requests[1];
    EXPECT_EQ(upload.get_header_value("Authorization"), "Bearer tok-123");
    EXPECT_EQ(upload.get_param_value("facebookid"), kOwnId);
    // The server has decoded the form by now, so equality here shows that the non-ASCII letters
    // survive the encoding.
    EXPECT_EQ(upload.get_param_value("username"), "Zoë Ünal");
}

TEST_F(ProfileWebServiceTest, NoUploadWithoutAToken) {
    // Each reply lacks a usable token for a reason of its own. An error status counts even when
    // the body holds a token, and a token with a line break is refused because it would end the
    // Authorization header early and start another.
    const std::pair<const char*, ScriptedServer::Reply> replies[] = {
        {"401", Json(R"({"error":"invalid_client"})", 401)},
        {"500 with a token", Json(R"({"access_token":"tok"})", 500)},
        {"no access_token", Json(R"({"token_type":"bearer"})")},
        {"token not text", Json(R"({"access_token":12345})")},
        {"token with a line break", Json(R"({"access_token":"a\r\nX-Injected: 1"})")},
        {"not JSON", Json("<html>login</html>")},
    };
    scripted.On("/api_v1/facebookUsers/insertOrUpdate", Json("{}"));
    for (const auto& [what, reply] : replies) {
        scripted.On("/oauth/token", reply);
        ASSERT_TRUE(Run(ProfileWebService::SubmitUserToServer())) << what;
        // The count runs over all rows so far, so a single upload in any of them would fail this
        // check and those after it.
        EXPECT_EQ(scripted.count("/api_v1/facebookUsers/insertOrUpdate"), 0) << what;
    }
    // Six rows, one request each: a failed token request is not repeated, and the missing uploads
    // above do not come from the client never asking.
    EXPECT_EQ(scripted.count("/oauth/token"), 6);
}

TEST_F(ProfileWebServiceTest, RandomUsersRepliesThatCountAsFailures) {
    // Builds the response by hand, so ReadRandomUsers is tested on its own, without a server or a
    // frame loop.
    auto reply = [](int status, const std::string& text) {
        HttpResponse r;
        r.responseCode = status;
        r.text = text;
        return r;
    };
    HttpResponse transport;
    transport.isNetworkError = true;
    transport.error = "Timeout was reached";
    // All rows are read with 4 users wanted. The status 500 row carries four valid users, so the
    // status alone must refuse it. The last two rows are padded with {} to four elements, so it is
    // not the count that makes them fail.
    const std::pair<const char*, HttpResponse> bad[] = {
        {"transport failure", transport},
        {"status 500", reply(500, UsersJson({"1", "2", "3", "4"}))},
        {"not JSON", reply(200, "Service Unavailable")},
        {"JSON array", reply(200, "[]")},
        {"no data", reply(200, R"({"resultObject":[]})")},
        {"data not an object", reply(200, R"({"data":[1]})")},
        {"no resultObject", reply(200, R"({"data":{}})")},
        {"resultObject not a list",
         reply(200, R"({"data":{"resultObject":{"facebookId":"1","username":"a"}}})")},
        {"fewer elements", reply(200, UsersJson({"1", "2", "3"}))},
        {"element not an object", reply(200, R"({"data":{"resultObject":["1","2","3","4"]}})")},
        {"number id", reply(200, R"({"data":{"resultObject":[{"facebookId":1,"username":"a"},{},{},{}]}})")},
        {"no username", reply(200, R"({"data":{"resultObject":[{"facebookId":"1"},{},{},{}]}})")},
    };
    for (const auto& [what, r] : bad) EXPECT_FALSE(ProfileWebService::ReadRandomUsers(r, 4)) << what;

    // Five users arrive for four wanted, with extra fields in places. Unknown fields are ignored
    // and the surplus is dropped from the end, so index 3 is still the user with id 4.
    auto good = ProfileWebService::ReadRandomUsers(
        reply(200, R"({"data":{"resultObject":[{"facebookId":"1","username":"a","level":3},)"
                   R"({"facebookId":"2","username":"b"},{"facebookId":"3","username":"c"},)"
                   R"({"facebookId":"4","username":"d"},{"facebookId":"5","username":"e"}]},"code":0})"),
        4);
    ASSERT_TRUE(good);
    ASSERT_EQ(good->size(), 4u);
    EXPECT_EQ((*good)[3].facebookId, "4");
    EXPECT_EQ((*good)[3].username, "d");
}

TEST_F(ProfileWebServiceTest, VersusSearchFailures) {
    StalledServer stalled;
    // 10 << 20 is 10,485,760 bytes: a valid one-user reply followed by spaces, which JSON allows.
    // It is therefore the size, not the syntax, that must make this reply fail.
    std::string huge(10 << 20, ' ');
    huge.replace(0, UsersJson({"9"}).size(), UsersJson({"9"}));
    // A null reply makes the scripted server answer 404. A stall flag overrides the reply beside
    // it, because that address then points at the stalled server.
    struct Case {
        const char* what;
        ScriptedServer::Reply random;
        ScriptedServer::Reply picture;
        bool stallService;
        bool stallPictures;
        Outcome outcome;
    };
    const Case cases[] = {
        {"service status 503", Json(UsersJson({"9"}), 503), Png("9"), false, false, Outcome::ServiceFailed},
        {"service not JSON", Json("oops"), Png("9"), false, false, Outcome::ServiceFailed},
        {"empty result", Json(UsersJson({})), Png("9"), false, false, Outcome::ServiceFailed},
        {"10 MB reply", Json(huge), Png("9"), false, false, Outcome::ServiceFailed},
        {"service stalls", nullptr, Png("9"), true, false, Outcome::ServiceFailed},
        {"picture not an image", Json(UsersJson({"9"})), Json("<html/>"), false, false,
         Outcome::PictureFailed},
        {"no picture", Json(UsersJson({"9"})), nullptr, false, false, Outcome::PictureFailed},
        {"picture stalls", Json(UsersJson({"9"})), nullptr, false, true, Outcome::PictureFailed},
        {"all well", Json(UsersJson({"9"})), Png("9"), false, false, Outcome::Found},
    };
    for (const auto& c : cases) {
        ScriptedServer server;
        server.On("/v1/facebookUsers/selectRandom", c.random);
        server.On("/9/picture", c.picture);
        // The password is empty and /oauth/token is not scripted, yet the last row finds its
        // opponent: a search needs no token.
        Point(c.stallService ? stalled.base() : server.base(),
              c.stallPictures ? stalled.base() : server.base(), "");
        ProfileWebService::OpponentSearch result;
        // The stalled rows can end only when the client gives up waiting, and that has to happen
        // within the frames Run allows, hence the small value.
        ASSERT_TRUE(Run(ProfileWebService::SearchOpponent(result, 0.3f))) << c.what;
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        // The user is known before the picture is requested, so a failed picture still leaves the
        // name filled in and only the picture null.
        if (c.outcome != Outcome::ServiceFailed) {
            EXPECT_EQ(result.player.username, "N9") << c.what;
        }
        EXPECT_EQ(result.player.picture != nullptr, c.outcome == Outcome::Found) << c.what;
    }
    // The log gathers lines from all the rows: the time-out comes from the stalled ones, the 503
    // from the first.
    EXPECT_TRUE(Logged("TimeOut==>")) << AllLog();
    EXPECT_TRUE(Logged("request.responseCode==>503")) << AllLog();
}

TEST_F(ProfileWebServiceTest, VersusSearchAsksAgainWhenItMeetsTheLocalPlayer) {
    int served = 0;
    scripted.On("/v1/facebookUsers/selectRandom", [&](const httplib::Request&, httplib::Response& res) {
        // Replies one and two name the local player and the third names 31, which gives the count
        // of 3 below.
        res.set_content(UsersJson({++served <= 2 ? kOwnId : "31"}), "application/json");
    });
    scripted.On("/31/picture", Png("31"));
    ProfileWebService::OpponentSearch result;
    ASSERT_TRUE(Run(ProfileWebService::SearchOpponent(result, 5)));
    EXPECT_EQ(result.outcome, Outcome::Found);
    EXPECT_EQ(result.player.facebookId, "31");
    EXPECT_EQ(scripted.count("/v1/facebookUsers/selectRandom"), 3);
    // The client recognises its own id from the list and asks for no picture before searching
    // again.
    EXPECT_EQ(scripted.count(std::string("/") + kOwnId + "/picture"), 0);

    // A register that holds nobody else does not keep the search asking for ever.
    scripted.On("/v1/facebookUsers/selectRandom", Json(UsersJson({kOwnId})));
    ASSERT_TRUE(Run(ProfileWebService::SearchOpponent(result, 5)));
    EXPECT_EQ(result.outcome, Outcome::ServiceFailed);
    // The count still includes the 3 requests of the first search, so this one made exactly
    // kMaxOwnIdRepeats before it gave up. The reused result also had to change from Found to
    // ServiceFailed.
    EXPECT_EQ(scripted.count("/v1/facebookUsers/selectRandom"), 3 + ProfileWebService::kMaxOwnIdRepeats);
}

TEST_F(ProfileWebServiceTest, ChampionshipEntrants) {
    // Three of the five become fillers, each for another reason: the second is the local player,
    // 42 has no scripted picture and gets a 404, and 43 gets bytes that are not an image.
    scripted.On("/v1/facebookUsers/selectRandom", Json(UsersJson({"41", kOwnId, "42", "43", "44"})));
    scripted.On("/41/picture", Png("41"));
    scripted.On("/43/picture", Json("not a picture"));
    scripted.On("/44/picture", Png("44"));
    ProfileWebService::EntrantSearch result;
    ASSERT_TRUE(Run(ProfileWebService::SearchEntrants(5, result)));
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.entrants.size(), 5u);
    std::vector<std::string> got;
    // Writing null entries as text lets one comparison check which entrants came through and that
    // each kept its place in the list.
    for (const auto& e : result.entrants) got.push_back(e ? e->facebookId : "filler");
    EXPECT_EQ(got, (std::vector<std::string>{"41", "filler", "filler", "filler", "44"}));
    // target keeps the query that path drops. The list has to be fetched before any picture, so it
    // is the first request.
    EXPECT_EQ(scripted.requests().front().target, "/v1/facebookUsers/selectRandom?userCount=5");

    // A list that is too short fails the whole search; it is not filled up with fillers.
    ASSERT_TRUE(Run(ProfileWebService::SearchEntrants(6, result)));  // only five come back
    EXPECT_FALSE(result.ok);
}

TEST_F(ProfileWebServiceTest, OwnPicture) {
    scripted.On(std::string("/") + kOwnId + "/picture", Png(kOwnId));
    bool downloaded = false;
    ASSERT_TRUE(Run(ProfileWebService::DownLoadIcon(downloaded)));
    EXPECT_TRUE(downloaded);
    auto icon = GlobalVariable::currentPlayer->playerIcon;
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 100);
    EXPECT_FALSE(icon->repeat);
    EXPECT_TRUE(Logged("isError==>"));

    scripted.On(std::string("/") + kOwnId + "/picture", Json("gone", 404));
    ASSERT_TRUE(Run(ProfileWebService::DownLoadIcon(downloaded)));
    // The flag was still true from the first download, so the routine must have cleared it itself.
    EXPECT_FALSE(downloaded);
    EXPECT_EQ(GlobalVariable::currentPlayer->playerIcon, icon);  // the previous picture stays

    GlobalVariable::currentPlayer->playerFacebookStatus = 0;  // logged out: no request at all
    size_t before = scripted.requests().size();
    ASSERT_TRUE(Run(ProfileWebService::DownLoadIcon(downloaded)));
    EXPECT_FALSE(downloaded);
    // The server is still scripted for this path, so an unchanged count shows that nothing was
    // sent.
    EXPECT_EQ(scripted.requests().size(), before);
}

// A screen that closes mid-request: the routine is gone, and its reply, arriving later, changes
// nothing.
TEST_F(ProfileWebServiceTest, AbandonedSearchIgnoresItsLateReply) {
    // The server's thread may still be finishing the held reply when the test ends, so what it
    // waits on is shared rather than on this stack.
    struct Gate {
        std::mutex m;
        std::condition_variable cv;
        bool release = false;
    };
    auto gate = std::make_shared<Gate>();
    scripted.On("/v1/facebookUsers/selectRandom", [gate](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(gate->m);
        // The wait is bounded, so the server thread can finish even if the test fails before it
        // opens the gate.
        gate->cv.wait_for(lock, std::chrono::seconds(10), [&] { return gate->release; });
        res.set_content(UsersJson({"51"}), "application/json");
    });
    scripted.On("/51/picture", Png("51"));
    ProfileWebService::OpponentSearch result;
    RoutineHandle h = Scheduler::Start(ProfileWebService::SearchOpponent(result, 5));
    // The server records a request before it runs the reply, so a count of 1 means the reply is
    // now held at the gate and the routine is waiting for it.
    for (int i = 0; i < 5000 && scripted.count("/v1/facebookUsers/selectRandom") == 0; ++i) {
        loop.RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Must come before the gate opens; otherwise the reply could arrive while the routine still
    // runs, and the test would prove nothing.
    Scheduler::Stop(h);
    {
        std::lock_guard lock(gate->m);
        gate->release = true;
    }
    gate->cv.notify_all();
    // Gives the released reply time to arrive and be handled. A routine still alive would set the
    // outcome and ask for /51/picture, which the checks below would catch.
    for (int i = 0; i < 200; ++i) {
        loop.RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(result.outcome, Outcome::None);
    EXPECT_EQ(scripted.count("/51/picture"), 0);
}

// Encodes a plain grey picture in memory, with 200 in each channel, so a test can predict the
// decoded colour.
std::string Jpeg(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer itself. The pointer and size are final only after
    // jpeg_finish_compress, and the caller must free the memory.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that field has to be set first.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(width * 3, 200);
    // jpeg_write_scanlines advances next_scanline, which ends the loop after `height` calls; the
    // same row serves for each line.
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<char*>(buffer), size);
    free(buffer);
    return out;
}

TEST(ImageConversion, DecodesPngAndJpegAndRefusesTheRest) {
    std::string png = *AvatarImage::Png("1", 100);
    // The sides differ, so a decoder that swapped width and height would be noticed.
    std::string jpeg = Jpeg(50, 40);
    // A width of 0 marks bytes that must be refused. The last row is a valid JPEG one pixel wider
    // than kMaxSide, so only the size limit can turn it down.
    const std::tuple<const char*, std::string, int, int> cases[] = {
        {"png", png, 100, 100},
        {"jpeg", jpeg, 50, 40},
        {"truncated png", png.substr(0, png.size() / 2), 0, 0},
        {"jpeg header only", jpeg.substr(0, 20), 0, 0},
        {"html", "<html></html>", 0, 0},
        {"empty", "", 0, 0},
        {"too large", Jpeg(ImageConversion::kMaxSide + 1, 1), 0, 0},
    };
    for (const auto& [what, bytes, width, height] : cases) {
        // A refused image must leave the texture as it was: still 100 by 100, with its pixels and
        // version unchanged. A good one raises the version by exactly one.
        Texture2D texture(100, 100);
        uint32_t version = texture.version;
        bool ok = ImageConversion::LoadImage(texture, bytes);
        EXPECT_EQ(ok, width > 0) << what;
        EXPECT_EQ(texture.width(), ok ? width : 100) << what;
        EXPECT_EQ(texture.height(), ok ? height : 100) << what;
        // Four values per pixel, so the 50 by 40 JPEG must give 8000.
        EXPECT_EQ(texture.pixels().size(), static_cast<size_t>(texture.width()) * texture.height() * 4)
            << what;
        EXPECT_EQ(texture.version, ok ? version + 1 : version) << what;
    }
    Texture2D t;
    ASSERT_TRUE(ImageConversion::LoadImage(t, jpeg));
    // JPEG is lossy, so the grey of 200/255, about 0.784, may be off by roughly five levels out of
    // 255. It stores no alpha, which must come out as fully opaque.
    EXPECT_NEAR(t.GetPixel(10, 10).r, 200 / 255.0f, 0.02f);
    EXPECT_EQ(t.GetPixel(10, 10).a, 1.0f);
}
}  // namespace
