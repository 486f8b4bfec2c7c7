/*
 * Turns one parsed HTTP request into one complete reply. Control runs from Handle, which applies
 * the body limits and catches exceptions, through Route, which matches path and method, to one
 * handler that checks its input, calls the store or the picture generator and fills the response.
 * Issuing a token and checking one meet only in the store: the first saves a hash with an expiry
 * time, the second looks up the hash of what the client presents. Of the handlers, only the upload
 * asks for a bearer token. The handlers are const, and the state they share is the store and the
 * login throttle.
 */
#include "server/ProfileService.h"

#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>
#include <random>

#include "server/AvatarImage.h"
#include "server/ClientAddress.h"
#include "server/FormFields.h"
#include "server/ServiceCrypto.h"
#include "server/ServiceLog.h"

namespace {
using nlohmann::json;

// The old Content-Type is erased first because httplib keeps headers in a multimap and set_header
// adds an entry instead of replacing one. Without the erase, a reply rewritten after an error
// could carry two types.
void SendJsonText(httplib::Response& res, int status, std::string text) {
    res.status = status;
    res.body = std::move(text);
    res.headers.erase("Content-Type");
    res.set_header("Content-Type", "application/json; charset=utf-8");
}

void SendJson(httplib::Response& res, int status, const json& body) {
    // Stored names are checked on the way in; the replacement only guards rows written by others.
    SendJsonText(res, status, body.dump(-1, ' ', false, json::error_handler_t::replace));
}

// A JSON text as SendJson writes it. Stored ids and names are checked on the way in, so nearly
// every one is copied as it stands; the rest go through the JSON library.
void AppendJsonString(std::string& out, const std::string& text) {
    // Passing the text's own size as the limit switches the length test off, so only the content
    // counts. A quote, a backslash, a control character, malformed UTF-8 or an empty text takes
    // the slower branch, which escapes or replaces as needed.
    if (text.find_first_of("\"\\") == std::string::npos && ProfileService::IsCleanText(text, text.size())) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += json(text).dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

// Only the status, the body and Content-Type are replaced, so headers a caller set beforehand,
// such as Allow, Retry-After or WWW-Authenticate, stay on the error reply.
void SendError(httplib::Response& res, int status, const std::string& error, const std::string& description) {
    SendJson(res, status, json{{"error", error}, {"error_description", description}});
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // tolower is undefined for negative values other than EOF, and a plain char holding a byte
        // above 0x7f may be negative, hence the casts.
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

// The body's form fields, when the request declares and holds a form.
std::optional<FormFields> FormBody(const httplib::Request& req) {
    // A prefix match, so a type followed by parameters such as "; charset=utf-8" still counts as a
    // form.
    if (!StartsWithNoCase(req.get_header_value("Content-Type"), "application/x-www-form-urlencoded")) {
        return std::nullopt;
    }
    return FormFields::Parse(req.body);
}

// The name and password of an "Authorization: Basic ..." header.
std::optional<std::pair<std::string, std::string>> BasicCredentials(const httplib::Request& req) {
    // A repeated header is refused rather than resolved by picking one, so there is no doubt about
    // which credentials were checked.
    if (req.get_header_value_count("Authorization") != 1) return std::nullopt;
    const std::string header = req.get_header_value("Authorization");
    if (!StartsWithNoCase(header, "Basic ")) return std::nullopt;
    size_t start = header.find_first_not_of(' ', 6);
    auto decoded = ServiceCrypto::Base64Decode(start == std::string::npos ? "" : header.substr(start));
    if (!decoded) return std::nullopt;
    // The split is at the first colon, so a password may contain colons but a name may not:
    // "a:b:c" gives the name "a" and the password "b:c".
    size_t colon = decoded->find(':');
    if (colon == std::string::npos) return std::nullopt;
    return std::make_pair(decoded->substr(0, colon), decoded->substr(colon + 1));
}

// Each thread seeds and keeps its own engine, so concurrent requests draw without a lock. The
// engine is not meant for secrets; tokens come from ServiceCrypto instead. SelectRandom hands this
// function to the store as its source of numbers.
double UniformDraw() {
    thread_local std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

// A decimal count without sign, spaces or leading junk.
std::optional<int> ParseCount(const std::string& text) {
    // Three digits at most keep the value at 999 or below, so the sum cannot overflow an int.
    // Leading zeros are accepted: "050" gives 50. The range is the caller's to check, since "0"
    // parses as well.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The id in "/{id}/picture".
std::optional<std::string> PictureOwner(const std::string& path) {
    constexpr std::string_view end = "/picture";
    // The size test demands at least one character between the leading slash and the ending, and
    // keeps the subtraction below from wrapping. "/42/picture" is 11 long and the ending 8, so the
    // id is the 11 - 1 - 8 = 2 characters "42"; "//picture", at 9, is refused.
    if (path.size() <= end.size() + 1 || path[0] != '/' || !path.ends_with(end)) return std::nullopt;
    std::string id = path.substr(1, path.size() - 1 - end.size());
    if (id.find('/') != std::string::npos) return std::nullopt;
    return id;
}
}  // namespace

// Members are built in the order the class declares them, so config_ must stay declared ahead of
// throttle_, which reads its rules from config_ and not from the moved-from parameter.
ProfileService::ProfileService(UserStore& store, Config config, Clock clock)
    : store_(store), config_(std::move(config)), clock_(std::move(clock)), throttle_(config_.loginThrottle) {}

void ProfileService::Refuse(httplib::Response& res, int status, const std::string& description) {
    SendError(res, status, "invalid_request", description);
}

// Wall-clock time rather than a steady clock, because the expiry handed to the store must keep its
// meaning across restarts.
int64_t ProfileService::SystemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Walks the text one code point at a time: the lead byte gives the number of continuation bytes
// and the top bits, and each continuation byte adds six more. For the bytes C3 A9, cp starts as 3
// and becomes 3 * 64 + 0x29 = 0xE9, which is accepted. Length is counted in bytes, not characters.
bool ProfileService::IsCleanText(const std::string& text, size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) return false;
            ++i;
            continue;
        }
        int extra;
        uint32_t cp;
        if ((c & 0xe0) == 0xc0) {
            extra = 1;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so this refuses a sequence cut off by the
        // end of the text before the loop can read past it.
        if (i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xc0) != 0x80) return false;
            cp = cp << 6 | (cc & 0x3f);
        }
        // Indexed by the number of continuation bytes: the smallest code point that needs that
        // many. Anything lower is an overlong form, as with C0 80, which decodes to 0 and is below
        // 0x80. Surrogates and values above 0x10ffff are not valid UTF-8 either.
        static const uint32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        if (cp >= 0x80 && cp < 0xa0) return false;  // C1 controls
        i += extra + 1;
    }
    return true;
}

