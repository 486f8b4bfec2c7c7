#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/flow/Routine.h"
#include "engine/net/HttpRequest.h"

// A registered player as the profile service returns it, with the picture once downloaded.
struct ServicePlayer {
    std::string facebookId;
    std::string username;
    std::shared_ptr<Texture2D> picture;
};

// The game's side of its profile web service and of the picture endpoint: the four requests, the
// reading of their replies, and the routines the lobby, versus and championship screens run.
// Addresses and the account come from the settings "profileService.*"; the password is never
// logged. Every routine here is meant to be awaited by (or started from) the screen's own
// routine, so stopping the screen abandons the request and its late reply has no effect.
class ProfileWebService {
public:
    static constexpr float kOpponentTimeout = 15.0f;
    // The service keeps handing back the local player: after this many searches in a row the
    // versus search gives up as if the service had failed, instead of asking for ever.
    static constexpr int kMaxOwnIdRepeats = 5;

    // The requests, exactly as the game sends them.
    static HttpRequest TokenRequest();
    static HttpRequest UploadRequest(const std::string& accessToken, const std::string& facebookId,
                                     const std::string& username);
    static HttpRequest RandomUsersRequest(int count, float timeoutSeconds);
    static HttpRequest PictureRequest(const std::string& facebookId, float timeoutSeconds);

    // The token of a 200 reply; nothing for any other status, a body that is not JSON, or an
    // "access_token" that is missing or not a plain token.
    static std::optional<std::string> ReadToken(const HttpResponse& reply);
    // The first `count` users of a 200 reply; nothing for any other status, a body not of the form
    // {"data": {"resultObject": [{"facebookId": "...", "username": "..."}, ...]}}, or fewer than
    // `count` elements.
    static std::optional<std::vector<ServicePlayer>> ReadRandomUsers(const HttpResponse& reply, int count);

    // Token, then the upload of the local player's current id and name; silent on failure.
    static Routine SubmitUserToServer();

    // Downloads the local player's own picture (no time-out), when logged in with Facebook. On
    // success it becomes currentPlayer.playerIcon and `downloaded` is set; on a failure the icon
    // stays as it was.
    static Routine DownLoadIcon(bool& downloaded);

    // How a versus opponent search ended.
    struct OpponentSearch {
        enum class Outcome { None, ServiceFailed, PictureFailed, Found };
        Outcome outcome = Outcome::None;
        ServicePlayer player;  // the name with PictureFailed; name, id and picture with Found
    };
    // One random user who is not the local player, then that user's picture.
    static Routine SearchOpponent(OpponentSearch& result, float timeoutSeconds = kOpponentTimeout);

    // How a championship's search for `count` entrants ended: `ok` false when the service did not
    // answer with enough users; otherwise one entry per user, null where a filler entrant goes (the
    // local player came back, or the picture did not download).
    struct EntrantSearch {
        bool ok = false;
        std::vector<std::optional<ServicePlayer>> entrants;
    };
    static Routine SearchEntrants(int count, EntrantSearch& result, float pictureTimeout = kOpponentTimeout);
};
