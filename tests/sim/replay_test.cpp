// The stand-in's replay of a recording: received datagrams at their recorded pace, in step with
// the datagrams the program sends.
#include "sim/replay.h"

#include <gtest/gtest.h>

namespace tachlyn::standin {
namespace {

using recording::Direction;
using recording::Entry;

constexpr std::uint16_t kInsimPort = 61000;
constexpr std::uint16_t kGaugePort = 40000;  // where the simulator's gauge records came from

const std::vector<Entry> kRecording = {
    {0, Direction::Received, 61001, kGaugePort, {1}},  // before the connection
    {100, Direction::Sent, 49152, kInsimPort, {0xA}},  // the opening
    {150, Direction::Received, 61001, kInsimPort, {2}},
    {1000, Direction::Sent, 49152, kInsimPort, {0xB}},
    {1000, Direction::Sent, 49152, 29999, {0xC}},  // elsewhere: not waited for
    {1020, Direction::Received, 61001, kInsimPort, {3}},
    {5000, Direction::Received, 61001, kGaugePort, {4}},
};

// The first byte of each datagram due up to `ms`, with its source: 'i' InSim port, 'g' gauge.
std::string Played(Replay& replay, std::uint32_t ms) {
  std::string played;
  for (const Replay::Datagram& d : replay.Due(ms)) {
    EXPECT_EQ(d.port, 61001);
    played += std::to_string(d.bytes.at(0)) + (d.from_insim_port ? "i" : "g");
  }
  return played;
}

TEST(Replay, AnswersComeAfterTheProgramsQuestionsAtTheRecordedPace) {
  Replay replay(kRecording, kInsimPort);
  EXPECT_EQ(Played(replay, 0), "1g");    // before the first question: from the start
  EXPECT_EQ(Played(replay, 60000), "");  // the user has not connected yet
  replay.ProgramSent(60000);
  EXPECT_EQ(Played(replay, 60049), "");
  EXPECT_EQ(Played(replay, 60050), "2i");
  // The second question comes late: the answer follows it.
  EXPECT_EQ(Played(replay, 60950), "");
  replay.ProgramSent(61500);
  EXPECT_EQ(Played(replay, 61519), "");
  EXPECT_EQ(Played(replay, 61520), "3i");
  EXPECT_FALSE(replay.Done());
  EXPECT_EQ(Played(replay, 65500), "4g");
  EXPECT_TRUE(replay.Done());
  EXPECT_EQ(replay.Played(), replay.Total());
}

TEST(Replay, AQuestionNeverAskedIsWaitedForALimitedTime) {
  Replay replay(kRecording, kInsimPort);
  replay.ProgramSent(1000);
  EXPECT_EQ(Played(replay, 1050), "1g2i");
  // The second question was due at 1900: the replay goes on 2 s later without it.
  EXPECT_EQ(Played(replay, 1900 + Replay::kMostWaitMs - 1), "");
  EXPECT_EQ(Played(replay, 1900 + Replay::kMostWaitMs + 20), "3i");
}

TEST(Replay, WithoutAnInsimPortEverythingPlaysFromTheStart) {
  Replay replay(kRecording, std::nullopt);
  EXPECT_EQ(Played(replay, 1020), "1g2g3g");
  EXPECT_EQ(Played(replay, 5000), "4g");
  EXPECT_TRUE(replay.Done());
}

}  // namespace
}  // namespace tachlyn::standin