void ProfileService::Handle(const httplib::Request& req, httplib::Response& res) const {
    try {
        if (req.body.size() > config_.maxBodyBytes) {
            SendError(res, 413, "invalid_request", "request body too large");
        } else if (req.has_header("Content-Encoding")) {
            // The game's requests never compress their bodies; a compressed body could unpack past the cap.
            SendError(res, 415, "invalid_request", "compressed bodies are not accepted");
        } else {
            Route(req, res);
        }
    } catch (const std::exception& e) {
        // The exception's text goes to the log only; the client gets a fixed message. SendError
        // overwrites whatever status and body the handler had already set.
        ServiceLog::Error(std::string("request failed: ") + e.what());
        SendError(res, 500, "server_error", "internal error");
    }
    // Logged last, so the line shows the final status, including a 500 set by the catch block.
    if (config_.accessLog) {
        ServiceLog::Info(req.method + " " + ServiceLog::Printable(req.path) + " " +
                         std::to_string(res.status));
    }
}

void ProfileService::Route(const httplib::Request& req, httplib::Response& res) const {
    const std::string& path = req.path;
    const bool get = req.method == "GET" || req.method == "HEAD";
    const bool post = req.method == "POST";
    // Returns whether the handler may run. When it returns false the 405 reply is already filled
    // in, so the branches below need no else.
    auto onlyAllow = [&](bool allowed, const char* methods) {
        if (allowed) return true;
        res.set_header("Allow", methods);
        SendError(res, 405, "invalid_request", "method not allowed");
        return false;
    };

    if (path == "/oauth/token") {
        if (onlyAllow(post, "POST")) IssueToken(req, res);
    } else if (path == "/api_v1/facebookUsers/insertOrUpdate") {
        if (onlyAllow(post, "POST")) InsertOrUpdate(req, res);
    } else if (path == "/v1/facebookUsers/selectRandom") {
        if (onlyAllow(get, "GET, HEAD")) SelectRandom(req, res);
    } else if (path == "/healthz") {
        if (onlyAllow(get, "GET, HEAD")) Health(res);
    } else if (auto id = PictureOwner(path)) {
        if (onlyAllow(get, "GET, HEAD")) Picture(*id, req, res);
    } else {
        SendError(res, 404, "not_found", "no such resource");
    }
}

