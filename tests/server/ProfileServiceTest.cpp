/*
 * Tests the profile service's token, upload, random-user and picture requests, both over a real
 * socket and by calling its handler directly. The parameterised suite runs on SQLite and
 * PostgreSQL: a token from /oauth/token goes as Bearer into uploads, and the players are read back
 * through selectRandom. The in-process suite covers the checks on requests and sets the caller's
 * address itself. In both suites the service's clock is moved by hand, so token expiry and login
 * throttling are tested without waiting.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "server/ServiceCrypto.h"
#include "tests/server/ServiceTestSupport.h"

using nlohmann::json;

namespace {
constexpr const char* kAccount = "Strikewell";

// A token request carries the account twice, here as Basic credentials and in TokenForm as form
// fields. If either copy has the wrong password the answer is 401.
httplib::Headers TokenHeaders(const std::string& name, const std::string& password) {
    return {{"Authorization", BasicAuthorization(name, password)},
            {"ContentType", "application/x-www-form-urlencoded"}};
}

std::string TokenForm(const std::string& name, const std::string& password) {
    return FormBody({{"username", name}, {"password", password}, {"grant_type", "password"}});
}

// Runs one request through the socket and returns status and parsed body (null when not JSON).
std::pair<int, json> Send(const LiveService& live, const std::string& method, const std::string& target,
                          const httplib::Headers& headers = {}, const std::string& form = "") {
    auto client = live.Client();
    // The form is sent for POST only; a GET drops it.
    httplib::Result r = method == "GET"
                            ? client.Get(target, headers)
                            : client.Post(target, headers, form, "application/x-www-form-urlencoded");
    // No HTTP status is -1, so a request that got no answer fails whatever status the caller
    // expects.
    if (!r) return {-1, nullptr};
    // With exceptions off, a body that is not JSON parses to a value whose is_object() is false,
    // which the helpers below test before reading fields.
    return {r->status, json::parse(r->body, nullptr, false)};
}

// EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value. On
// failure the caller gets an empty token and its next upload fails visibly.
std::string IssueToken(const LiveService& live) {
    auto [status, body] = Send(live, "POST", "/oauth/token", TokenHeaders(kAccount, LiveService::kPassword),
                               TokenForm(kAccount, LiveService::kPassword));
    EXPECT_EQ(status, 200);
    return body.is_object() && body.contains("access_token") ? body["access_token"].get<std::string>() : "";
}

int Upload(const LiveService& live, const std::string& token, const std::string& id,
           const std::string& name) {
    return Send(live, "POST", "/api_v1/facebookUsers/insertOrUpdate", {{"Authorization", "Bearer " + token}},
                FormBody({{"facebookid", id}, {"username", name}}))
        .first;
}

std::vector<std::pair<std::string, std::string>> RandomUsers(const LiveService& live, int count) {
    auto [status, body] =
        Send(live, "GET", "/v1/facebookUsers/selectRandom?userCount=" + std::to_string(count));
    EXPECT_EQ(status, 200);
    std::vector<std::pair<std::string, std::string>> users;
    if (!body.is_object()) return users;
    // A reply without these keys yields an empty list: indexing a missing key gives null, and
    // looping over null does nothing. An entry whose fields are not strings throws and fails the
    // test.
    for (const auto& u : body["data"]["resultObject"]) users.emplace_back(u["facebookId"], u["username"]);
    return users;
}

// Runs each TEST_P once per backend against a LiveService. The members are destroyed in reverse
// order, so the service goes before the store it uses, and the store before its folder.
class ServiceOnBackend : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        store = OpenEmptyStore(GetParam(), dir, &url);
        // Without a store, live stays null, and every test in this suite has to return on that
        // before it touches either.
        if (!store) return;
        live = std::make_unique<LiveService>(*store);
    }
    TempDir dir;
    std::string url;
    std::unique_ptr<UserStore> store;
    std::unique_ptr<LiveService> live;
};

TEST_P(ServiceOnBackend, TokenThenUploadThenRandomUsers) {
    if (!live) return;
    auto [status, body] = Send(*live, "POST", "/oauth/token", TokenHeaders(kAccount, LiveService::kPassword),
                               TokenForm(kAccount, LiveService::kPassword));
    ASSERT_EQ(status, 200);
    EXPECT_EQ(body["token_type"], "bearer");
    EXPECT_EQ(body["expires_in"], 3600);
    std::string token = body["access_token"];
    EXPECT_EQ(token.size(), 64u);  // 256 random bits in hex

    EXPECT_EQ(Upload(*live, token, "1001", "Ava Reid"), 200);
    EXPECT_EQ(Upload(*live, token, "1002", "김민준"), 200);
    EXPECT_EQ(Upload(*live, token, "1001", "Ava R."), 200);  // an update, not a second row
    EXPECT_EQ(store->CountUsers(), 2);

    // Asking for 5 with 2 players stored gives both once, not a list padded with repeats.
    auto users = RandomUsers(*live, 5);
    std::set<std::pair<std::string, std::string>> got(users.begin(), users.end());
    // The size is checked on the list as well, because the set would hide a player returned twice.
    // The set is for comparing content, as the order is random.
    EXPECT_EQ(users.size(), 2u);
    EXPECT_EQ(got, (std::set<std::pair<std::string, std::string>>{{"1001", "Ava R."}, {"1002", "김민준"}}));
}

TEST_P(ServiceOnBackend, RandomUsersAreDistinctAndAsManyAsAsked) {
    if (!live) return;
    std::string token = IssueToken(*live);
    // Ids 5000 to 5059 are paired with P0 to P59, so id 5007 must come back as P7; a mix-up
    // between rows shows in the name check below.
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(Upload(*live, token, std::to_string(5000 + i), "P" + std::to_string(i)), 200);

    std::set<std::string> seenOverall;
    // 50 is the largest count the service accepts, and 60 players are enough to fill it without
    // repeats.
    for (int count : {1, 4, 7, 50}) {
        auto users = RandomUsers(*live, count);
        std::set<std::string> ids;
        for (const auto& [id, name] : users) {
            ids.insert(id);
            seenOverall.insert(id);
            EXPECT_EQ(name, "P" + std::to_string(std::stoi(id) - 5000));
        }
        EXPECT_EQ(users.size(), static_cast<size_t>(count));
        EXPECT_EQ(ids.size(), users.size()) << "duplicates for userCount=" << count;
    }
    EXPECT_GT(seenOverall.size(), 30u);  // 62 draws from 60 players are not stuck on a few
}

TEST_P(ServiceOnBackend, UploadNeedsALiveToken) {
    if (!live) return;
    std::string token = IssueToken(*live);
    EXPECT_EQ(Upload(*live, "", "1", "a"), 401);
    // One character too many: a token has to match whole, not just by its start.
    EXPECT_EQ(Upload(*live, token + "0", "1", "a"), 401);
    // The right token under the wrong scheme is refused too.
    EXPECT_EQ(Send(*live, "POST", "/api_v1/facebookUsers/insertOrUpdate",
                   {{"Authorization", "Basic " + token}}, FormBody({{"facebookid", "1"}, {"username", "a"}}))
                  .first,
              401);
    // A token lives while its age is below the 3600 seconds announced in expires_in: 3599 still
    // passes, exactly 3600 does not.
    live->now += 3599;
    EXPECT_EQ(Upload(*live, token, "1", "a"), 200);
    live->now += 1;  // an hour after issue
    EXPECT_EQ(Upload(*live, token, "2", "b"), 401);
    // Only the upload at 3599 seconds left a row; the refused ones stored nothing.
    EXPECT_EQ(store->CountUsers(), 1);
}

// Processes on one PostgreSQL database share their tokens and players.
TEST_P(ServiceOnBackend, SecondServiceOnTheSameDatabaseHonoursTokens) {
    if (!live) return;
    std::string error;
    // The same url and folder as the fixture's store, so both reach one database on either
    // backend.
    auto otherStore = UserStore::Open(url, dir.path(), 2, error);
    ASSERT_TRUE(otherStore) << error;
    LiveService other(*otherStore);
    std::string token = IssueToken(*live);
    // The token was issued by live, so the other service can know it only through the database.
    EXPECT_EQ(Upload(other, token, "77", "Shared"), 200);
    EXPECT_EQ(RandomUsers(*live, 1), (std::vector<std::pair<std::string, std::string>>{{"77", "Shared"}}));
}

// Random users are drawn ahead, yet a player added by another process is drawn once the draws
// made before it have aged out, and one added by this process at once.
TEST_P(ServiceOnBackend, NewPlayersAreDrawnWithinThePickLifetime) {
    if (!live) return;
    auto top = [] { return 0.999999; };  // always the highest number
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(store->InsertOrUpdate(std::to_string(i), "P" + std::to_string(i), 0));
    // A failed draw or one of the wrong size gives an empty string, which matches no id used here.
    auto drawn = [&] {
        auto users = store->SelectRandom(1, top);
        return users && users->size() == 1 ? (*users)[0].facebookId : "";
    };
    // Besides checking the starting point, this makes the store draw ahead while 5 is the highest,
    // so the later checks meet picks that do not know the new players.
    ASSERT_EQ(drawn(), "5");

    std::string error;
    auto otherStore = UserStore::Open(url, dir.path(), 2, error);
    ASSERT_TRUE(otherStore) << error;
    ASSERT_TRUE(otherStore->InsertOrUpdate("6", "Elsewhere", 0));
    // A real sleep, as SelectRandom is given no time and the service's movable clock does not
    // reach it.
    std::this_thread::sleep_for(UserStore::kPickLifetime);
    EXPECT_EQ(drawn(), "6");

    // No sleep this time: an insert through the same store has to show in the very next draw.
    ASSERT_TRUE(store->InsertOrUpdate("7", "Here", 0));
    EXPECT_EQ(drawn(), "7");
}

// Names the runs after their backend instead of a bare index, so a failure tells which database it
// concerns.
INSTANTIATE_TEST_SUITE_P(Backends, ServiceOnBackend, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

// The checks that do not depend on the database, on one in-process service over SQLite.
class ServiceRequests : public ::testing::Test {
protected:
    void SetUp() override {
        store = OpenEmptyStore(Backend::Sqlite, dir);
        ProfileService::Config c;
        c.accountPassword = LiveService::kPassword;
        // The clock lambda reads the fixture's now on each call, so a test that changes now moves
        // the service's time at once.
        service = std::make_unique<ProfileService>(*store, c, [this] { return now; });
    }
    httplib::Response Call(const std::string& method, const std::string& target,
                           const httplib::Headers& headers = {}, const std::string& body = "") {
        httplib::Headers h = headers;
        // The form type is added only with a body, so the "no body" case below sends neither.
        if (!body.empty()) h.emplace("Content-Type", "application/x-www-form-urlencoded");
        httplib::Request req = MakeRequest(method, target, h, body);
        // The login throttle counts by this address; tests set client to act as different callers.
        req.remote_addr = client;
        httplib::Response res;
        service->Handle(req, res);
        return res;
    }
    // For tests that need a valid token. A refused login throws here, on the parse or on the
    // missing field, and so fails the test.
    std::string Token() {
        auto res = Call("POST", "/oauth/token", TokenHeaders(kAccount, LiveService::kPassword),
                        TokenForm(kAccount, LiveService::kPassword));
        return json::parse(res.body)["access_token"];
    }
    TempDir dir;
    std::unique_ptr<UserStore> store;
    std::unique_ptr<ProfileService> service;
    int64_t now = 1'700'000'000;
    std::string client = "192.0.2.1";
};

TEST_F(ServiceRequests, TokenRequestsThatAreRefused) {
    const std::string pw = LiveService::kPassword;
    struct Case {
        const char* what;
        httplib::Headers headers;
        std::string body;
        int status;
    };
    // Wrong or missing credentials give 401; a malformed form gives 400 even though its
    // credentials are right. A repeated field is refused rather than one of its values chosen, and
    // a cut-off escape spoils the form even in a field nobody reads.
    const Case cases[] = {
        {"wrong client password", TokenHeaders(kAccount, pw + "0"), TokenForm(kAccount, pw), 401},
        {"wrong form password", TokenHeaders(kAccount, pw), TokenForm(kAccount, pw.substr(1)), 401},
        {"wrong account", TokenHeaders("Spareless", pw), TokenForm("Spareless", pw), 401},
        {"lower-case password", TokenHeaders(kAccount, "0123456789abcdef0123456789abcdef"),
         TokenForm(kAccount, "0123456789abcdef0123456789abcdef"), 401},
        {"no Authorization", {}, TokenForm(kAccount, pw), 401},
        {"Authorization not Base64", {{"Authorization", "Basic %%%"}}, TokenForm(kAccount, pw), 401},
        {"Bearer instead of Basic", {{"Authorization", "Bearer " + pw}}, TokenForm(kAccount, pw), 401},
        {"other grant", TokenHeaders(kAccount, pw),
         FormBody({{"username", kAccount}, {"password", pw}, {"grant_type", "client_credentials"}}), 400},
        {"no grant_type", TokenHeaders(kAccount, pw), FormBody({{"username", kAccount}, {"password", pw}}),
         400},
        {"password twice", TokenHeaders(kAccount, pw), TokenForm(kAccount, pw) + "&password=x", 400},
        {"broken escape", TokenHeaders(kAccount, pw), TokenForm(kAccount, pw) + "&x=%4", 400},
        {"no body", TokenHeaders(kAccount, pw), "", 400},
    };
    int n = 0;
    for (const auto& c : cases) {
        client = "192.0.2." + std::to_string(++n);  // one address each, below the login throttle
        auto res = Call("POST", "/oauth/token", c.headers, c.body);
        EXPECT_EQ(res.status, c.status) << c.what;
        auto body = json::parse(res.body, nullptr, false);
        // A refusal must still be a JSON object, and must not carry a token.
        EXPECT_TRUE(body.is_object() && !body.contains("access_token")) << c.what;
    }
}

TEST_F(ServiceRequests, WrongPasswordsSlowAndThenShutOutTheirAddressOnly) {
    const std::string pw = LiveService::kPassword;
    auto login = [&](const std::string& from, const std::string& password) {
        client = from;
        return Call("POST", "/oauth/token", TokenHeaders(kAccount, password), TokenForm(kAccount, password));
    };
    const std::string guesser = "192.0.2.7";
    // The first five wrong passwords are answered normally; the wait begins with the sixth try.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(login(guesser, "wrong").status, 401);
    // The right password is turned away as well while the wait runs, so a 429 tells nothing about
    // the password.
    auto slowed = login(guesser, pw);
    EXPECT_EQ(slowed.status, 429);
    EXPECT_EQ(slowed.get_header_value("Retry-After"), "1");
    // Once the second is over, the sixth wrong try is admitted with 401, and the wait after it has
    // grown to 2 seconds.
    now += 1;
    EXPECT_EQ(login(guesser, "wrong").status, 401);
    EXPECT_EQ(login(guesser, "wrong").get_header_value("Retry-After"), "2");
    // Six wrong tries have been admitted so far; these 14 bring them to 20. Steps of 60 seconds
    // outlast the wait each time, so none of them meets a 429.
    for (int admitted = 6; admitted < 20; ++admitted) {
        now += 60;
        EXPECT_EQ(login(guesser, "wrong").status, 401);
    }
    now += 60;
    auto shutOut = login(guesser, pw);
    EXPECT_EQ(shutOut.status, 429);
    // The twentieth failure shuts the address out for 900 seconds, of which 60 have passed: 900 -
    // 60 = 840.
    EXPECT_EQ(shutOut.get_header_value("Retry-After"), "840");
    EXPECT_EQ(login("192.0.2.8", pw).status, 200);  // the account stays open to everyone else
    now += 840;
    EXPECT_EQ(login(guesser, pw).status, 200);

    // IPv6 addresses count by their /64.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(login("2001:db8:1:2::1", "wrong").status, 401);
    // Another host in the same /64 shares the five failures above, so even the right password has
    // to wait. The next address differs in its fourth group, still inside the first 64 bits, and
    // so starts with no failures.
    EXPECT_EQ(login("2001:db8:1:2::99", pw).status, 429);
    EXPECT_EQ(login("2001:db8:1:3::1", pw).status, 200);
}

TEST_F(ServiceRequests, UploadFieldsAreChecked) {
    std::string token = Token();
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    struct Case {
        std::string body;
        int status;
    };
    // The limits are tried on both sides: an id of 64 and a name of 128 characters pass, 65 and
    // 129 do not. Names must also be valid UTF-8, which rules out a lone 0xff and the overlong
    // form 0xc0 0xaf, and a line break is refused.
    const Case cases[] = {
        {FormBody({{"facebookid", "10"}, {"username", "Zoë 田中"}}), 200},
        {FormBody({{"facebookid", std::string(64, '9')}, {"username", std::string(128, 'n')}}), 200},
        {FormBody({{"facebookid", std::string(65, '9')}, {"username", "n"}}), 400},
        {FormBody({{"facebookid", "11"}, {"username", std::string(129, 'n')}}), 400},
        {FormBody({{"facebookid", ""}, {"username", "n"}}), 400},
        {FormBody({{"facebookid", "12"}, {"username", ""}}), 400},
        {FormBody({{"facebookid", "13"}}), 400},
        {FormBody({{"facebookid", "14"}, {"username", "bad\xff"}}), 400},
        {FormBody({{"facebookid", "15"}, {"username", "over\xc0\xaflong"}}), 400},
        {FormBody({{"facebookid", "16"}, {"username", "line\nbreak"}}), 400},
        {FormBody({{"facebookid", "17"}, {"username", "a"}, {"facebookid", "18"}}), 400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call("POST", "/api_v1/facebookUsers/insertOrUpdate", auth, c.body).status, c.status)
            << c.body;
    // Only the first two cases are accepted, so two rows prove that no refused upload was stored.
    EXPECT_EQ(store->CountUsers(), 2);
}

TEST_F(ServiceRequests, UserCountMustBeOneToFifty) {
    // The text itself has to be right, not just its value: 0001 is refused although it equals 1,
    // as is a 1 followed by an encoded space. The empty entry leaves the parameter out altogether.
    for (const char* query :
         {"userCount=0", "userCount=51", "userCount=-1", "userCount=abc", "userCount=1%20", "userCount=", "",
          "userCount=1&userCount=2", "userCount=0001"}) {
        EXPECT_EQ(Call("GET", std::string("/v1/facebookUsers/selectRandom?") + query).status, 400) << query;
    }
    // The upper limit is allowed, and an empty store gives an empty list rather than an error.
    auto res = Call("GET", "/v1/facebookUsers/selectRandom?userCount=50");
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(json::parse(res.body), json::parse(R"({"data":{"resultObject":[]}})"));
}

TEST_F(ServiceRequests, TokensAreStoredOnlyAsHashes) {
    std::string token = Token();
    sqlite3* db = nullptr;
    // A second connection reads the table directly, past the store, to see what is really in the
    // file.
    ASSERT_EQ(sqlite3_open((dir.path() + "/profiles.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT token_hash FROM tokens", -1, &s, nullptr), SQLITE_OK);
    std::vector<std::string> stored;
    // The text pointer is valid only until the next step, so each value is copied into a string
    // right away.
    while (sqlite3_step(s) == SQLITE_ROW)
        stored.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    // The statement has to go first; sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(s);
    sqlite3_close(db);
    // Comparing the whole list also proves that the one login left exactly one row.
    EXPECT_EQ(stored, std::vector<std::string>{ServiceCrypto::Sha256Hex(token)});
}

TEST_F(ServiceRequests, PictureIsAPngOfTheId) {
    // Reads just the PNG header, which fills in width and height; no pixels are decoded. The
    // version must be set before the call or libpng rejects the struct, and the size fields remain
    // readable after the free.
    auto decode = [](const std::string& bytes, png_image& image) {
        image = {};
        image.version = PNG_IMAGE_VERSION;
        bool ok = png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
        png_image_free(&image);
        return ok;
    };
    auto a = Call("GET", "/10001/picture?type=normal");
    auto again = Call("GET", "/10001/picture");
    auto b = Call("GET", "/10002/picture?type=normal");
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.get_header_value("Content-Type"), "image/png");
    png_image image;
    ASSERT_TRUE(decode(a.body, image));
    EXPECT_EQ(image.width, 100u);
    EXPECT_EQ(image.height, 100u);
    // The picture depends on the id alone: leaving out type means normal and gives the same bytes,
    // while another id gives different ones.
    EXPECT_EQ(a.body, again.body);
    EXPECT_NE(a.body, b.body);

    EXPECT_EQ(Call("GET", "/10001/picture?type=large").status, 400);
    EXPECT_EQ(Call("GET", "/" + std::string(65, '1') + "/picture").status, 400);
    // An id cannot contain a slash, so this is an unknown path (404), unlike the overlong id
    // above, which is a bad value (400).
    EXPECT_EQ(Call("GET", "/a/b/picture").status, 404);
    EXPECT_EQ(Call("POST", "/10001/picture").status, 405);
}

TEST_F(ServiceRequests, OversizedBodiesAndUnknownPathsAreRefused) {
    std::string big(17 * 1024, 'x');
    // No credentials are sent, yet the answer is 413 and not 401: the size is judged before the
    // login.
    EXPECT_EQ(Call("POST", "/oauth/token", {}, "a=" + big).status, 413);
    EXPECT_EQ(Call("GET", "/nothing/here").status, 404);
    EXPECT_EQ(Call("GET", "/oauth/token").status, 405);
    EXPECT_EQ(Call("GET", "/healthz").status, 200);
}
// The random-users reply is the JSON library's own text, whatever a row written by another
// program holds.
TEST(RandomUsersReply, IsTheJsonLibrarysText) {
    // These rows go straight into the store, past the upload checks, so they can hold control
    // characters, broken UTF-8 and even an empty id.
    const std::pair<std::string, std::string> rows[] = {
        {"1000008293489510", "Emma Johnson"}, {"1", "王敏 😀"},
        {"q\"uote", "back\\slash"},           {"2", "tab\tnew\nline\x01"},
        {"3", "del\x7f and C1 \xc2\x85"},     {"4", "bad \xff byte"},
        {"5", "cut short \xe4\xb8"},          {"6", "overlong \xc0\xaf"},
        {"7", "surrogate \xed\xa0\x80"},      {"", ""},
    };
    for (const auto& [id, name] : rows) {
        // A fresh store for each row, so that a draw of one can return only that row.
        TempDir dir;
        auto store = OpenEmptyStore(Backend::Sqlite, dir);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->InsertOrUpdate(id, name, 0));
        ProfileService::Config c;
        c.accountPassword = LiveService::kPassword;
        ProfileService service(*store, c);
        httplib::Response res;
        service.Handle(MakeRequest("GET", "/v1/facebookUsers/selectRandom?userCount=1"), res);
        // The extra braces around the entry make resultObject an array with one object in it.
        const json expected = {{"data", {{"resultObject", {{{"facebookId", id}, {"username", name}}}}}}};
        EXPECT_EQ(res.status, 200);
        // Compared byte for byte: no indentation, non-ASCII text left as UTF-8, and invalid bytes
        // replaced by U+FFFD where dump would otherwise throw.
        EXPECT_EQ(res.body, expected.dump(-1, ' ', false, json::error_handler_t::replace)) << name;
        EXPECT_EQ(res.get_header_value("Content-Type"), "application/json; charset=utf-8");
    }
}

// The socket layer reads a target as httplib does, which the request tests above rely on.
TEST(RandomUsersOverTheSocket, TargetsAreReadAsHttplibReadsThem) {
    TempDir dir;
    auto store = OpenEmptyStore(Backend::Sqlite, dir);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->InsertOrUpdate("1", "A", 0));
    LiveService live(*store);
    auto overSocket = [&](const std::string& target) {
        RawConnection c(live.server.port());
        // The target is written as it stands, with no client library to re-encode it. Connection:
        // close makes the server end the stream, which ReadUntilClosed waits for.
        c.Send("GET " + target + " HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n");
        return FirstStatus(c.ReadUntilClosed(std::chrono::seconds(5)));
    };
    const std::string path = "/v1/facebookUsers/selectRandom";
    for (const char* query : {"userCount=1", "userCount=%31", "user%43ount=1", "userCount=1%20",
                              "userCount=+1", "userCount=", "userCount=1&userCount=2", "userCount=1&x=2",
                              "=1", "userCount=1=2", "usercount=1", "userCount=0001", "userCount=1;"}) {
        httplib::Response expected;
        // The expected status comes from the handler itself, so this loop proves only that both
        // ways agree, not which status is right.
        live.service.Handle(MakeRequest("GET", path + "?" + query), expected);
        EXPECT_EQ(overSocket(path + "?" + query), expected.status) << query;
    }
    // Fixed statuses for two targets, which agreement alone would not prove: %31 is the digit 1,
    // and %55 in the path is the letter U.
    EXPECT_EQ(overSocket(path + "?userCount=%31"), 200);
    EXPECT_EQ(overSocket("/v1/facebook%55sers/selectRandom?userCount=1"), 200);
}
}  // namespace
