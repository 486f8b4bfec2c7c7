/*
 * Talks to the profile service and the picture endpoint in three layers: builders that turn
 * settings and arguments into requests, readers that turn a reply into a checked value or nothing,
 * and coroutines that send the requests one after another. The token is needed only for the
 * upload; random users and pictures are requested without it. The searches write their outcome
 * into an object the caller owns, which must outlive the routine.
 */
#include "versus/ProfileWebService.h"

#include <nlohmann/json.hpp>

#include "core/GlobalVariable.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Debug.h"
#include "engine/platform/SafeJson.h"
#include "engine/platform/Settings.h"

namespace {
using nlohmann::json;

// Trailing slashes are trimmed because the callers append a path that starts with one, so the
// setting may be written either way.
std::string Base(const char* key) {
    std::string base = Settings::GetString(key);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string AccountName() {
    return Settings::GetString("profileService.account", "Strikewell");
}
std::string AccountPassword() {
    return Settings::GetString("profileService.password");
}

// Packs three bytes into 24 bits and emits them as four 6-bit letters. Missing bytes at the end
// count as zero and their letters become "=": "a:b" gives "YTpi", "a:" gives "YTo=".
std::string Base64(const std::string& in) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        if (i + 2 < in.size()) v |= static_cast<unsigned char>(in[i + 2]);
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += i + 1 < in.size() ? alphabet[v >> 6 & 63] : '=';
        out += i + 2 < in.size() ? alphabet[v & 63] : '=';
    }
    return out;
}

// A token goes into a header of the next request: only the characters a bearer token may hold,
// so a hostile reply cannot add header lines.
bool IsPlainToken(const std::string& token) {
    if (token.empty() || token.size() > 4096) return false;
    for (unsigned char c : token) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '.' || c == '_' || c == '~' || c == '+' || c == '/' || c == '=';
        if (!ok) return false;
    }
    return true;
}

// Empty without a local player. The searches compare against this to recognise the player's own
// entry.
std::string OwnFacebookId() {
    return GlobalVariable::currentPlayer ? GlobalVariable::currentPlayer->playerFBId : std::string();
}

// A reply too large or too deeply nested to be handled safely is refused like one that is not JSON.
bool ParseReply(const HttpResponse& reply, json& body) {
    std::string error;
    if (SafeJson::Parse(reply.text, body, error)) return true;
    Debug::LogWarning("ProfileWebService: the reply is refused: " + error);
    return false;
}
}  // namespace

HttpRequest ProfileWebService::TokenRequest() {
    const std::string name = AccountName();
    const std::string password = AccountPassword();
    HttpRequest r =
        HttpClient::PostForm(Base("profileService.base") + "/oauth/token",
                             {{"username", name}, {"password", password}, {"grant_type", "password"}});
    r.headers = {{"ContentType", "application/x-www-form-urlencoded"},
                 {"Authorization", "Basic " + Base64(name + ":" + password)}};
    return r;
}

HttpRequest ProfileWebService::UploadRequest(const std::string& accessToken, const std::string& facebookId,
                                             const std::string& username) {
    HttpRequest r = HttpClient::PostForm(Base("profileService.base") + "/api_v1/facebookUsers/insertOrUpdate",
                                         {{"facebookid", facebookId}, {"username", username}});
    r.headers = {{"Authorization", "Bearer " + accessToken}};
    return r;
}

HttpRequest ProfileWebService::RandomUsersRequest(int count, float timeoutSeconds) {
    return HttpClient::Get(
        Base("profileService.base") + "/v1/facebookUsers/selectRandom?userCount=" + std::to_string(count),
        timeoutSeconds);
}

HttpRequest ProfileWebService::PictureRequest(const std::string& facebookId, float timeoutSeconds) {
    // The id comes from a reply; escaped, it stays one path segment whatever it holds.
    return HttpClient::Get(Base("profileService.pictureBase") + "/" +
                               HttpClient::EscapePathSegment(facebookId) + "/picture?type=normal",
                           timeoutSeconds);
}

// Checks from the outside in: status, JSON, object, string, then the characters. A caller that
// gets a value can put it into a header as it stands.
std::optional<std::string> ProfileWebService::ReadToken(const HttpResponse& reply) {
    if (reply.isNetworkError || reply.responseCode != 200) return std::nullopt;
    json body;
    if (!ParseReply(reply, body)) return std::nullopt;
    if (!body.is_object()) return std::nullopt;
    auto token = body.find("access_token");
    // The type is tested before get, which throws on a value that is not a string.
    if (token == body.end() || !token->is_string()) return std::nullopt;
    std::string text = token->get<std::string>();
    if (!IsPlainToken(text)) return std::nullopt;
    return text;
}

