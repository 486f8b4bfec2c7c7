// The ceiling for the profile service's load test: the same HTTP library (Boost.Beast on Asio)
// with the same threads (one event loop each), parser limits and keep-alive, answering every request with a
// constant body of the random-players shape.
// clang-format off
#include <utility>  // first: Asio 1.74 uses std::exchange without including it
// clang-format on

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {
const std::string kBody =
    R"({"data":{"resultObject":[{"facebookId":"1000008293489510","username":"Emma Johnson"}]}})";

// Read and Reply alternate, each started from the other's completion handler, so a connection has
// one operation pending at a time. Each handler holds a shared_ptr to the object, which is what
// keeps it alive; after an error or a final reply no new operation starts and the last reference
// goes. Instances must therefore be owned by a shared_ptr before Read is called.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // The buffer's cap of 24 KiB is the sum of the 8 KiB header and 16 KiB body limits set in
    // Read.
    explicit Connection(tcp::socket socket) : stream_(std::move(socket)), buffer_(24 * 1024) {}

    void Read() {
        // A Beast parser handles a single message, so each request gets a new one, while buffer_
        // stays because it may already hold bytes of the next request.
        parser_.emplace();
        parser_->header_limit(8 * 1024);
        parser_->body_limit(16 * 1024);
        // This deadline also covers the idle wait between keep-alive requests; when it passes, the
        // read ends with an error and the handler closes the stream.
        stream_.expires_after(std::chrono::seconds(10));
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, size_t) {
                             if (ec) return self->stream_.close();
                             self->Reply();
                         });
    }

private:
    void Reply() {
        const bool keepAlive = parser_->get().keep_alive();
        reply_ = {};
        reply_.version(parser_->get().version());
        reply_.result(http::status::ok);
        reply_.set(http::field::content_type, "application/json; charset=utf-8");
        reply_.keep_alive(keepAlive);
        reply_.body() = kBody;
        // Derives Content-Length from the body, so it has to come after the body is set.
        reply_.prepare_payload();
        stream_.expires_after(std::chrono::seconds(10));
        http::async_write(stream_, reply_,
                          [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
                              if (ec || !keepAlive) return self->stream_.close();
                              self->Read();
                          });
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> reply_;
};

using Loops = std::vector<std::unique_ptr<asio::io_context>>;

// Deals connections out in turn: with 4 loops, `next` runs 0, 1, 2, 3, 0. A failed accept also
// moves on. The handler keeps references to the acceptor and the loops, so both must outlive the
// accepting.
void Accept(tcp::acceptor& acceptor, Loops& loops, size_t next) {
    acceptor.async_accept(loops[next]->get_executor(), [&, next](beast::error_code ec, tcp::socket socket) {
        if (!ec) {
            socket.set_option(tcp::no_delay(true), ec);
            std::make_shared<Connection>(std::move(socket))->Read();
        }
        Accept(acceptor, loops, (next + 1) % loops.size());
    });
}
}  // namespace

int main() {
    // hardware_concurrency may return 0 when the count is unknown; the floor of 4 covers that too.
    const int threads = static_cast<int>(std::max(4u, std::thread::hardware_concurrency()));
    Loops loops;
    // Without a work guard, run() would return at once on a loop that has no connection yet,
    // ending its thread.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
    for (int i = 0; i < threads; ++i) {
        loops.push_back(std::make_unique<asio::io_context>(1));
        keepRunning.emplace_back(loops.back()->get_executor());
    }
    // Port 0 lets the system pick a free port, which is why the chosen one is printed.
    tcp::acceptor acceptor(*loops[0], tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    std::fprintf(stderr, "serving on 127.0.0.1:%d\n", acceptor.local_endpoint().port());
    Accept(acceptor, loops, 0);
    std::vector<std::thread> pool;
    for (auto& loop : loops) pool.emplace_back([io = loop.get()] { io->run(); });
    for (auto& t : pool) t.join();
    return 0;
}
