/*
 * Sends HTTP requests through a libcurl that is loaded at run time, and hands each reply to a
 * completion callback. Callers on any thread put a job in a queue guarded by a mutex and wake the
 * worker thread, which drives all transfers together on one multi handle. Each job becomes a heap
 * object that owns its easy handle, header list and growing body until libcurl reports it done.
 * The completion then fills the Pending the caller already holds. Shutdown sets a flag under the
 * same mutex, wakes the worker, joins it and only then frees the multi handle.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/assets/ImageConversion.h"
#include "engine/platform/Debug.h"
#include "engine/platform/SharedLibrary.h"

namespace {
// libcurl, with the thirty-odd libraries it brings (TLS, Kerberos, LDAP...), is loaded when the
// first client is made rather than with the program: loading them was a good part of every start,
// most of which never send a request.
struct Curl {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
    const char* (*easy_strerror)(CURLcode code);
    void (*easy_cleanup)(CURL* easy);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd* extra, unsigned count, int timeoutMs, int* ready);
    CURLMcode (*multi_wakeup)(CURLM* multi);
    CURLMcode (*multi_cleanup)(CURLM* multi);
};

// The loaded and initialised library, or null (logged once) when it cannot be loaded.
const Curl* LoadCurl() {
    // The static initialiser runs once even if several threads arrive together, so global_init
    // also runs once, before any other libcurl call. The table is static too, because the returned
    // pointer outlives the lambda.
    static const Curl* loaded = []() -> const Curl* {
        std::string why;
        void* library = SharedLibrary::Open("libcurl.so.4", why);
        static Curl c{};
        auto Find = [&](const char* name, auto& f) { return SharedLibrary::Find(library, name, f, why); };
        // The chain stops at the first name that fails, so `why` describes that one, and a partly
        // filled table is never handed out.
        const bool found =
            library && Find("curl_global_init", c.global_init) && Find("curl_easy_init", c.easy_init) &&
            Find("curl_easy_setopt", c.easy_setopt) && Find("curl_easy_getinfo", c.easy_getinfo) &&
            Find("curl_easy_strerror", c.easy_strerror) && Find("curl_easy_cleanup", c.easy_cleanup) &&
            Find("curl_slist_append", c.slist_append) && Find("curl_slist_free_all", c.slist_free_all) &&
            Find("curl_multi_init", c.multi_init) && Find("curl_multi_add_handle", c.multi_add_handle) &&
            Find("curl_multi_remove_handle", c.multi_remove_handle) &&
            Find("curl_multi_perform", c.multi_perform) && Find("curl_multi_info_read", c.multi_info_read) &&
            Find("curl_multi_poll", c.multi_poll) && Find("curl_multi_wakeup", c.multi_wakeup) &&
            Find("curl_multi_cleanup", c.multi_cleanup);
        if (!found) {
            Debug::LogError("HTTP: libcurl cannot be loaded (" + why + "); no requests are sent");
            return nullptr;
        }
        c.global_init(CURL_GLOBAL_DEFAULT);
        return &c;
    }();
    return loaded;
}

// Only called where a client is running, which needs the library loaded.
const Curl& Api() {
    return *LoadCurl();
}

// Compares plain ASCII ranges, so the result doesn't depend on the locale and bytes of 128 and
// above are always escaped.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Builds the POST body: {"name", "A B"}, {"score", "7"} becomes name=A%20B&score=7. Each pair adds
// at least "=", so an empty body reliably means the first pair, even when its name is empty.
std::string FormText(const HttpRequest::Fields& form) {
    std::string body;
    for (const auto& [name, value] : form) {
        if (!body.empty()) body += '&';
        body += HttpClient::EscapePathSegment(name) + "=" + HttpClient::EscapePathSegment(value);
    }
    return body;
}
}  // namespace

// One request in flight. libcurl keeps raw pointers to this object and its error buffer, so it
// must stay at one address from Configure until its handle is cleaned up; that is why it is held
// by unique_ptr.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Job job;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it refers to the header list. Both calls accept null,
    // which covers a transfer whose Configure failed early.
    ~Transfer() {
        Api().easy_cleanup(easy);
        Api().slist_free_all(headers);
    }

    // Receives the body in pieces, on the worker. A body of exactly maxBodyBytes passes: with a
    // limit of 2097152, 2097000 bytes held plus 152 arriving fit, while 153 abort.
    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        if (t->body.size() + n > t->job.request.maxBodyBytes) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->body.append(data, n);
        return n;
    }

    bool Configure() {
        easy = Api().easy_init();
        if (!easy) return false;
        const HttpRequest& r = job.request;
        Api().easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        Api().easy_setopt(easy, CURLOPT_PRIVATE, this);
        // Keeps libcurl from using signals for time-outs, which don't suit a transfer running off
        // the main thread.
        Api().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        Api().easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        Api().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        Api().easy_setopt(easy, CURLOPT_WRITEDATA, this);
        Api().easy_setopt(easy, CURLOPT_USERAGENT, "Pinfall/" PINFALL_VERSION);
        // Picture addresses redirect to where the image lives; only to http and https, not forever.
        Api().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        Api().easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
        Api().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        Api().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // The machine's own addresses never go through a configured proxy.
        Api().easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // Refuses a reply early when the server announces its length; Write catches those that
        // give none.
        Api().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
        if (r.timeoutSeconds > 0) {
            Api().easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000.0f));
        }
        if (r.method == "POST") {
            std::string form = FormText(r.form);
            // The size must be set before the copy, since libcurl uses it to know how much to
            // copy. The copy is needed because `form` ends with this block, before the transfer
            // starts.
            Api().easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
            Api().easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form.c_str());
        }
        for (const auto& [name, value] : r.headers) {
            headers = Api().slist_append(headers, (name + ": " + value).c_str());
        }
        if (headers) Api().easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        return true;
    }

    // The size limit is tested first, since an abort from Write would otherwise be reported as a
    // plain write error. A 404 is still CURLE_OK, so its body is returned as text and the caller
    // must look at responseCode.
    HttpResponse Finish(CURLcode result) {
        HttpResponse response;
        Api().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
        if (tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.isNetworkError = true;
            response.error = "reply longer than " + std::to_string(job.request.maxBodyBytes) + " bytes";
        } else if (result != CURLE_OK) {
            response.isNetworkError = true;
            response.error = error[0] ? error : Api().easy_strerror(result);
        } else {
            response.text = std::move(body);
        }
        return response;
    }
};

HttpClient::HttpClient() {
    if (const Curl* curl = LoadCurl()) multi_ = curl->multi_init();
}

HttpClient::~HttpClient() {
    {
        // The lock is released before the join, because the worker needs the mutex to see the
        // flag.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (multi_) Api().multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    if (multi_) Api().multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

Pending<HttpResponse> HttpClient::Send(HttpRequest request) {
    Pending<HttpResponse> pending;
    Queue({std::move(request), [pending](HttpResponse r) { pending.Set(std::move(r)); }});
    return pending;
}

Pending<HttpTexture> HttpClient::SendForTexture(HttpRequest request) {
    Pending<HttpTexture> pending;
    Queue({std::move(request), [pending](HttpResponse r) {
               HttpTexture result;
               if (!r.isNetworkError) {
                   // The size a picture starts with; decoding gives it the image's own.
                   auto texture = std::make_shared<Texture2D>(100, 100);
                   texture->repeat = false;
                   // Decoding reads r.text, so it must come before the response is moved into the
                   // result.
                   if (ImageConversion::LoadImage(*texture, r.text)) result.texture = std::move(texture);
               }
               result.response = std::move(r);
               pending.Set(std::move(result));
           }});
    return pending;
}

HttpRequest HttpClient::Get(std::string url, float timeoutSeconds) {
    HttpRequest r;
    r.url = std::move(url);
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

HttpRequest HttpClient::PostForm(std::string url, HttpRequest::Fields form, float timeoutSeconds) {
    HttpRequest r;
    r.method = "POST";
    r.url = std::move(url);
    r.form = std::move(form);
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

// Works byte by byte, so "a/é" in UTF-8 gives a%2F%C3%A9. The unsigned type matters: 0xC3 splits
// into 12 and 3, where a signed char could index before the table.
std::string HttpClient::EscapePathSegment(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void HttpClient::Queue(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (!multi_ || stopping_) {
            HttpResponse failed;
            failed.isNetworkError = true;
            failed.error = "the HTTP client is not running";
            job.complete(std::move(failed));
            return;
        }
        queued_.push_back(std::move(job));
        // Started under the lock, so simultaneous first requests create one thread; later ones
        // find it joinable.
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    Api().multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<Job> jobs;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // Takes the whole queue at once, so the lock isn't held during transfers or
            // completions.
            jobs.swap(queued_);
        }
        for (Job& job : jobs) {
            auto t = std::make_unique<Transfer>();
            t->job = std::move(job);
            if (!t->Configure() || Api().multi_add_handle(multi, t->easy) != CURLM_OK) {
                HttpResponse failed;
                failed.isNetworkError = true;
                failed.error = "cannot start the request";
                t->job.complete(std::move(failed));
                continue;
            }
            active.push_back(std::move(t));
        }
        int running = 0;
        Api().multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = Api().multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* done = nullptr;
            Api().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            // Read before the handle is removed, since removal invalidates the message.
            CURLcode result = message->data.result;
            Api().multi_remove_handle(multi, message->easy_handle);
            auto it =
                std::find_if(active.begin(), active.end(), [&](const auto& t) { return t.get() == done; });
            if (it == active.end()) continue;
            std::unique_ptr<Transfer> finished = std::move(*it);
            active.erase(it);
            finished->job.complete(finished->Finish(result));
        }
        // Sleeps until there is socket activity, a wake-up or a second has passed. A wake-up sent
        // before this call still ends it at once, so a job queued since the swap doesn't wait.
        Api().multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Handles must leave the multi before `active` destroys them. Their callbacks are not run.
    for (auto& t : active) Api().multi_remove_handle(multi, t->easy);
}
