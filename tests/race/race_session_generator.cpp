// Writes the recorded race session for tachlyn-headless: a script of `udp HEX` lines built with
// the packet encoders, with a comment before each step. Six named drivers with colour codes race
// two laps with splits and node positions, the view moves to the last car, drivers leave, the
// session restarts and a qualifying session fills the results.
//
// usage: race_session_generator > race_session.script
#include <cstdio>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

#include "link/insim_packets.h"

namespace tachlyn {
namespace {

// The casts keep the low eight bits of each part and the last byte is zero, so T(0, 30, 50) is
// 0:30.50, stored as {0, 30, 50, 0}.
constexpr PackedTime T(int minutes, int seconds, int hundredths) {
  return {static_cast<std::uint8_t>(minutes), static_cast<std::uint8_t>(seconds),
          static_cast<std::uint8_t>(hundredths), 0};
}

// The views refer to string literals, so a Driver can be copied freely. The id stays with the
// driver, while the index used by Join, Split and Lap is a position in the player table: when
// Dieter leaves, Joerg keeps id 15 but his index drops from 4 to 3.
struct Driver {
  std::string_view user;
  std::string_view name;  // Windows-1252, with colour codes
  std::uint8_t id;
};

// The track: 400 nodes, the finish line at node 300.
constexpr std::uint16_t kNodeCount = 400;
// Nodes below this one come late in a lap, and timing_test expects the node count to be added to
// them. Node 80 thus ranks as 480, ahead of node 360 on the grid, so positions keep rising through
// a lap.
constexpr std::uint16_t kFinishNode = 300;

class Session {
 public:
  explicit Session(std::ostream& out) : out_(out) {}

  void Line(std::string_view text) { out_ << text << '\n'; }
  void Comment(std::string_view text) { out_ << "# " << text << '\n'; }

  template <typename Packet>
  void Send(const Packet& packet) {
    const auto bytes = packet.Encode();
    out_ << "udp ";
    for (const std::uint8_t b : bytes) {
      // Two digits and the terminating zero. The leading zero matters because nothing separates
      // the bytes on the line: 5 must be written as 05.
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", b);
      out_ << hex;
    }
    out_ << '\n';
  }

  // The last six arguments share one type, so a swapped pair still compiles. Check the order at
  // each call.
  void State(std::string_view track, std::uint8_t viewed, std::uint8_t players,
             std::uint8_t results, std::uint8_t race_mode, std::uint8_t weather,
             std::uint8_t wind) {
    StaPacket p;
    p.StateFlags = StaPacket::kInSession;
    p.ViewedPlayer = viewed;
    p.PlayerTotal = players;
    p.ResultTotal = results;
    p.RaceMode = race_mode;
    p.Track = TextField<6>::From(track);
    p.Weather = weather;
    p.Wind = wind;
    Send(p);
  }

  void Join(const Driver& d, std::uint8_t index) {
    Send(NplPacket{NameOf(d.user), NameOf(d.name), d.id, index, 0});
  }

  // Node positions of the drivers (player id, lap, node on the track).
  struct Place {
    std::uint8_t id;
    std::uint16_t lap;
    std::uint16_t node;
  };
  void Positions(std::initializer_list<Place> places) {
    NlpPacket p;
    p.NodeCount = kNodeCount;
    p.FinishNode = kFinishNode;
    for (const Place& place : places) {
      // Packs the 13-bit node with lap bits 8 to 10 above it; the low byte of the lap has its own
      // field. Lap 1794 at node 5 gives 5 + 7 * 8192 = 57349 and a lap byte of 2. A list must fit
      // in Entries; the longest here has six places.
      p.Entries[p.EntryCount++] = {
          static_cast<std::uint16_t>((place.node & 0x1FFF) | ((place.lap >> 8) << 13)),
          static_cast<std::uint8_t>(place.lap & 0xFF), place.id};
    }
    Send(p);
  }