void ProfileService::IssueToken(const httplib::Request& req, httplib::Response& res) const {
    auto form = FormBody(req);
    if (!form) {
        SendError(res, 400, "invalid_request", "expected a form body");
        return;
    }
    auto grant = form->Single("grant_type");
    auto username = form->Single("username");
    auto password = form->Single("password");
    if (!grant || !username || !password) {
        SendError(res, 400, "invalid_request", "grant_type, username and password are each required once");
        return;
    }
    // Malformed requests and other grants return before the throttle is asked, so they never reach
    // its accounting.
    if (*grant != "password") {
        SendError(res, 400, "unsupported_grant_type", "only the password grant is supported");
        return;
    }
    // The key is computed once so that Admit and Succeeded speak of the same client.
    const std::string address = ClientAddress::Key(req.remote_addr);
    int64_t retryAfter = 0;
    if (!throttle_.Admit(address, clock_(), retryAfter)) {
        res.set_header("Retry-After", std::to_string(retryAfter));
        SendError(res, 429, "temporarily_unavailable",
                  "too many failed logins from this address; try again later");
        return;
    }
    auto client = BasicCredentials(req);
    // Every comparison runs, whatever an earlier one found, so the reply time tells nothing.
    bool clientOk = client.has_value();
    // `&=` evaluates its right side even when the left is already false, where `&&` would skip the
    // comparison. Absent client credentials are compared as empty strings and still fail, because
    // clientOk started out false.
    clientOk &= ServiceCrypto::ConstantTimeEquals(client ? client->first : "", config_.accountName);
    clientOk &= ServiceCrypto::ConstantTimeEquals(client ? client->second : "", config_.accountPassword);
    bool userOk = ServiceCrypto::ConstantTimeEquals(*username, config_.accountName);
    userOk &= ServiceCrypto::ConstantTimeEquals(*password, config_.accountPassword);
    if (!clientOk) {
        res.set_header("WWW-Authenticate", "Basic realm=\"profile service\"");
        SendError(res, 401, "invalid_client", "client authentication failed");
        return;
    }
    if (!userOk) {
        SendError(res, 401, "invalid_grant", "wrong user name or password");
        return;
    }
    // Reached only when both the client and the user credentials matched; a failed login returns
    // above without this call.
    throttle_.Succeeded(address);

    auto token = ServiceCrypto::RandomHex(32);
    if (!token) {
        ServiceLog::Error("the secure random generator failed; no token issued");
        SendError(res, 500, "server_error", "cannot issue a token");
        return;
    }
    const int64_t now = clock_();
    // Clearing out old rows is housekeeping, so a failure is logged and the login goes on. Failing
    // to save the new token ends the request, since the client would receive a token that no later
    // check could find.
    if (!store_.DeleteExpiredTokens(now)) ServiceLog::Warning("expired tokens were not removed");
    // The store receives only the hash, and the token itself appears just in this reply. With the
    // default lifetime, a login at clock time 1000 is saved with expiry 4600.
    if (!store_.SaveToken(ServiceCrypto::Sha256Hex(*token), now + config_.tokenLifetimeSeconds)) {
        SendError(res, 500, "server_error", "cannot issue a token");
        return;
    }
    res.set_header("Cache-Control", "no-store");
    res.set_header("Pragma", "no-cache");
    SendJson(res, 200,
             json{{"access_token", *token},
                  {"token_type", "bearer"},
                  {"expires_in", config_.tokenLifetimeSeconds}});
}

// On false the reply is complete and the caller must return at once; on true nothing in it has
// been touched.
bool ProfileService::HasLiveBearerToken(const httplib::Request& req, httplib::Response& res) const {
    auto refuse = [&](const char* error) {
        res.set_header("WWW-Authenticate", std::string("Bearer error=\"") + error + "\"");
        SendError(res, 401, error, "a valid bearer token is required");
        return false;
    };
    if (req.get_header_value_count("Authorization") != 1) return refuse("invalid_request");
    const std::string header = req.get_header_value("Authorization");
    if (!StartsWithNoCase(header, "Bearer ")) return refuse("invalid_request");
    size_t start = header.find_first_not_of(' ', 7);
    if (start == std::string::npos) return refuse("invalid_token");
    // The result has three states: no value means the store could not answer and gives a 500, so a
    // database failure does not look to the client like a bad token, while false gives a 401.
    auto live = store_.TokenIsLive(ServiceCrypto::Sha256Hex(header.substr(start)), clock_());
    if (!live) {
        SendError(res, 500, "server_error", "cannot check the token");
        return false;
    }
    // refuse always returns false, so this yields true for a live token and otherwise fills in the
    // 401 and yields false.
    return *live || refuse("invalid_token");
}

