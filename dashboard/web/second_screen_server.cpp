#include "dashboard/web/second_screen_server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include "dashboard/web/listen_socket.h"
#include "dashboard/web/request_decision.h"
#include "dashboard/web/strip_page.h"
#include "link/listener_ports.h"

namespace tachlyn {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kPace = 16ms;        // at most one change per stream in this time
constexpr auto kAliveEvery = 2s;    // an event at least this often
constexpr auto kReadTimeout = 2s;   // for a request to arrive, byte by byte
constexpr auto kWriteTimeout = 2s;  // for a stream that takes nothing to be dropped
constexpr time_t kIdleSeconds = 2;  // for a connection to send its request
constexpr std::size_t kMaxPayload = 1024;
// Every stream has a thread of its own while it is open; two more serve the page and refusals.
constexpr std::size_t kThreads = web::kMaxStreams + 2;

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
    case web::Reply::Forbidden:
      return "Forbidden: this address needs the token Tachlyn shows.\n";
    case web::Reply::NotFound:
      return "Not found.\n";
    case web::Reply::MethodNotAllowed:
      return "Only GET and HEAD are served.\n";
    case web::Reply::Busy:
      return "Too many screens are connected.\n";
    case web::Reply::Page:
    case web::Reply::Events:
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

}  // namespace

class SecondScreenServer::Impl {
 public:
  Status Start(const SecondScreenAddress& where);
  void Stop();
  [[nodiscard]] bool Running() const { return http_ != nullptr && http_->is_running(); }
  [[nodiscard]] std::uint16_t Port() const { return port_; }
  void Publish(const StripState& state);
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

  std::string token_;
  std::uint16_t port_ = 0;
  std::unique_ptr<httplib::Server> http_;
  std::thread listener_;
  std::atomic<bool> listening_ended_ = false;
};

Status SecondScreenServer::Impl::Start(const SecondScreenAddress& where) {
  Stop();
  const std::string host = where.address.empty() ? "0.0.0.0" : where.address;
  if (!web::IsToken(where.token)) {
    return Status::Failed(
        ListenFailure(host, where.port, "the token is not 32 lower-case hexadecimal digits"));
  }
  token_ = where.token;
  auto http = std::make_unique<httplib::Server>();
  // The library owns the queue it asks for and deletes it when it stops.
  http->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  http->set_socket_options(web::ClaimPortAlone)
      .set_tcp_nodelay(true)
      .set_default_headers(kHeaders)
      .set_keep_alive_max_count(1)
      .set_keep_alive_timeout(kIdleSeconds)
      .set_read_timeout(kReadTimeout)
      .set_write_timeout(kWriteTimeout)
      .set_payload_max_length(kMaxPayload)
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
  port_ = static_cast<std::uint16_t>(port);
  most_buffered_ = 0;
  listening_ended_ = false;
  listener_ = std::thread([this, &http = *http] {
    http.listen_after_bind();
    listening_ended_ = true;
  });
  // Stop() can only end a server that has begun to listen.
  while (!http->is_running() && !listening_ended_)
    std::this_thread::sleep_for(1ms);
  http_ = std::move(http);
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
  http_->stop();
  listener_.join();
  http_.reset();
  const std::scoped_lock lock(mutex_);
  stopping_ = false;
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
  web::RequestLine line{request.method, request.path, std::nullopt};
  if (request.has_param("token")) line.token = token;
  web::Reply reply;
  {
    const std::scoped_lock lock(mutex_);
    reply = web::Decide(line, token_, streams_);
    if (reply == web::Reply::Events) ++streams_;
  }
  response.status = web::StatusOf(reply);
  switch (reply) {
    case web::Reply::Page:
      SetBody(response, web::kStripPage, "text/html; charset=utf-8");
      return;
    case web::Reply::Events:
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
    case web::Reply::MethodNotAllowed:
      response.set_header("Allow", "GET, HEAD");
      break;
    case web::Reply::Forbidden:
    case web::Reply::NotFound:
    case web::Reply::Busy:
      break;
  }
  SetBody(response, RefusalText(reply), "text/plain; charset=utf-8");
}

// Called over and over while the stream is open: sends the whole state first, then what changed
// since the last event, or that the program is still there. It waits out the pace first, woken
// by nothing but Stop(), so that the states published meanwhile do not wake it for nothing; then
// for a new state unless one is there already.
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
  if (stopping_) return false;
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
int SecondScreenServer::OpenStreams() const { return impl_->OpenStreams(); }
std::size_t SecondScreenServer::MostBufferedBytes() const { return impl_->MostBufferedBytes(); }

}  // namespace tachlyn
