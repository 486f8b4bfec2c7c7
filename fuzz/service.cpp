// The profile service's request handling, fed whole requests without a socket: a request line,
// header lines, an empty line and the body.
#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "server/ProfileService.h"
#include "server/ServiceCrypto.h"
#include "server/ServiceLog.h"
#include "server/UserStore.h"

namespace {
struct Harness {
    // Declared before service, so it is destroyed after the service that was built on it.
    std::unique_ptr<UserStore> store;
    std::unique_ptr<ProfileService> service;
    Harness() {
        ServiceLog::SetEcho(false);
        std::string error;
        store = UserStore::Open("sqlite::memory:", "", 1, error);
        // A token the inputs can name, so the upload handler is reached past its check.
        store->SaveToken(ServiceCrypto::Sha256Hex("fuzztoken"), 4'000'000'000);
        ProfileService::Config c;
        c.accountPassword = "0123456789ABCDEF0123456789ABCDEF";
        // The clock stands still at 1,700,000,000, below the 4,000,000,000 saved with the token,
        // so the time of the run does not change the outcome.
        service = std::make_unique<ProfileService>(*store, c, [] { return int64_t{1'700'000'000}; });
    }
};

// Returns the line at `at` without its "\n" or "\r\n" and moves `at` past it: for "a\r\nb" from 0
// it gives "a" and leaves 3. Without a newline `at` ends at text.size(), which also ends the
// header loop.
std::string NextLine(const std::string& text, size_t& at) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    at = end < text.size() ? end + 1 : end;
    return line;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    httplib::Request req;
    std::string first = NextLine(text, at);
    size_t space = first.find(' ');
    // Without a space the whole line is the method, since substr takes npos as "to the end", and
    // the target becomes "/".
    req.method = first.substr(0, space);
    req.target = space == std::string::npos ? "/" : first.substr(space + 1);
    size_t query = req.target.find('?');
    // The query is cut off before decoding, so an encoded %3F stays part of the path.
    req.path = httplib::detail::decode_url(req.target.substr(0, query), false);
    if (query != std::string::npos)
        httplib::detail::parse_query_text(req.target.substr(query + 1), req.params);
    // The empty line is consumed by the read that ends the loop, so `at` then stands at the body.
    for (std::string line; at < text.size() && !(line = NextLine(text, at)).empty();) {
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        size_t value = line.find_first_not_of(' ', colon + 1);
        req.headers.emplace(line.substr(0, colon), value == std::string::npos ? "" : line.substr(value));
    }
    req.body = text.substr(at);
    httplib::Response res;
    harness.service->Handle(req, res);
    return 0;
}
