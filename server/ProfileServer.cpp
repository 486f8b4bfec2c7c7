/*
 * Serves a ProfileService over HTTP with Asio and Beast. An accepted socket is checked against the
 * connection caps and becomes a Session on one of the event loops, which reads a request, passes
 * it to the service in httplib's types, writes the reply and starts over. The server, its threads
 * and the sessions share one Core, whose counts and session list are guarded by a mutex. Start
 * opens the port before it launches the threads; Stop closes the acceptor and idle connections,
 * lets replies under way finish and joins the threads. After such a Stop the server cannot be
 * started again.
 */
#include "server/ProfileServer.h"

// clang-format off
#include <utility>  // first: Asio 1.74 uses std::exchange without including it
// clang-format on

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/ClientAddress.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {
// What a closing connection still reads and throws away after its last reply, so that the reply
// is not lost to a reset while the client is still sending.
constexpr size_t kMaxDiscardBytes = 64 * 1024;
// Covers the whole discarding phase: Linger sets it once and the single reads do not renew it.
constexpr std::chrono::seconds kDiscardDeadline{1};

// Tells a malformed request from a lost connection. Socket errors and timeouts belong to other
// categories, and the three excluded codes mean that the stream ended early, so there is nobody
// left to answer.
bool IsProtocolError(const beast::error_code& ec) {
    if (ec.category() != http::make_error_code(http::error::bad_method).category()) return false;
    return ec != http::error::end_of_stream && ec != http::error::partial_message &&
           ec != http::error::short_read;
}

// The query's parameters as httplib reads them. A lone "name=value" of plain characters, as the
// game sends, needs no decoding and is taken as it stands.
void ParseQuery(std::string_view text, httplib::Params& params) {
    auto plain = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
               c == '_' || c == '.' || c == '~';
    };
    const size_t equals = text.find('=');
    // Name and value must both be non-empty. "id=42" is taken directly; "id=", "id=a%20b" and
    // "a=1&b=2" go to httplib's parser, because '%', '&' and a second '=' are not plain.
    if (equals != 0 && equals != std::string_view::npos && equals + 1 < text.size() &&
        std::all_of(text.begin(), text.begin() + equals, plain) &&
        std::all_of(text.begin() + equals + 1, text.end(), plain)) {
        params.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    } else {
        httplib::detail::parse_query_text(std::string(text), params);
    }
}

httplib::Request ServiceRequest(http::request<http::string_body>&& message, const std::string& client,
                                int clientPort) {
    httplib::Request req;
    req.method = std::string(message.method_string());
    req.target = std::string(message.target());
    req.version = message.version() == 10 ? "HTTP/1.0" : "HTTP/1.1";
    const size_t query = req.target.find('?');
    // Without a '?' the position is npos and the whole target is the path. "/user?id=7" splits
    // into "/user" and "id=7".
    req.path = req.target.substr(0, query);
    // The false leaves a '+' in the path as it is; only percent escapes are decoded.
    if (req.path.find('%') != std::string::npos) req.path = httplib::detail::decode_url(req.path, false);
    if (query != std::string::npos) ParseQuery(std::string_view(req.target).substr(query + 1), req.params);
    for (const auto& field : message) {
        req.headers.emplace(std::string(field.name_string()), std::string(field.value()));
    }
    req.body = std::move(message.body());
    req.remote_addr = client;
    req.remote_port = clientPort;
    return req;
}
}  // namespace

class Session;

// State that outlives the ProfileServer object if need be, since threads and sessions hold it too.
// Member order matters: `limits` is built before `loops`, which takes its thread count, and
// `loops` before the acceptor and timer, which run on the first loop.
struct ProfileServer::Core : std::enable_shared_from_this<Core> {
    Core(const ProfileService& s, Limits l)
        : service(s), limits(std::move(l)), loops(MakeLoops(limits.threads)) {
        // A work guard keeps run() from returning while a loop has no connection; Stop releases
        // the guards.
        for (auto& loop : loops) keepRunning.emplace_back(loop->get_executor());
    }

    static std::vector<std::unique_ptr<asio::io_context>> MakeLoops(int count) {
        std::vector<std::unique_ptr<asio::io_context>> made;
        // A count of zero or less still makes one loop. The argument 1 tells Asio that a single
        // thread will run it.
        for (int i = 0; i < std::max(1, count); ++i) made.push_back(std::make_unique<asio::io_context>(1));
        return made;
    }

    void Accept();
    void Admit(tcp::socket socket);
    void Leave(Session* session, const std::string& key);

