#include "dashboard/web/second_screen_server.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "dashboard/web/forbidden_page.h"
#include "dashboard/web/listen_socket.h"
#include "dashboard/web/request_decision.h"
#include "dashboard/web/request_head.h"
#include "dashboard/web/strip_page.h"
#include "link/listener_ports.h"

namespace tachlyn {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kPace = 16ms;      // at most one change per stream in this time
constexpr auto kAliveEvery = 2s;  // an event at least this often
// For a connection that takes nothing to be dropped, a stream's included.
constexpr time_t kWriteTimeoutSeconds = 2;
// Every stream has a thread of its own while it is open; two more serve the page and refusals.
// Connections are handed to them only with their head whole, so none waits on a slow sender.
constexpr std::size_t kThreads = web::kMaxStreams + 2;
// Connections handed on whose answer has not begun: beyond these a whole head is dropped.
constexpr int kMaxHandedOn = 32;

// Served with every answer: nothing loaded from elsewhere, nothing kept, the token in the page's
// address never passed on. The page's own video, which keeps a screen on without a wake lock, is
// a data: address.
const httplib::Headers kHeaders = {
    {"Cache-Control", "no-store"},
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
    {"Content-Security-Policy",
     "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src data:; "
     "font-src data:; media-src data:; connect-src 'self'"},
};

std::string_view RefusalText(web::Reply reply) {
  switch (reply) {
    case web::Reply::ForeignHost:
      return "Forbidden: Tachlyn answers under this machine's addresses only.\n";
    case web::Reply::NotFound:
      return "Not found.\n";
    case web::Reply::MethodNotAllowed:
      return "Only GET and HEAD are served.\n";
    case web::Reply::Busy:
      return "Too many screens are connected.\n";
    case web::Reply::Forbidden:  // the page kForbiddenPage
    case web::Reply::Page:
    case web::Reply::Events:
    case web::Reply::EventsHead:
      break;
  }
  return {};
}

// A body from the program's memory, sent as it is: a body of known length given by a provider is
// never compressed by the library, which would otherwise spend about a quarter of a second of a
// core on each load of the page, and compress even a refusal.
void SetBody(httplib::Response& response, std::string_view body, const char* content_type) {
  response.set_content_provider(
      body.size(), content_type,
      [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        return sink.write(body.data() + offset, length);
      });
}

std::string Event(std::string_view name, std::string_view data) {
  return std::string("event: ").append(name).append("\ndata: ").append(data).append("\n\n");
}

void Close(socket_t socket) {
  httplib::detail::shutdown_socket(socket);
  httplib::detail::close_socket(socket);
}

int MillisecondsUntil(Clock::time_point when) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now()).count();
  return static_cast<int>(std::max<decltype(left)>(left, 0));
}

// The library's server, answering a connection whose head has come whole: its parsing and its
// answers, without its own accepting and reading, which hold a thread for every connection.
class HttpServer : public httplib::Server {
 public:
  void Answer(httplib::Stream& connection) {
    bool closed = false;
    process_request(connection, /*close_connection=*/true, closed, nullptr);
  }
  [[nodiscard]] socket_t Listening() const { return svr_sock_; }
  // The listening socket, for the caller to close; the library's streams end once it is gone.
  socket_t TakeListening() { return svr_sock_.exchange(INVALID_SOCKET); }
};