// All or nothing: the caller gets exactly `count` users in the service's order, or no list. The
// pictures are still null; the searches fill them in.
std::optional<std::vector<ServicePlayer>> ProfileWebService::ReadRandomUsers(const HttpResponse& reply,
                                                                             int count) {
    if (reply.isNetworkError || reply.responseCode != 200 || count < 0) return std::nullopt;
    json body;
    if (!ParseReply(reply, body)) return std::nullopt;
    if (!body.is_object()) return std::nullopt;
    auto data = body.find("data");
    if (data == body.end() || !data->is_object()) return std::nullopt;
    auto list = data->find("resultObject");
    // This makes the indexing below valid. Elements beyond `count` are ignored, and a count of 0
    // yields an empty list, not a failure.
    if (list == data->end() || !list->is_array() || list->size() < static_cast<size_t>(count))
        return std::nullopt;
    std::vector<ServicePlayer> users;
    for (int i = 0; i < count; ++i) {
        const json& element = (*list)[i];
        if (!element.is_object()) return std::nullopt;
        auto id = element.find("facebookId");
        auto name = element.find("username");
        // One malformed user refuses the whole reply, since skipping it would leave fewer than
        // `count`.
        if (id == element.end() || name == element.end() || !id->is_string() || !name->is_string()) {
            return std::nullopt;
        }
        users.push_back({id->get<std::string>(), name->get<std::string>(), nullptr});
    }
    return users;
}

Routine ProfileWebService::SubmitUserToServer() {
    HttpResponse tokenReply = co_await HttpClient::Shared().Send(TokenRequest());
    auto token = ReadToken(tokenReply);
    if (!token) co_return;
    // The player is looked up only after the wait for the token, so the upload carries the id and
    // name current at that moment.
    if (!GlobalVariable::currentPlayer) co_return;
    const Player& me = *GlobalVariable::currentPlayer;
    co_await HttpClient::Shared().Send(UploadRequest(*token, me.playerFBId, me.playerName));
}

Routine ProfileWebService::DownLoadIcon(bool& downloaded) {
    // Cleared first, so each early exit below reports no download.
    downloaded = false;
    const auto& me = GlobalVariable::currentPlayer;
    if (!me || me->playerFacebookStatus == 0 || me->playerFBId.empty()) co_return;  // not logged in
    HttpTexture reply = co_await HttpClient::Shared().SendForTexture(PictureRequest(OwnFacebookId(), 0));
    Debug::Log("isError==>" + reply.response.error);
    if (!reply.texture) co_return;
    // Checked again because the player may have changed or gone while the picture was on its way.
    if (GlobalVariable::currentPlayer) GlobalVariable::currentPlayer->playerIcon = reply.texture;
    downloaded = true;
}

// Loops until a reply settles the outcome; only a reply naming the local player asks again. The
// time-out applies to each request separately, so the whole search can take longer than
// `timeoutSeconds`.
Routine ProfileWebService::SearchOpponent(OpponentSearch& result, float timeoutSeconds) {
    result = {};
    for (int search = 0;; ++search) {
        HttpResponse reply = co_await HttpClient::Shared().Send(RandomUsersRequest(1, timeoutSeconds));
        if (reply.isNetworkError) Debug::Log("TimeOut==>" + reply.error);
        Debug::Log("request.responseCode==>" + std::to_string(reply.responseCode));
        if (!reply.isNetworkError && reply.responseCode == 200) Debug::Log(reply.text);
        auto users = ReadRandomUsers(reply, 1);
        // Covers network errors, other statuses and malformed bodies alike, as the reader returns
        // nothing for all of them.
        if (!users) {
            result.outcome = OpponentSearch::Outcome::ServiceFailed;
            co_return;
        }
        ServicePlayer& found = users->front();
        if (found.facebookId == OwnFacebookId()) {
            // With a limit of 5, the first four own ids ask again and the fifth (search is 4, and
            // 4 + 1 < 5 fails) gives up.
            if (search + 1 < kMaxOwnIdRepeats) continue;
            Debug::LogWarning("the profile service keeps returning the local player; playing the computer");
            result.outcome = OpponentSearch::Outcome::ServiceFailed;
            co_return;
        }
        HttpTexture picture =
            co_await HttpClient::Shared().SendForTexture(PictureRequest(found.facebookId, timeoutSeconds));
        found.picture = picture.texture;
        // The outcome is read from the picture before the user is moved into the result. The user
        // is handed over even without a picture, so the name can still be used.
        result.outcome =
            found.picture ? OpponentSearch::Outcome::Found : OpponentSearch::Outcome::PictureFailed;
        result.player = std::move(found);
        co_return;
    }
}

// Fetches all users with one request, then their pictures one at a time, so the waits add up. For
// three users of whom the second is the local player, the entries are user, null, user if both
// pictures arrive.
Routine ProfileWebService::SearchEntrants(int count, EntrantSearch& result, float pictureTimeout) {
    result = {};
    HttpResponse reply = co_await HttpClient::Shared().Send(RandomUsersRequest(count, 0));
    auto users = ReadRandomUsers(reply, count);
    if (!users) co_return;
    const std::string own = OwnFacebookId();
    for (ServicePlayer& user : *users) {
        if (user.facebookId == own) {
            // An empty entry keeps the place, so the list stays as long as the number of users
            // asked for.
            result.entrants.emplace_back();
            continue;
        }
        HttpTexture picture =
            co_await HttpClient::Shared().SendForTexture(PictureRequest(user.facebookId, pictureTimeout));
        if (!picture.texture) {
            result.entrants.emplace_back();
            continue;
        }
        user.picture = picture.texture;
        result.entrants.emplace_back(std::move(user));
    }
    // Set last: while the pictures are still loading, `ok` stays false although entries are
    // already there.
    result.ok = true;
}
