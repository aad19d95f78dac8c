// Names as the simulator shows them: code pages switched by escapes, special characters escaped,
// colour codes left out; in the standings of both protocols.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "core/simulator_text.h"
#include "headless/headless_core.h"
#include "link/insim_packets.h"
#include "support/datagrams.h"
#include "support/today_datagrams.h"

namespace tachlyn {
namespace {

namespace t9 = testing::today9;

std::string Shown(std::string_view text) {
  FixedText<96> out;
  AppendShownText(out, text);
  return std::string(out.view());
}

std::string Kept(std::string_view text) {
  std::array<char, 24> out{};
  return {out.data(), WithoutColourCodes(text, out)};
}

TEST(ShownText, EachCodePageAndEscape) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"J\xF6rg", "Jörg"},  // Latin-1 before any escape
      {"^LJ\xF6rg", "Jörg"},
      {"^G\xCD\xDF\xEA\xEF\xF2", "Νίκος"},
      {"^C\xC0\xEB\xE5\xEA\xF1\xE5\xE9", "Алексей"},
      {"^E\xA3ukasz \xAF\xF3\xB3\xE6", "Łukasz Żółć"},
      {"^T\xDE"
       "ahin \xD6zt\xFCrk",
       "Şahin Öztürk"},
      {"^BJ\xE2nis B\xE7rzi\xF2\xF0", "Jānis Bērziņš"},
      // Shift-JIS: the trail byte of タ is "^", and a digit after it is no colour code.
      {"^J\x83^\x83\x8D\x83\x45", "タロウ"},
      {"^J\x83^1", "タ1"},
      {"^J\x8D\xB2\x93\xA1", "佐藤"},
      {"^H\xB3\xAF\xA4j\xA4\xE5", "陳大文"},
      {"^S\xCD\xF5\xCE\xB0", "王伟"},
      {"^K\xB1\xE8\xB9\xCE\xBC\xF6", "김민수"},
      {"^C\xC0^8\xC0", "АÀ"},  // ^8 is back to Latin-1
      {"^C\xC0^L\xC0^J\xC0", "АÀﾀ"},
      {"Max^vPower", "Max|Power"},
      {"^v^a^c^d^s^q^t^l^r^h^^", "|*:\\/?\"<>#^"},
      {"^1Anna^7Berta^9", "AnnaBerta"},
      {"a^xb^", "a^xb^"},    // a caret before nothing it escapes is shown
      {"^J\x88", "\uFFFD"},  // a lead byte without its trail
      {"^S\x81"
       "1",
       "\uFFFD"
       "1"},  // a byte below the trails is not one
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(Shown(text), shown) << shown;
  }
}

TEST(ShownText, WithoutColourCodesKeepsWhatTheDisplayReads) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"^1A", "A"},
      {"^C^1\xC0^8x", "^C\xC0^8x"},
      {"^J\x83^1", "^J\x83^1"},
      {"^^1", "^^1"},
      {"abcdefghijklmnopqrstuvw^^", "abcdefghijklmnopqrstuvw"},  // whole pieces only
  };
  for (const auto& [text, kept] : cases) {
    EXPECT_EQ(Kept(text), kept) << kept;
  }
}

// The standings show a joined driver's name as the simulator does, in either protocol.
TEST(ShownNames, TheStandingsShowNamesInEachProtocol) {
  constexpr std::uint16_t kInsimPort = 61000;
  constexpr std::string_view kName = "^C\xC0\xEB\xE5\xEA\xF1\xE5\xE9 ^1^vX^v";
  HeadlessCore old_core;
  old_core.app.FormCreate();
  StaPacket sta;
  sta.StateFlags = StaPacket::kInSession;
  sta.PlayerTotal = 1;
  old_core.Datagram(sta.Encode());
  old_core.Datagram(NplPacket{NameOf("alex"), NameOf(kName), 5, 0, 0}.Encode());
  old_core.Datagram(NlpPacket{600, 20, 1, {{{10, 1, 5}}}}.Encode());

  HeadlessCore today_core;
  today_core.app.FormCreate();
  today_core.app.context().state.settings.Protocol = InsimProtocol::Today;
  today_core.Click(MenuItem::StartconnectiontoLFS1);
  today_core.Datagram(t9::Sta({.view_plid = 5, .players = 1}), kInsimPort);
  today_core.Datagram(t9::Npl(5, 1, kName), kInsimPort);
  today_core.Datagram(t9::Nlp({{10, 1, 5, 1}}), kInsimPort);

  EXPECT_EQ(old_core.view.Cell(1, 1), "Алексей |X|");
  EXPECT_EQ(today_core.view.Cell(1, 1), "Алексей |X|");
}

}  // namespace
}  // namespace tachlyn