// A connection with its head read already: the library reads the head from memory and anything
// after it from the socket until the deadline; every write waits at most kWriteTimeoutSeconds for
// room. The socket is not blocking.
class Connection final : public httplib::Stream {
 public:
  Connection(socket_t socket, std::string head, Clock::time_point deadline)
      : socket_(socket), head_(std::move(head)), deadline_(deadline) {}
  ~Connection() override { Close(socket_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  [[nodiscard]] bool is_readable() const override {
    return read_ < head_.size() ||
           httplib::detail::select_read(
               socket_, 0, static_cast<time_t>(MillisecondsUntil(deadline_)) * 1000) > 0;
  }
  [[nodiscard]] bool is_writable() const override {
    return httplib::detail::select_write(socket_, kWriteTimeoutSeconds, 0) > 0;
  }
  ssize_t read(char* data, std::size_t size) override {
    if (read_ < head_.size()) {
      const std::size_t length = std::min(size, head_.size() - read_);
      std::copy_n(head_.data() + read_, length, data);
      read_ += length;
      return static_cast<ssize_t>(length);
    }
    while (is_readable()) {
      const ssize_t got = httplib::detail::read_socket(socket_, data, size, 0);
      if (got >= 0 || !web::WouldBlock()) return got;
    }
    return -1;
  }
  ssize_t write(const char* data, std::size_t size) override {
    if (!is_writable()) return -1;
    const std::ptrdiff_t sent = web::SendSome(socket_, data, size);
    if (sent < 0) return web::WouldBlock() ? 0 : -1;
    return static_cast<ssize_t>(sent);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    httplib::detail::get_remote_ip_and_port(socket_, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    httplib::detail::get_local_ip_and_port(socket_, ip, port);
  }
  [[nodiscard]] socket_t socket() const override { return socket_; }

 private:
  socket_t socket_;
  std::string head_;
  std::size_t read_ = 0;
  Clock::time_point deadline_;
};

// A datagram socket on the loopback address that the accepting thread waits on beside the
// connections: a datagram to it wakes that thread to stop, which then waits without a timeout
// while nothing is pending, so that an idle server costs nothing.
class Wake {
 public:
  Wake() : socket_(::socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in self{};
    self.sin_family = AF_INET;
    self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof self;
    auto* address = reinterpret_cast<sockaddr*>(&self);
    if (socket_ == INVALID_SOCKET || bind(socket_, address, length) != 0 ||
        getsockname(socket_, address, &length) != 0 || connect(socket_, address, length) != 0) {
      Close(socket_);
      socket_ = INVALID_SOCKET;
      return;
    }
    httplib::detail::set_nonblocking(socket_, true);
  }
  ~Wake() {
    if (socket_ != INVALID_SOCKET) httplib::detail::close_socket(socket_);
  }
  Wake(const Wake&) = delete;
  Wake& operator=(const Wake&) = delete;

  [[nodiscard]] bool Usable() const { return socket_ != INVALID_SOCKET; }
  [[nodiscard]] socket_t Socket() const { return socket_; }
  void Signal() const { web::SendSome(socket_, "!", 1); }
  void Drain() const {
    std::array<char, 1> datagram{};
    httplib::detail::read_socket(socket_, datagram.data(), datagram.size(), 0);
  }

 private:
  socket_t socket_;
};

}  // namespace

class SecondScreenServer::Impl {
 public:
  Status Start(const SecondScreenAddress& where);
  void Stop();
  [[nodiscard]] std::uint16_t Port() const { return port_; }
  [[nodiscard]] bool Running() const { return accepting_.joinable() && !accepting_ended_; }
  void Publish(const StripState& state);
  void OnStreamOpened(std::function<void()> opened) { stream_opened_ = std::move(opened); }
  [[nodiscard]] int OpenStreams() const {
    const std::scoped_lock lock(mutex_);
    return streams_;
  }
  [[nodiscard]] std::size_t MostBufferedBytes() const { return most_buffered_; }

 private:
  // One event stream: what it sent last and when. States are shared, never copied per stream.
  using Snapshot = std::shared_ptr<const StripState>;
  struct Stream {
    bool started = false;
    Snapshot sent;
    std::uint64_t version = 0;
    Clock::time_point sent_at;
  };

  // A connection that has not sent its whole head yet, in the order they came.
  struct Waiting {
    socket_t socket;
    std::string address;
    Clock::time_point deadline;
    bool sent_any = false;
    bool polled = false;  // it has been waited for once at least
    web::RequestHead head;
  };

  // The accepting thread: takes every connection, reads heads as they come, drops what exceeds the
  // bounds or the time, and hands whole heads to the library's threads.
  void Accept();
  void AcceptWaiting(socket_t listening, std::vector<Waiting>& waiting);
  // Reads what arrived on the waiting connections that `ready` marks as such (when it is empty:
  // those never waited for yet), hands on the whole heads and drops what is done with or past
  // its time.
  void Sweep(std::vector<Waiting>& waiting, std::span<const pollfd> ready);
  // Reads what arrived on a waiting connection; false once it is done with here.
  bool ReadWaiting(Waiting& connection);
  void HandOn(Waiting& connection);
  void Answer(const httplib::Request& request, httplib::Response& response);
  bool SendNext(Stream& stream, httplib::DataSink& sink);
  bool Send(Stream& stream, const std::string& event, httplib::DataSink& sink);

  mutable std::mutex mutex_;
  // Publish() wakes the streams waiting for a new state; Stop() wakes every wait. A stream that
  // waits out its pace waits only for Stop(), so the states published meanwhile do not wake it.
  std::condition_variable published_;
  std::condition_variable stopped_;
  Snapshot latest_ = std::make_shared<const StripState>();
  std::uint64_t version_ = 0;
  bool stopping_ = false;
  int streams_ = 0;
  std::atomic<std::size_t> most_buffered_ = 0;

  std::function<void()> stream_opened_;
  std::string token_;
  std::uint16_t port_ = 0;
  std::unique_ptr<HttpServer> http_;
  std::unique_ptr<httplib::ThreadPool> answering_;
  std::atomic<int> handed_on_ = 0;
  std::unique_ptr<Wake> wake_;
  std::atomic<bool> stop_accepting_ = false;
  std::atomic<bool> accepting_ended_ = false;
  std::thread accepting_;
};

Status SecondScreenServer::Impl::Start(const SecondScreenAddress& where) {
  Stop();
  const std::string host = where.address.empty() ? "0.0.0.0" : where.address;
  if (!web::IsToken(where.token)) {
    return Status::Failed(
        ListenFailure(host, where.port, "the token is not 32 lower-case hexadecimal digits"));
  }
  token_ = where.token;
  auto http = std::make_unique<HttpServer>();
  http->set_socket_options(web::ClaimPortAlone)
      .set_default_headers(kHeaders)
      .set_pre_routing_handler(
          [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
            return httplib::Server::HandlerResponse::Handled;
          });

  web::ClearSocketError();
  const int port = where.port == 0 ? http->bind_to_any_port(host)
                                   : (http->bind_to_port(host, where.port) ? where.port : -1);
  if (port < 0) {
    const std::string reason = web::SocketError();
    return Status::Failed(ListenFailure(
        host, where.port, reason.empty() ? "not an address of this machine" : reason));
  }
  auto wake = std::make_unique<Wake>();
  if (!wake->Usable()) {
    const std::string reason = web::SocketError();
    httplib::detail::close_socket(http->TakeListening());
    return Status::Failed(ListenFailure(host, where.port, reason));
  }
  // Accepted connections inherit this on Windows; each is made so itself as well.
  httplib::detail::set_nonblocking(http->Listening(), true);
  port_ = static_cast<std::uint16_t>(port);
  most_buffered_ = 0;
  handed_on_ = 0;
  stop_accepting_ = false;
  accepting_ended_ = false;
  http_ = std::move(http);
  wake_ = std::move(wake);
  answering_ = std::make_unique<httplib::ThreadPool>(kThreads);
  accepting_ = std::thread([this] {
    Accept();
    accepting_ended_ = true;
  });
  return Status::Ok();
}

void SecondScreenServer::Impl::Stop() {
  if (http_ == nullptr) return;
  {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
  }
  published_.notify_all();
  stopped_.notify_all();
  stop_accepting_ = true;
  wake_->Signal();
  accepting_.join();
  // Every stream says goodbye and ends; a connection handed on is still answered.
  answering_->shutdown();
  answering_.reset();
  httplib::detail::close_socket(http_->TakeListening());
  http_.reset();
  wake_.reset();
  const std::scoped_lock lock(mutex_);
  stopping_ = false;
}

void SecondScreenServer::Impl::Accept() {
  const socket_t listening = http_->Listening();
  std::vector<Waiting> waiting;
  std::vector<pollfd> sockets;
  while (!stop_accepting_) {
    sockets.assign({{wake_->Socket(), POLLIN, 0}, {listening, POLLIN, 0}});
    Clock::time_point next = Clock::time_point::max();
    for (const Waiting& connection : waiting) {
      sockets.push_back({connection.socket, POLLIN, 0});
      next = std::min(next, connection.deadline);
    }
    const int timeout = waiting.empty() ? -1 : MillisecondsUntil(next);
    if (web::PollSockets(sockets, timeout) < 0) break;
    if (stop_accepting_) break;
    // Only this socket's own datagrams reach it (it is connected to itself); one is taken all
    // the same, so that nothing left there keeps the wait from waiting.
    if (sockets[0].revents != 0) wake_->Drain();
    Sweep(waiting, std::span(sockets).subspan(2));
    if (sockets[1].revents != 0) AcceptWaiting(listening, waiting);
  }
  for (const Waiting& connection : waiting)
    Close(connection.socket);
}

void SecondScreenServer::Impl::Sweep(std::vector<Waiting>& waiting, std::span<const pollfd> ready) {
  const Clock::time_point now = Clock::now();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    Waiting& connection = waiting[i];
    const bool arrived = ready.empty() ? !connection.polled : ready[i].revents != 0;
    const bool keep = arrived ? ReadWaiting(connection) : now < connection.deadline;
    connection.polled = connection.polled || !ready.empty();
    if (!keep && connection.socket != INVALID_SOCKET) Close(connection.socket);
    if (keep && kept != i) waiting[kept] = std::move(connection);
    if (keep) ++kept;
  }
  waiting.resize(kept);
}

void SecondScreenServer::Impl::AcceptWaiting(socket_t listening, std::vector<Waiting>& waiting) {
  std::vector<std::string> addresses;
  for (;;) {
    const socket_t socket = accept(listening, nullptr, nullptr);
    if (socket == INVALID_SOCKET) return;
    httplib::detail::set_nonblocking(socket, true);
    int port = 0;
    std::string address;
    httplib::detail::get_remote_ip_and_port(socket, address, port);
    // An idle or slow connection makes way for the new one, so an honest request never waits;
    // first those accepted since the last wait are read, so that none whose head has come whole
    // meanwhile (connections that came at once, accepted before any was read) is taken for one.
    const auto make_room = [&] {
      addresses.clear();
      for (const Waiting& connection : waiting)
        addresses.push_back(connection.address);
      return web::MakeRoom(addresses, address);
    };
    if (make_room()) Sweep(waiting, {});
    if (const auto dropped = make_room()) {
      Close(waiting[*dropped].socket);
      waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(*dropped));
    }
    waiting.push_back({socket, std::move(address), Clock::now() + web::kRequestTime});
  }
}

