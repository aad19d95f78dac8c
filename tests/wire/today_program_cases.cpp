// Prints the case file of check_wire.js for every packet the program sends in today's protocol:
// the datagrams the connection's packet set hands to the link for each thing it asks of the
// simulator, with the fields the program means them to carry.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "headless/scripted_ports.h"
#include "link/today/today_packets.h"
#include "wire/case_file.h"

namespace {

using namespace tachlyn;
using namespace tachlyn::wire_cases;

constexpr std::uint16_t kInsimPort = 61000;
// node-insim reads the Prefix byte as a one-character text, so the program's "no prefix" (byte 0)
// is the character 0 there, in JSON "\u0000".
const std::string kNoPrefix = R"("\u0000")";

struct Sent {
  const char* name;
  std::vector<std::string> expect;
};

struct Step {
  const char* name;
  std::function<void(const Outbox&)> ask;
  std::vector<Sent> sent;
};

std::vector<std::string> Tiny(int request_id, int subtype) {
  return {Field("Size", 4), Field("Type", 3), Field("ReqI", request_id), Field("SubT", subtype)};
}
std::vector<std::string> Small(int subtype, double value) {
  return {Field("Size", 8), Field("Type", 4), Field("ReqI", 0), Field("SubT", subtype),
          Field("UVal", value)};
}

std::vector<Step> Steps() {
  const today::TodayPackets packets;
  // Requests carry ReqI 1 so that their answers can be told from unasked packets; the keep-alive
  // answer, the instructions and the SMALL switches carry 0.
  return {
      {"opening",
       [packets](const Outbox& out) { packets.Open(out); },
       {{"IS_ISI",
         {Field("Size", 44), Field("Type", 1), Field("ReqI", 1), Field("Zero", 0),
          Field("UDPPort", kInsimPort + 1), Field("Flags", 0x0034), Field("InSimVer", 9),
          Field("Prefix", kNoPrefix), Field("Interval", 100), Field("Admin", Text("")),
          Field("IName", Text("Tachlyn"))}},
        {"SMALL_SSG 10 ms", Small(2, 10)},
        {"TINY_NCN", Tiny(1, 13)},
        {"TINY_RST", Tiny(1, 19)},
        {"TINY_SST", Tiny(1, 7)}}},
      {"keep-alive",
       [packets](const Outbox& out) { packets.KeepAlive(out); },
       {{"TINY_PING", Tiny(1, 3)}}},
      {"state after a restart",
       [packets](const Outbox& out) { packets.RequestState(out); },
       {{"TINY_SST", Tiny(1, 7)}}},
      {"players and results",
       [packets](const Outbox& out) { packets.RequestPlayersAndResults(out, 5, 5); },
       {{"TINY_NPL", Tiny(1, 14)}, {"TINY_RES", Tiny(1, 15)}}},
      {"results without players",
       [packets](const Outbox& out) { packets.RequestPlayersAndResults(out, 0, 3); },
       {{"TINY_RES", Tiny(1, 15)}}},
      {"quitting: gauges",
       [packets](const Outbox& out) { packets.StopGauges(out); },
       {{"SMALL_SSG 0", Small(2, 0)}}},
      {"quitting: close",
       [packets](const Outbox& out) { packets.Close(out); },
       {{"TINY_CLOSE", Tiny(0, 2)}}},
      {"answer to the simulator's keep-alive",
       [](const Outbox& out) { today::TodayPackets::AnswerKeepAlive(out); },
       {{"TINY_NONE", Tiny(0, 0)}}},
  };
}

}  // namespace

int main() {
  Cases cases;
  RecordingLink link;
  const Outbox out{link, kInsimPort};
  for (const Step& step : Steps()) {
    step.ask(out);
    const std::vector<SentDatagram> sent = link.TakeSent();
    if (sent.size() != step.sent.size()) {
      std::fprintf(stderr, "%s: %zu datagrams sent, %zu expected\n", step.name, sent.size(),
                   step.sent.size());
      return 1;
    }
    for (std::size_t i = 0; i < sent.size(); ++i) {
      if (sent[i].port != kInsimPort) {
        std::fprintf(stderr, "%s: sent to port %u, not %u\n", step.name, sent[i].port, kInsimPort);
        return 1;
      }
      cases.Add(std::string(step.name) + ": " + step.sent[i].name, "insim", sent[i].bytes,
                step.sent[i].expect);
    }
  }
  cases.Print();
  return 0;
}