    // Held by reference, so the service must outlive the threads and sessions.
    const ProfileService& service;
    const Limits limits;
    std::optional<asio::ip::address> trustedProxy;
    // One event loop per thread, each connection on one of them for its whole life: no locks or
    // hand-overs between threads on the way of a request.
    std::vector<std::unique_ptr<asio::io_context>> loops;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
    tcp::acceptor acceptor{*loops[0]};
    asio::steady_timer acceptRetry{*loops[0]};
    size_t nextLoop = 0;  // touched only by the accepting loop
    std::vector<std::thread> threads;
    // Atomic because the sessions read it on their own threads without taking the mutex.
    std::atomic<bool> stopping{false};

    std::mutex mutex;  // guards the counts and the session list
    int open = 0;
    std::unordered_map<std::string, int> perAddress;
    // Weak pointers, so that the list does not keep a finished session alive; the session's
    // destructor removes its entry through Leave.
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
};

// One connection: wait for a request, read its head, then its body, answer, and start over. All
// of it runs on the connection's strand, one step at a time.
class Session : public std::enable_shared_from_this<Session> {
public:
    // core_ is initialised before limits_, which refers into it. The buffer's limit leaves 16 KiB
    // beyond the largest head for body bytes that arrive along with it.
    Session(std::shared_ptr<ProfileServer::Core> core, tcp::socket socket, std::string peer, int peerPort,
            std::string key, bool proxied)
        : core_(std::move(core)),
          limits_(core_->limits),
          stream_(std::move(socket)),
          buffer_(limits_.maxHeaderBytes + 16 * 1024),
          peer_(std::move(peer)),
          peerPort_(peerPort),
          key_(std::move(key)),
          proxied_(proxied) {}

    // Runs when the last pending handler lets go of the session, so a connection occupies its
    // place in the counts until then.
    ~Session() { core_->Leave(this, key_); }

    void Start() {
        // Separate from the constructor because shared_from_this works only once a shared_ptr owns
        // the session. The dispatch moves the first step onto the connection's own loop.
        asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(true); });
    }

    // Closes the connection unless a reply is on its way (that one closes it once sent).
    void StopReading() {
        // Called from the thread that runs Stop, so the check is posted to the loop that owns
        // reading_ and the stream.
        asio::post(stream_.get_executor(), [self = shared_from_this()] {
            if (self->reading_) self->Close();
        });
    }