bool SecondScreenServer::Impl::ReadWaiting(Waiting& connection) {
  std::array<char, 4096> buffer{};
  const ssize_t got =
      httplib::detail::read_socket(connection.socket, buffer.data(), buffer.size(), 0);
  if (got < 0 && web::WouldBlock()) return Clock::now() < connection.deadline;
  if (got <= 0) return false;
  if (!connection.sent_any) {
    // The request's time counts from its first byte.
    connection.sent_any = true;
    connection.deadline = Clock::now() + web::kRequestTime;
  }
  switch (connection.head.Add({buffer.data(), static_cast<std::size_t>(got)})) {
    case web::RequestHead::State::Partial:
      return Clock::now() < connection.deadline;
    case web::RequestHead::State::TooLarge:
      return false;
    case web::RequestHead::State::Whole:
      HandOn(connection);
      return false;
  }
  return false;
}

void SecondScreenServer::Impl::HandOn(Waiting& connection) {
  if (handed_on_ >= kMaxHandedOn) return;  // closed by the caller
  ++handed_on_;
  auto answered =
      std::make_shared<Connection>(connection.socket, connection.head.Take(), connection.deadline);
  connection.socket = INVALID_SOCKET;
  answering_->enqueue([this, answered] {
    --handed_on_;
    http_->Answer(*answered);
  });
}

