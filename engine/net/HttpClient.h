#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/flow/Pending.h"
#include "engine/net/HttpRequest.h"

// The game's HTTP client (libcurl). Transfers run on one worker thread of the client; the main
// thread only queues a request and later finds its Pending ready, typically inside a routine:
//     HttpResponse r = co_await HttpClient::Shared().Send(HttpClient::Get(url, 15));
// A routine stopped meanwhile never sees its reply; the transfer still ends (or times out) on the
// worker and its result is dropped.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();  // abandons the transfers in flight and joins the worker
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the game uses.
    static HttpClient& Shared();

    Pending<HttpResponse> Send(HttpRequest request);
    // Sends the request and decodes the body into a texture on the worker thread.
    Pending<HttpTexture> SendForTexture(HttpRequest request);

    static HttpRequest Get(std::string url, float timeoutSeconds = 0);
    static HttpRequest PostForm(std::string url, HttpRequest::Fields form, float timeoutSeconds = 0);
    // Percent-encodes everything but unreserved characters, for text placed into a URL path.
    static std::string EscapePathSegment(const std::string& text);

private:
    struct Transfer;
    struct Job {
        HttpRequest request;
        std::function<void(HttpResponse)> complete;  // runs on the worker
    };
    void Queue(Job job);
    void Run();

    std::mutex mutex_;
    std::vector<Job> queued_;
    bool stopping_ = false;
    void* multi_ = nullptr;  // CURLM*; curl_multi_wakeup on it is safe from any thread
    std::thread worker_;     // started by the first request
};