private:
    // The wait for a request and the reading of its head share one deadline.
    void WaitForRequest(bool first) {
        if (core_->stopping) return Close();
        reading_ = true;
        // A Beast parser reads one message only, so each request gets a new one. Bytes read past
        // the previous request stay in buffer_ and are parsed first.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits_.maxHeaderBytes));
        parser_->body_limit(core_->service.maxBodyBytes());
        // A new connection must deliver its head within headerDeadline; a kept one may stay quiet
        // for the idle time.
        stream_.expires_after(first ? limits_.headerDeadline : limits_.idle);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, size_t) { self->OnHead(ec); });
    }

    void OnHead(beast::error_code ec) {
        if (ec) return Failed(ec);
        const auto& head = parser_->get();
        if (static_cast<size_t>(std::distance(head.begin(), head.end())) > limits_.maxHeaderCount) {
            return Refuse(431, "too many header lines");
        }
        if (parser_->is_done()) return Answer();
        // Such a client holds its body back until it gets this interim reply. The shared pointer
        // keeps the reply alive until the write has completed.
        if (beast::iequals(head[http::field::expect], "100-continue")) {
            auto interim =
                std::make_shared<http::response<http::empty_body>>(http::status::continue_, head.version());
            stream_.expires_after(limits_.writeDeadline);
            http::async_write(stream_, *interim,
                              [self = shared_from_this(), interim](beast::error_code e, size_t) {
                                  if (e) return self->Close();
                                  self->ReadBody();
                              });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        stream_.expires_after(limits_.bodyDeadline);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, size_t) {
                             if (ec) return self->Failed(ec);
                             self->Answer();
                         });
    }

    // A request that could not be read whole: refused with a reply where the client can still
    // take one, else just closed.
    void Failed(beast::error_code ec) {
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
            return Refuse(431, "request head too large");
        }
        if (ec == http::error::body_limit) return Refuse(413, "request body too large");
        if (IsProtocolError(ec)) return Refuse(400, "malformed request");
        Close();  // timed out, or the client went away
    }

    // The service runs synchronously on the loop's thread, so the other connections of this loop
    // wait while Handle works. Clearing reading_ first keeps StopReading from cutting off the
    // reply.
    void Answer() {
        reading_ = false;
        auto message = parser_->release();
        parser_.reset();
        // Taken now because the message is moved away into ServiceRequest below.
        const bool head = message.method() == http::verb::head;
        const unsigned version = message.version();
        // An idle limit of zero turns connection reuse off.
        const bool keepAlive = message.keep_alive() && limits_.idle.count() > 0;
        std::string client = peer_;
        // The header is consulted only on connections from the configured proxy; for other peers
        // the socket's address counts, whatever they send.
        if (proxied_) client = ClientAddress::Forwarded(std::string(message["X-Forwarded-For"]), peer_);
        httplib::Response res;
        core_->service.Handle(ServiceRequest(std::move(message), client, peerPort_), res);
        Send(res, version, keepAlive, head);
    }

    // Never keeps the connection: the rest of the refused request may still be on its way and
    // would be taken for the next one.
    void Refuse(int status, const std::string& description) {
        reading_ = false;
        httplib::Response res;
        ProfileService::Refuse(res, status, description);
        // A head refused before its request line was read has no version of its own.
        Send(res, parser_ && parser_->get().version() == 10 ? 10 : 11, false, false);
    }

    void Send(httplib::Response& res, unsigned version, bool keepAlive, bool head) {
        // The reply is a member because async_write refers to it until its handler runs.
        reply_ = {};
        reply_.version(version);
        // A status outside 100 to 999, such as -1, goes out as 500; Beast throws on a number above
        // 999.
        reply_.result(res.status >= 100 && res.status <= 999 ? static_cast<unsigned>(res.status) : 500u);
        // insert adds a line for each entry, so repeated header names all reach the client.
        for (const auto& [name, value] : res.headers) reply_.insert(name, value);
        reply_.keep_alive(keepAlive);
        // A reply to HEAD announces the length of the body but does not carry it.
        if (head) {
            reply_.content_length(res.body.size());
        } else {
            reply_.body() = std::move(res.body);
            reply_.prepare_payload();
        }
        stream_.expires_after(limits_.writeDeadline);
        http::async_write(stream_, reply_,
                          [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
                              // Frees the body now instead of holding it through the wait for the
                              // next request.
                              self->reply_ = {};
                              if (ec) return self->Close();
                              if (!keepAlive || self->core_->stopping) return self->Linger();
                              self->WaitForRequest(false);
                          });
    }

    // Ends only the sending side, so the client sees the end of the reply, then reads on until the
    // client closes, the deadline passes or the byte limit is exceeded.
    void Linger() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        buffer_.clear();
        stream_.expires_after(kDiscardDeadline);
        Discard();
    }

    void Discard() {
        // The bytes are never committed to the buffer, so each read reuses the same space. Sixteen
        // full reads of 4096 just reach the 64 KiB limit, and the next byte closes the connection.
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](beast::error_code ec, size_t n) {
                                    self->discarded_ += n;
                                    if (ec || self->discarded_ > kMaxDiscardBytes) return self->Close();
                                    self->Discard();
                                });
    }

    // Closing makes pending operations finish with an error, and their handlers may call Close
    // again; the errors of a second call are ignored.
    void Close() {
        reading_ = false;
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    std::shared_ptr<ProfileServer::Core> core_;
    const ProfileServer::Limits& limits_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> reply_;
    const std::string peer_;
    const int peerPort_;
    const std::string key_;
    const bool proxied_;
    bool reading_ = false;
    size_t discarded_ = 0;
};

void ProfileServer::Core::Accept() {
    // Deals connections out in turn: with three loops the order is 1, 2, 0. The new socket is tied
    // to the chosen loop, while the accept handler itself runs on the first one.
    nextLoop = (nextLoop + 1) % loops.size();
    acceptor.async_accept(loops[nextLoop]->get_executor(),
                          [self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
                              // Stop has closed the acceptor, so the chain of accepts ends here.
                              if (!self->acceptor.is_open()) return;
                              if (ec) {
                                  // Out of descriptors, most likely: try again shortly instead of spinning.
                                  self->acceptRetry.expires_after(std::chrono::milliseconds(50));
                                  self->acceptRetry.async_wait([self](beast::error_code e) {
                                      if (!e && self->acceptor.is_open()) self->Accept();
                                  });
                                  return;
                              }
                              self->Admit(std::move(socket));
                              self->Accept();
                          });
}