void SecondScreenServer::Impl::Publish(const StripState& state) {
  {
    const std::scoped_lock lock(mutex_);
    if (state == *latest_) return;
    latest_ = std::make_shared<const StripState>(state);
    ++version_;
  }
  published_.notify_all();
}

void SecondScreenServer::Impl::Answer(const httplib::Request& request,
                                      httplib::Response& response) {
  const std::string token = request.get_param_value("token");
  const std::string host = request.get_header_value("Host");
  web::RequestLine line{request.method, request.path, std::nullopt, host};
  if (request.has_param("token")) line.token = token;
  const web::Destination to{request.local_addr, port_};
  web::Reply reply;
  {
    const std::scoped_lock lock(mutex_);
    reply = web::Decide(line, to, token_, streams_);
    if (reply == web::Reply::Events) ++streams_;
  }
  response.status = web::StatusOf(reply);
  switch (reply) {
    case web::Reply::Page:
      SetBody(response, web::kStripPage, "text/html; charset=utf-8");
      return;
    case web::Reply::Events:
      if (stream_opened_) stream_opened_();
      // Without a length and not chunked: the stream ends when the connection closes, and each
      // event goes to the socket as it is, with no copy into a chunk.
      response.set_content_provider(
          "text/event-stream",
          [this, stream = std::make_shared<Stream>()](std::size_t, httplib::DataSink& sink) {
            return SendNext(*stream, sink);
          },
          [this](bool) {
            const std::scoped_lock lock(mutex_);
            --streams_;
          });
      return;
    case web::Reply::EventsHead:
      response.set_header("Content-Type", "text/event-stream");
      return;
    case web::Reply::Forbidden:
      SetBody(response, web::kForbiddenPage, "text/html; charset=utf-8");
      return;
    case web::Reply::MethodNotAllowed:
      response.set_header("Allow", "GET, HEAD");
      break;
    case web::Reply::ForeignHost:
    case web::Reply::NotFound:
    case web::Reply::Busy:
      break;
  }
  SetBody(response, RefusalText(reply), "text/plain; charset=utf-8");
}

