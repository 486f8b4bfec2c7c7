#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Texture2D.h"

// One HTTP request for HttpClient.
struct HttpRequest {
    using Fields = std::vector<std::pair<std::string, std::string>>;

    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    Fields headers;
    Fields form;                    // POST: sent as application/x-www-form-urlencoded
    float timeoutSeconds = 0;       // the whole transfer; 0 for none
    size_t maxBodyBytes = 2 << 20;  // a longer reply is cut off and counts as a transport failure
};

// What came back. A transport failure (no connection, time-out, reply too long) has
// isNetworkError set and `error` describing it; otherwise `error` is empty, whatever the status.
struct HttpResponse {
    bool isNetworkError = false;
    std::string error;
    long responseCode = 0;
    std::string text;
};

// A downloaded picture: `texture` is null when the transfer failed or the body is not a PNG or
// JPEG image.
struct HttpTexture {
    HttpResponse response;
    std::shared_ptr<Texture2D> texture;
};