void ProfileService::InsertOrUpdate(const httplib::Request& req, httplib::Response& res) const {
    // The token is checked before the form is parsed, so a caller without one learns nothing about
    // the validity of its fields.
    if (!HasLiveBearerToken(req, res)) return;
    auto form = FormBody(req);
    if (!form) {
        SendError(res, 400, "invalid_request", "expected a form body");
        return;
    }
    auto facebookId = form->Single("facebookid");
    auto username = form->Single("username");
    if (!facebookId || !IsCleanText(*facebookId, kMaxIdBytes)) {
        SendError(res, 400, "invalid_request", "facebookid must be 1 to 64 bytes of printable UTF-8");
        return;
    }
    if (!username || !IsCleanText(*username, kMaxNameBytes)) {
        SendError(res, 400, "invalid_request", "username must be 1 to 128 bytes of printable UTF-8");
        return;
    }
    if (!store_.InsertOrUpdate(*facebookId, *username, clock_())) {
        SendError(res, 500, "server_error", "cannot store the user");
        return;
    }
    // The brace depth matters: the JSON library reads a list of pairs that begin with strings as
    // an object, and one level more or less would change the shape of the reply.
    SendJson(res, 200,
             json{{"data", {{"resultObject", {{"facebookId", *facebookId}, {"username", *username}}}}}});
}

void ProfileService::SelectRandom(const httplib::Request& req, httplib::Response& res) const {
    std::optional<int> count;
    // A missing or repeated parameter leaves count empty, and so gets the same 400 as a malformed
    // or out-of-range one.
    if (req.get_param_value_count("userCount") == 1) count = ParseCount(req.get_param_value("userCount"));
    if (!count || *count < 1 || *count > kMaxUserCount) {
        SendError(res, 400, "invalid_request", "userCount must be a whole number from 1 to 50");
        return;
    }
    auto users = store_.SelectRandom(*count, UniformDraw);
    if (!users) {
        SendError(res, 500, "server_error", "cannot read users");
        return;
    }
    // The busiest reply is written directly, the same text SendJson would make.
    std::string body = R"({"data":{"resultObject":[)";
    // The 96 bytes per user are only an estimate to limit reallocation, and longer entries still
    // fit because the string grows. The 3 is for the closing "]}}".
    body.reserve(body.size() + users->size() * 96 + 3);
    for (const auto& u : *users) {
        body += R"({"facebookId":)";
        AppendJsonString(body, u.facebookId);
        body += R"(,"username":)";
        AppendJsonString(body, u.username);
        body += "},";
    }
    // Each entry ends in a comma, so the last one is dropped. With no users, the final character
    // is the opening bracket, which must stay.
    if (!users->empty()) body.pop_back();
    body += "]}}";
    SendJsonText(res, 200, std::move(body));
}

void ProfileService::Picture(const std::string& facebookId, const httplib::Request& req,
                             httplib::Response& res) const {
    // No store lookup follows: the picture is made from the id alone, so any well-formed id gets
    // one, whether or not such a user exists.
    if (!IsCleanText(facebookId, kMaxIdBytes)) {
        SendError(res, 400, "invalid_request", "bad user id");
        return;
    }
    size_t types = req.get_param_value_count("type");
    if (types > 1 || (types == 1 && req.get_param_value("type") != "normal")) {
        SendError(res, 400, "invalid_request", "only type=normal is offered");
        return;
    }
    auto png = AvatarImage::Png(facebookId, kPictureSize);
    if (!png) {
        SendError(res, 500, "server_error", "cannot draw the picture");
        return;
    }
    res.status = 200;
    // Set only once the picture exists, so the error replies above carry no permission to be
    // cached for a day.
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_content(std::move(*png), "image/png");
}

void ProfileService::Health(httplib::Response& res) const {
    if (store_.Ping()) {
        SendJson(res, 200, json{{"status", "ok"}});
    } else {
        SendJson(res, 503, json{{"status", "database unavailable"}});
    }
}