// Called over and over while the stream is open: sends the whole state first, then what changed
// since the last event, or that the program is still there. It waits out the pace first, woken
// by nothing but Stop(), so that the states published meanwhile do not wake it for nothing; then
// for a new state unless one is there already. At Stop() it says goodbye and ends.
bool SecondScreenServer::Impl::SendNext(Stream& stream, httplib::DataSink& sink) {
  std::unique_lock lock(mutex_);
  if (!stream.started) {
    stream.started = true;
    stream.sent = latest_;
    stream.version = version_;
    lock.unlock();
    // Reconnect a second after a lost connection rather than the browser's default three.
    return Send(stream, "retry: 1000\n" + Event("state", StateJson(*stream.sent)), sink);
  }
  // Checked first: a wait for a time already past still costs a system call.
  if (const auto paced = stream.sent_at + kPace; Clock::now() < paced) {
    stopped_.wait_until(lock, paced, [this] { return stopping_; });
  }
  published_.wait_until(lock, stream.sent_at + kAliveEvery,
                        [&] { return stopping_ || version_ != stream.version; });
  if (stopping_) {
    lock.unlock();
    // The page tells at once that the program has gone, rather than when events stop coming.
    Send(stream, Event("goodbye", "{}"), sink);
    return false;
  }
  if (version_ == stream.version) {
    lock.unlock();
    return Send(stream, Event("alive", "{}"), sink);
  }
  Snapshot latest = latest_;
  stream.version = version_;
  lock.unlock();
  const std::string change = ChangeJson(*stream.sent, *latest);
  if (change.empty()) return true;  // back to what this stream has already
  stream.sent = std::move(latest);
  return Send(stream, Event("change", change), sink);
}

bool SecondScreenServer::Impl::Send(Stream& stream, const std::string& event,
                                    httplib::DataSink& sink) {
  std::size_t most = most_buffered_;
  while (event.size() > most && !most_buffered_.compare_exchange_weak(most, event.size())) {
  }
  stream.sent_at = Clock::now();
  return sink.write(event.data(), event.size());
}

SecondScreenServer::SecondScreenServer() : impl_(std::make_unique<Impl>()) {}
SecondScreenServer::~SecondScreenServer() { impl_->Stop(); }
Status SecondScreenServer::Start(const SecondScreenAddress& where) { return impl_->Start(where); }
void SecondScreenServer::Stop() { impl_->Stop(); }
bool SecondScreenServer::Running() const { return impl_->Running(); }
std::uint16_t SecondScreenServer::Port() const { return impl_->Port(); }
void SecondScreenServer::Publish(const StripState& state) { impl_->Publish(state); }
void SecondScreenServer::OnStreamOpened(std::function<void()> opened) {
  impl_->OnStreamOpened(std::move(opened));
}
int SecondScreenServer::OpenStreams() const { return impl_->OpenStreams(); }
std::size_t SecondScreenServer::MostBufferedBytes() const { return impl_->MostBufferedBytes(); }

}  // namespace tachlyn
