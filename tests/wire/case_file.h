// The case file of check_wire.js, written as JSON: datagrams with the fields an outside decoder
// should find in them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tachlyn::wire_cases {

// Builds JSON by joining strings: values become members, members become objects, and Cases keeps
// one object per datagram until Print writes them all to stdout as one array. Each helper inserts
// the JSON it is given unchanged, so raw text must be quoted exactly once on the way. Quoting
// escapes only the double quote and the backslash; other bytes are copied as they are.
inline std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// The fields of one case as JSON members: Field("PLID", 11), Field("PName", Text(...)).
inline std::string Field(std::string_view name, const std::string& json) {
  return Quoted(name) + ": " + json;
}
// Nine significant digits keep whole numbers up to 999999999 exact and without an exponent: 61001
// gives 61001.
inline std::string Field(std::string_view name, double number) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", number);
  return Field(name, std::string(text));
}
inline std::string Text(std::string_view text) { return Quoted(text); }

inline std::string Object(const std::vector<std::string>& fields) {
  std::string out = "{";
  // Once out holds more than the opening brace, a comma goes first; an empty list gives {}.
  for (const std::string& field : fields)
    out += (out.size() > 1 ? ", " : "") + field;
  return out + "}";
}
inline std::string Array(const std::vector<std::string>& items) {
  std::string out = "[";
  for (const std::string& item : items)
    out += (out.size() > 1 ? ", " : "") + item;
  return out + "]";
}

class Cases {
 public:
  void Add(std::string_view name, std::string_view kind, std::span<const std::uint8_t> bytes,
           const std::vector<std::string>& expect) {
    std::string hex;
    for (const std::uint8_t b : bytes) {
      // Two digits and the terminating null; the zero padding keeps every byte two digits wide, so
      // 4 gives 04.
      char pair[3];
      std::snprintf(pair, sizeof pair, "%02x", b);
      hex += pair;
    }
    items_.push_back(Object({Field("name", Text(name)), Field("kind", Text(kind)),
                             Field("hex", Text(hex)), Field("expect", Object(expect))}));
  }
  void Print() const { std::printf("%s\n", Array(items_).c_str()); }

 private:
  std::vector<std::string> items_;
};

}  // namespace tachlyn::wire_cases
