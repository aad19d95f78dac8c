/*
 * Gives packet types and subtypes their protocol names for display. Each NameOf overload searches
 * the table of its own enum, so equal numbers in different enums do not get mixed up. The names
 * are views of string literals and stay valid for the whole run.
 */
#include "sim/today_wire.h"

#include <array>
#include <utility>

namespace tachlyn::standin::today {
namespace {

// Searches from the front and answers "?" for a code without an entry, so a byte cast straight
// from a received packet can be passed in.
template <typename Code, std::size_t N>
constexpr std::string_view Find(const std::array<std::pair<Code, std::string_view>, N>& names,
                                Code code) {
  for (const auto& [value, name] : names) {
    if (value == code) return name;
  }
  return "?";
}

// The array size is written out and has to grow with the list, as a further row would not compile.
constexpr std::array<std::pair<Type, std::string_view>, 19> kTypes = {{
    {Type::ISI, "IS_ISI"},     {Type::VER, "IS_VER"}, {Type::TINY, "IS_TINY"},
    {Type::SMALL, "IS_SMALL"}, {Type::STA, "IS_STA"}, {Type::MSO, "IS_MSO"},
    {Type::RST, "IS_RST"},     {Type::NCN, "IS_NCN"}, {Type::CNL, "IS_CNL"},
    {Type::CPR, "IS_CPR"},     {Type::NPL, "IS_NPL"}, {Type::PLP, "IS_PLP"},
    {Type::PLL, "IS_PLL"},     {Type::LAP, "IS_LAP"}, {Type::SPX, "IS_SPX"},
    {Type::TOC, "IS_TOC"},     {Type::RES, "IS_RES"}, {Type::REO, "IS_REO"},
    {Type::NLP, "IS_NLP"},
}};

constexpr std::array<std::pair<Tiny, std::string_view>, 14> kTinies = {{
    {Tiny::NONE, "TINY_NONE"},
    {Tiny::VER, "TINY_VER"},
    {Tiny::CLOSE, "TINY_CLOSE"},
    {Tiny::PING, "TINY_PING"},
    {Tiny::REPLY, "TINY_REPLY"},
    {Tiny::SST, "TINY_SST"},
    {Tiny::GTH, "TINY_GTH"},
    {Tiny::CLR, "TINY_CLR"},
    {Tiny::NCN, "TINY_NCN"},
    {Tiny::NPL, "TINY_NPL"},
    {Tiny::RES, "TINY_RES"},
    {Tiny::NLP, "TINY_NLP"},
    {Tiny::REO, "TINY_REO"},
    {Tiny::RST, "TINY_RST"},
}};

// Having a name here does not mean that the responder acts on the subtype: SMALL_SSP is only
// named.
constexpr std::array<std::pair<Small, std::string_view>, 4> kSmalls = {{
    {Small::SSP, "SMALL_SSP"},
    {Small::SSG, "SMALL_SSG"},
    {Small::RTP, "SMALL_RTP"},
    {Small::NLI, "SMALL_NLI"},
}};

}  // namespace

std::string_view NameOf(Type type) { return Find(kTypes, type); }
std::string_view NameOf(Tiny tiny) { return Find(kTinies, tiny); }
std::string_view NameOf(Small small) { return Find(kSmalls, small); }

}  // namespace tachlyn::standin::today