// An early return destroys the socket, which closes the connection without a reply.
void ProfileServer::Core::Admit(tcp::socket socket) {
    beast::error_code ec;
    const tcp::endpoint remote = socket.remote_endpoint(ec);
    if (ec) return;
    asio::ip::address address = remote.address();
    // An IPv4 client on an IPv6 socket appears in mapped form; converting it lets it match a proxy
    // configured by its IPv4 address.
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    }
    const std::string peer = address.to_string();
    const std::string key = ClientAddress::Key(peer);
    const bool proxied = trustedProxy && *trustedProxy == address;
    {
        std::lock_guard lock(mutex);
        if (stopping || open >= limits.maxConnections) return;
        // The proxy carries many clients on one address, so only the total cap applies to it. It
        // is still counted below, because Leave lowers both counts for every session.
        if (!proxied && limits.maxConnectionsPerAddress > 0) {
            auto found = perAddress.find(key);
            if (found != perAddress.end() && found->second >= limits.maxConnectionsPerAddress) return;
        }
        // The counts go up before the session exists, since its destructor takes them down again.
        ++open;
        ++perAddress[key];
    }
    socket.set_option(tcp::no_delay(true), ec);  // a reply goes out at once, whole
    auto session =
        std::make_shared<Session>(shared_from_this(), std::move(socket), peer, remote.port(), key, proxied);
    {
        std::lock_guard lock(mutex);
        // A session added after Stop has copied the list is not missed: `stopping` is already set,
        // and WaitForRequest closes the connection.
        sessions.emplace(session.get(), session);
    }
    session->Start();
}

// Takes the mutex, so the last reference to a session must not be dropped while the caller holds
// it.
void ProfileServer::Core::Leave(Session* session, const std::string& key) {
    std::lock_guard lock(mutex);
    sessions.erase(session);
    --open;
    if (auto found = perAddress.find(key); found != perAddress.end() && --found->second <= 0) {
        perAddress.erase(found);
    }
}

int ProfileServer::DefaultThreads() {
    // hardware_concurrency may return 0 when the number is unknown. Two cores give 4 threads,
    // sixteen give 16.
    return static_cast<int>(std::max(4u, std::thread::hardware_concurrency()));
}

ProfileServer::ProfileServer(const ProfileService& service, Limits limits)
    : core_(std::make_shared<Core>(service, std::move(limits))) {
    if (!core_->limits.trustedProxy.empty()) {
        beast::error_code ec;
        auto proxy = asio::ip::make_address(core_->limits.trustedProxy, ec);
        // Text that is not an address leaves trustedProxy empty, and then no connection counts as
        // proxied.
        if (!ec) core_->trustedProxy = proxy;
    }
}

ProfileServer::~ProfileServer() {
    Stop();
}

bool ProfileServer::Start(const std::string& host, int port) {
    // Refuses a second start and a start after a completed Stop, since `stopping` is never
    // cleared.
    if (!core_->threads.empty() || core_->stopping) return false;
    beast::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    if (ec) return false;
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    auto& acceptor = core_->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    // Each step runs only if the one before succeeded, so ec keeps the first error. A failed start
    // closes the acceptor and may be tried again.
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        acceptor.close(ec);
        return false;
    }
    // Asked from the socket, because port 0 lets the system choose one.
    port_ = acceptor.local_endpoint().port();
    // Queued before the threads start, so the first loop has its accept pending when it begins to
    // run.
    core_->Accept();
    for (auto& loop : core_->loops) {
        core_->threads.emplace_back([core = core_, io = loop.get()] { io->run(); });
    }
    return true;
}

void ProfileServer::Stop() {
    if (core_->threads.empty()) return;
    core_->stopping = true;
    // Asio sockets must not be used from two threads at once, so the acceptor and timer are shut
    // down on their own loop.
    asio::post(core_->acceptor.get_executor(), [core = core_] {
        beast::error_code ignored;
        core->acceptor.close(ignored);
        core->acceptRetry.cancel();
    });
    // Declared outside the locked block: dropping a last reference runs Leave, which takes the
    // same mutex.
    std::vector<std::shared_ptr<Session>> open;
    {
        std::lock_guard lock(core_->mutex);
        for (auto& [raw, weak] : core_->sessions) {
            if (auto s = weak.lock()) open.push_back(std::move(s));
        }
    }
    for (auto& s : open) s->StopReading();
    open.clear();
    core_->keepRunning.clear();  // each loop ends once its last connection has closed
    // Waits for the remaining replies and their deadlines. Stop must not be called from a loop
    // thread, which would then have to join itself.
    for (auto& t : core_->threads) t.join();
    core_->threads.clear();
}
