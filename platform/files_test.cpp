// File services: text-mode lines and exclusive creation.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/support.h"

namespace vsr {
namespace {

// Writes `bytes` to a fresh file, reads it through a LineReader, and checks that reading ended
// without an error.
std::vector<std::string> lines_of(const std::string& bytes) {
  test::TempDir dir;
  test::write_file(dir / "f", bytes);
  LineReader reader(File::open_read((dir / "f").string()));
  std::vector<std::string> lines;
  std::string line;
  while (reader.read_line(line)) lines.push_back(line);
  EXPECT_FALSE(reader.failed());
  return lines;
}

TEST(LineReader, LfAndCrLfEndLinesAlike) {
  using L = std::vector<std::string>;
  EXPECT_EQ(lines_of("a\nb\n"), (L{"a", "b"}));
  EXPECT_EQ(lines_of("a\r\nb\r\n"), (L{"a", "b"}));
  // The empty line between two CRLFs is kept, and a last line without an LF still comes back.
  EXPECT_EQ(lines_of("a\r\n\r\nlast"), (L{"a", "", "last"}));
  EXPECT_EQ(lines_of(""), L{});
  // A lone LF is one empty line, while an empty file has none.
  EXPECT_EQ(lines_of("\n"), L{""});
  // A CR that does not end a line belongs to the line.
  EXPECT_EQ(lines_of("a\rb\n"), L{"a\rb"});
}

TEST(LineReader, LongLinesComeWhole) {
  const std::string big(200000, 'x');
  // Each line is longer than the 64 KiB chunk, so it has to be joined across several fills.
  EXPECT_EQ(lines_of(big + "\r\n" + big + "y\n"), (std::vector<std::string>{big, big + "y"}));
}

TEST(Files, ExclusiveCreationRefusesAnythingInTheWay) {
  test::TempDir dir;
  const std::string path = (dir / "f").string();
  EXPECT_TRUE(File::create_exclusive(path).is_open());
  EXPECT_FALSE(File::create_exclusive(path).is_open());
  // The refusal leaves errno as EEXIST, which create_temporary_beside relies on to try the next
  // name.
  EXPECT_EQ(errno, EEXIST);
  // A link planted under the name is not followed, even a dangling one.
  const std::string link = (dir / "link").string();
  // The link points at a target that does not exist, so following it would create the file.
  ASSERT_EQ(::symlink((dir / "target").c_str(), link.c_str()), 0);
  EXPECT_FALSE(File::create_exclusive(link).is_open());
  EXPECT_FALSE(std::filesystem::exists(dir / "target"));
}

TEST(Files, TemporaryBesideGetsAFreshNameInTheSameDirectory) {
  test::TempDir dir;
  std::string first, second;
  File a = create_temporary_beside((dir / "out.vsr").string(), first);
  // Both calls run in the same process, so the second finds the name ending in 0 taken and moves
  // on to the one ending in 1.
  File b = create_temporary_beside((dir / "out.vsr").string(), second);
  ASSERT_TRUE(a.is_open());
  ASSERT_TRUE(b.is_open());
  EXPECT_NE(first, second);
  EXPECT_EQ(std::filesystem::path(first).parent_path(), dir.path());
}

TEST(Files, RemovingAMissingFileIsNoError) {
  test::TempDir dir;
  // A missing file counts as removed, so the call reports success.
  EXPECT_TRUE(remove_file((dir / "none").string()));
}

}  // namespace
}  // namespace vsr
