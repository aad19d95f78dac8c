// The Linux side of the second screen: the system's random source and the machine's addresses.
#include "app/qt/qt_second_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace tachlyn {
namespace {

// Two draws in a row never match: a source that gave zeros or a fixed sequence would.
TEST(QtSecondScreen, RandomBytesDifferEachTime) {
  EXPECT_NE(SystemRandomBytes(), SystemRandomBytes());
}

TEST(QtSecondScreen, InterfacesListDottedAddressesTheLoopbackAmongThem) {
  const std::vector<std::string> addresses = InterfaceAddresses();
  EXPECT_NE(std::ranges::find(addresses, "127.0.0.1"), addresses.end());
  const std::regex dotted(R"(\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})");
  for (const std::string& address : addresses)
    EXPECT_TRUE(std::regex_match(address, dotted)) << address;
}

}  // namespace
}  // namespace tachlyn
