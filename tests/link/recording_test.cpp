// The recording file: what the writer writes reads back, and every kind of bad file gives a
// reason, never a crash or entries it does not hold.
#include "link/recording.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tachlyn::recording {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins the header and the encoded entries with nothing between them, so a byte offset in the file
// can be worked out from the entry sizes alone.
Bytes FileOf(const std::vector<Entry>& entries) {
  const auto header = Header();
  Bytes file(header.begin(), header.end());
  for (const Entry& entry : entries) {
    const Bytes bytes = EncodeEntry(entry);
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  return file;
}

// The offsets in BadFilesGiveTheirReason rest on these sizes. After the 16-byte header, entry 1
// takes 12 + 44 = 56 bytes, so entry 2 starts at byte 72; that one takes 12 + 96 = 108, so entry 3
// starts at byte 180 and is a head alone.
const std::vector<Entry> kEntries = {
    {0, Direction::Sent, 49152, 61000, Bytes(44, 0x0B)},
    {17, Direction::Received, 61001, 40000, Bytes(96, 0xAB)},
    {1500, Direction::Received, 61001, 61000, {}},  // an empty datagram is kept too
};

TEST(Recording, EntriesReadBackAsWritten) {
  const auto read = Read(FileOf(kEntries));
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(*read, kEntries);
  // A header with no entries is a valid, empty recording, unlike the file of no bytes at all
  // below.
  EXPECT_TRUE(Read(FileOf({})).value().empty());
}

TEST(Recording, BadFilesGiveTheirReason) {
  const Bytes good = FileOf(kEntries);
  // Works on a copy of the good file, so each case built with it has one wrong byte; the offset
  // must lie inside the file.
  const auto changed = [&](std::size_t offset, std::uint8_t value) {
    Bytes bytes = good;
    bytes[offset] = value;
    return bytes;
  };
  struct Case {
    const char* name;
    Bytes file;
    // Looked for as a part of the error, which may say more.
    std::string reason;
  };
  // Cuts are written as sums of the parts kept: 16 + 56 + 12 + 95 keeps entry 2's whole head and
  // 95 of its 96 datagram bytes. Entry 3 has no datagram, so losing the file's last byte cuts its
  // head.
  const Case cases[] = {
      {"empty", {}, "not a Tachlyn recording"},
      {"wrong magic", changed(0, 'X'), "not a Tachlyn recording"},
      {"a text file's line ends", changed(6, '\n'), "not a Tachlyn recording"},
      {"cut in the header", Bytes(good.begin(), good.begin() + 12), "ends inside its header"},
      {"a later version", changed(8, 2), "format version 2; this program reads version 1"},
      {"version 0", changed(8, 0), "format version 0"},
      {"a header length past the end", changed(10, 0xFF), "header length"},
      {"cut in an entry's head", Bytes(good.begin(), good.begin() + 16 + 5),
       "ends inside entry 1 at byte 16"},
      {"the last entry cut by a byte", Bytes(good.begin(), good.end() - 1),
       "ends inside entry 3 at byte 180"},
      {"the second datagram cut", Bytes(good.begin(), good.begin() + 16 + 56 + 12 + 95),
       "ends inside the datagram of entry 2 at byte 72"},
      {"an unknown direction", changed(16 + 56 + 4, 2),
       "entry 2 at byte 72 has an unknown direction 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = Read(c.file);
    // Stops the test here if the file was read, as the next line needs an error to look at.
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
  }
}

class RecordingFile : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Named after the running test, so tests of this fixture do not share a folder.
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               (std::string("tachlyn-recording-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Must stay declared after dir_: members are initialized in that order, and this one creates the
  // folder and builds on its path.
  std::string path_ = [this] {
    std::filesystem::create_directories(dir_);
    return (dir_ / "session.tlnrec").string();
  }();
};

TEST_F(RecordingFile, TheWriterWritesEachDatagramAtOnceInOrder) {
  auto opened = Writer::Open(path_);
  ASSERT_TRUE(opened.ok()) << opened.error();
  // Refers into opened, which has to outlive it.
  Writer& writer = *opened;
  for (const Entry& entry : kEntries)
    EXPECT_TRUE(writer.Add(entry.direction, entry.socket, entry.other_port, entry.datagram).ok());
  // Read while the writer is still open: nothing waits in a buffer.
  const auto read = ReadFile(path_);
  ASSERT_TRUE(read.ok()) << read.error();
  const auto& entries = *read;
  ASSERT_EQ(entries.size(), kEntries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].direction, kEntries[i].direction);
    EXPECT_EQ(entries[i].socket, kEntries[i].socket);
    EXPECT_EQ(entries[i].other_port, kEntries[i].other_port);
    EXPECT_EQ(entries[i].datagram, kEntries[i].datagram);
    if (i > 0) {
      // Add is given no time, so the times in kEntries do not apply here; only their order can be
      // checked.
      EXPECT_GE(entries[i].at_ms, entries[i - 1].at_ms);
    }
  }
}

TEST_F(RecordingFile, AFullRecordingStopsGrowingAndSaysSo) {
  // Room for exactly two entries with 8-byte datagrams: 16 + 2 * (12 + 8) = 56 bytes.
  auto opened = Writer::Open(path_, kHeaderLength + 2 * (kEntryHeadLength + 8));
  Writer& writer = *opened;
  const Bytes datagram(8, 1);
  EXPECT_TRUE(writer.Add(Direction::Received, 61001, 61000, datagram).ok());
  // This entry ends right at the limit and must still be taken.
  EXPECT_TRUE(writer.Add(Direction::Received, 61001, 61000, datagram).ok());
  const Status full = writer.Add(Direction::Received, 61001, 61000, datagram);
  EXPECT_NE(full.error().find("full"), std::string::npos) << full.error();
  EXPECT_EQ(writer.Add(Direction::Received, 61001, 61000, Bytes(1, 1)), full);  // and stays so
  // The refused entries left no bytes behind, not even part of a head.
  EXPECT_EQ(std::filesystem::file_size(path_), kHeaderLength + 2 * (kEntryHeadLength + 8));
  EXPECT_EQ(ReadFile(path_).value().size(), 2U);
}

TEST_F(RecordingFile, AFileThatCannotBeOpenedIsNamedWithTheReason) {
  // The folder "missing" is never created, so there is nowhere to put the file.
  const auto opened = Writer::Open((dir_ / "missing" / "x.tlnrec").string());
  ASSERT_FALSE(opened.ok());
  EXPECT_NE(opened.error().find("missing"), std::string::npos);
  const auto read = ReadFile((dir_ / "absent.tlnrec").string());
  ASSERT_FALSE(read.ok());
  EXPECT_NE(read.error().find("absent.tlnrec"), std::string::npos);
}

}  // namespace
}  // namespace tachlyn::recording