  void Split(std::uint8_t split, std::uint8_t index, PackedTime time) {
    Send(SplitPacket{split, time, index, 0});
  }
  void Lap(std::uint8_t index, PackedTime time) { Send(LapPacket{time, index, 0}); }
  // One split (1..3) or the line (0) passed by players 0, 1, ... with these times.
  void Round(std::uint8_t split, std::initializer_list<PackedTime> times) {
    // The times belong to table positions counted from 0, so a player in the middle can't be
    // skipped, but the last ones can be left out, as Fritz is on lap 2.
    std::uint8_t index = 0;
    for (const PackedTime time : times) {
      if (split == 0) {
        Lap(index++, time);
      } else {
        Split(split, index++, time);
      }
    }
  }
  // The place counts from 0: Bert's 0 below is place 1.
  void Result(const Driver& d, std::uint8_t place, std::uint16_t laps, PackedTime time) {
    Send(ResPacket{NameOf(d.user), NameOf(d.name), laps, d.id, time, place, 0});
  }

 private:
  std::ostream& out_;
};

void Race(Session& s) {
  const Driver anna{"anna", "^1Anna ^7Berg", 11};
  const Driver bert{"bert", "^4Bert^7o", 12};
  const Driver carla{"carla", "Carla ^3Cruz", 13};
  const Driver dieter{"dieter", "^2Dieter", 14};
  // The escape is one byte, ö in Windows-1252, and ends before the r because r is no hex digit. A
  // letter from a to f in that position would be read as part of the escape.
  const Driver joerg{"joerg", "^7J\xF6rg", 15};
  const Driver fritz{"fritz", "Fritz ^8F.", 16};

  s.Comment("Recorded race session for tachlyn-headless, written by race_session_generator.");
  s.Comment("Each `dump` is compared with race_session.expected (grid, weather, version, sent).");
  s.Line("start");
  s.Line("click StartconnectiontoLFS1");
  s.Line("dump");

  s.Comment(
      "Version, then the state of a race on Blackwood: six players, Carla (player 2) viewed.");
  s.Send(VerPacket{TextField<8>::From("0.7F"), TextField<6>::From("S3")});
  s.State("BL1", 2, 6, 0, 0, 1, 1);
  s.Line("dump");

  s.Comment("The six players answer the requests.");
  const Driver* field[] = {&anna, &bert, &carla, &dieter, &joerg, &fritz};
  for (std::uint8_t i = 0; i < 6; ++i)
    s.Join(*field[i], i);
  s.Comment("On the grid, nobody has passed a timing point: order by node.");
  s.Positions({{11, 1, 360}, {12, 1, 355}, {13, 1, 350}, {14, 1, 345}, {15, 1, 340}, {16, 1, 335}});
  s.Line("dump");

  s.Comment("Lap 1, split 1: Anna 0:30.00, Bert 0:30.50, Carla 0:31.00, Dieter 0:33.00,");
  s.Comment("Joerg 0:34.00, Fritz 0:35.00.");
  s.Round(1, {T(0, 30, 0), T(0, 30, 50), T(0, 31, 0), T(0, 33, 0), T(0, 34, 0), T(0, 35, 0)});
  s.Positions({{11, 1, 80}, {12, 1, 78}, {13, 1, 76}, {14, 1, 70}, {15, 1, 66}, {16, 1, 62}});
  s.Line("dump");

  s.Comment("Splits 2 and 3 of lap 1; Joerg overtakes Dieter between them.");
  s.Round(2, {T(1, 0, 0), T(1, 1, 0), T(1, 1, 20), T(1, 6, 0), T(1, 5, 50), T(1, 8, 0)});
  s.Round(3, {T(1, 15, 0), T(1, 16, 0), T(1, 16, 50), T(1, 22, 0), T(1, 21, 0), T(1, 25, 0)});
  s.Positions({{11, 1, 250}, {12, 1, 246}, {13, 1, 244}, {14, 1, 226}, {15, 1, 230}, {16, 1, 220}});
  s.Line("dump");

  s.Comment("Everybody completes lap 1: 1:30.00, 1:31.50, 1:32.20, 1:40.00, 1:38.00, 1:42.00.");
  // The line must be passed before the positions with lap 2 are sent. The stage code is built from
  // the lap in the record: timing_test gets 7 for the line on lap 1 but 11 on lap 2.
  s.Round(0, {T(1, 30, 0), T(1, 31, 50), T(1, 32, 20), T(1, 40, 0), T(1, 38, 0), T(1, 42, 0)});
  s.Positions({{11, 2, 330}, {12, 2, 326}, {13, 2, 324}, {14, 2, 305}, {15, 2, 310}, {16, 2, 301}});
  s.Line("dump");

  s.Comment("Lap 2, split 1 for the first five; Fritz is reset to the pits and starts again.");
  s.Round(1, {T(0, 29, 0), T(0, 30, 0), T(0, 29, 80), T(0, 33, 0), T(0, 32, 0)});
  s.Send(PlpPacket{5, 0});
  s.Comment("The view moves to Fritz, now last: leader, gap row, places 5 and 6.");
  s.State("BL1", 5, 6, 0, 0, 1, 1);
  // Carla and Bert have passed the same split, so nodes 73 and 72 put her second, although her
  // total of 2:02.00 is behind his 2:01.50.
  s.Positions({{11, 2, 75}, {12, 2, 72}, {13, 2, 73}, {14, 2, 60}, {15, 2, 64}, {16, 1, 340}});
  s.Line("dump");

  s.Comment("Dieter (player 3) leaves: Joerg and Fritz move down to players 3 and 4. Until the");
  s.Comment("next state packet the viewed player 5 is nobody: no row selected, no differences.");
  s.Send(PllPacket{3, 0});
  s.Positions({{11, 2, 120}, {12, 2, 118}, {13, 2, 119}, {15, 2, 110}, {16, 1, 345}});
  s.Line("dump");
  s.Comment("Joerg's connection closes; Fritz is player 3 now and viewed again.");
  s.Send(CnlPacket{NameOf("joerg"), 0});
  s.State("BL1", 3, 4, 0, 0, 1, 1);
  s.Positions({{11, 2, 130}, {12, 2, 128}, {13, 2, 129}, {16, 1, 350}});
  s.Line("dump");

  s.Comment("Restart: the tables are cleared and the state is requested (Ack 1 answered).");
  s.Send(RstPacket{1});
  // An empty list still sends a packet, with EntryCount 0, which changes no driver.
  s.Positions({});
  s.Line("dump");

  s.Comment("Qualifying on Fern Bay Green, evening, strong wind; Bert (player 1) viewed.");
  s.State("FE2", 1, 3, 0, 2, 1, 2);
  const Driver* quali[] = {&anna, &bert, &carla};
  for (std::uint8_t i = 0; i < 3; ++i)
    s.Join(*quali[i], i);
  s.Comment("Bert sets 1:29.50 and takes place 1.");
  s.Split(1, 1, T(0, 29, 80));
  s.Lap(1, T(1, 29, 50));
  s.Result(bert, 0, 1, T(1, 29, 50));
  // A result packet leaves ResultCount alone, so a state packet with the new count has to follow
  // it.
  s.State("FE2", 1, 3, 1, 2, 1, 2);
  s.Comment("Anna sets 1:29.00 and pushes Bert to place 2.");
  s.Split(1, 0, T(0, 29, 60));
  s.Lap(0, T(1, 29, 0));
  s.Result(anna, 0, 1, T(1, 29, 0));
  s.State("FE2", 1, 3, 2, 2, 1, 2);
  s.Comment("Carla sets 1:31.00, place 3.");
  s.Split(1, 2, T(0, 30, 40));
  s.Lap(2, T(1, 31, 0));
  s.Result(carla, 2, 1, T(1, 31, 0));
  s.State("FE2", 1, 3, 3, 2, 1, 2);
  s.Positions({{11, 2, 310}, {12, 2, 305}, {13, 2, 320}});
  s.Line("dump");

  s.Comment("Bert passes split 1 of his next lap in 0:29.40: split times are shown.");
  // Bert is the viewed player, so his split sets the split stage to 1. The packets of Anna and
  // Carla left it at 0, where his last lap had put it.
  s.Split(1, 1, T(0, 29, 40));
  s.Positions({{11, 2, 320}, {12, 3, 60}, {13, 2, 330}});
  s.Line("dump");

  s.Comment("Bert's lap of 1:28.80 takes place 1 back; his old row 2 disappears.");
  s.Lap(1, T(1, 28, 80));
  // No state packet follows because the count stays at 3: Bert's row moves from index 1 to 0 and
  // Anna's goes down to 1.
  s.Result(bert, 0, 2, T(1, 28, 80));
  s.Positions({{11, 2, 330}, {12, 3, 310}, {13, 2, 340}});
  s.Line("dump");
}

}  // namespace
}  // namespace tachlyn

int main() {
  tachlyn::Session session(std::cout);
  tachlyn::Race(session);
  return 0;
}
