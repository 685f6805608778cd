// The whole chain played by the built-in player over broken asset packs: the
// game must reach the ending, name every bad file once, and never allocate for
// the sizes a broken header claims.
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "e2e/game_folder.h"
#include "platform/os/utf8_path.h"

namespace ostravik {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

constexpr uint16_t HugeSide = 60000;
constexpr long MemoryBoundKb = 1024 * 1024;  // far below what any claimed size would take

Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

void Put(Bytes& bytes, size_t at, uint32_t value, int size, bool big_endian) {
  for (int i = 0; i < size && at + i < bytes.size(); ++i) {
    const int shift = 8 * (big_endian ? size - 1 - i : i);
    bytes[at + i] = static_cast<char>((value >> shift) & 0xFF);
  }
}

// The picture's own header, rewritten to claim 60000 x 60000.
void ClaimHugeSize(const fs::path& path, Bytes& bytes) {
  const fs::path ext = path.extension();
  if (ext == ".png") {
    Put(bytes, 16, HugeSide, 4, true), Put(bytes, 20, HugeSide, 4, true);
  } else if (ext == ".bmp") {
    Put(bytes, 18, HugeSide, 4, false), Put(bytes, 22, HugeSide, 4, false);
  } else if (ext == ".gif") {
    Put(bytes, 6, HugeSide, 2, false), Put(bytes, 8, HugeSide, 2, false);
  } else if (ext == ".jpg") {
    for (size_t at = 2; at + 9 < bytes.size(); ++at) {
      const auto marker = static_cast<uint8_t>(bytes[at + 1]);
      if (static_cast<uint8_t>(bytes[at]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
        Put(bytes, at + 5, HugeSide, 2, true), Put(bytes, at + 7, HugeSide, 2, true);
        break;
      }
    }
  }
}

bool IsPicture(const fs::path& path) { return path.extension() != ".mp3"; }

struct BrokenPack {
  const char* name;
  bool pictures_only;
  // Spoils one file of the pack.
  std::function<void(const fs::path&, std::mt19937&)> spoil;
  // Whether the kit must refuse every spoiled file (a truncated JPEG, for
  // one, still decodes, grey below the cut).
  bool all_refused;
};

const BrokenPack Packs[] = {
    {"Truncated", false,
     [](const fs::path& file, std::mt19937&) { fs::resize_file(file, fs::file_size(file) / 2); },
     false},
    {"RandomBytes", false,
     [](const fs::path& file, std::mt19937& random) {
       Bytes bytes(fs::file_size(file));
       for (char& byte : bytes) byte = static_cast<char>(random());
       WriteAll(file, bytes);
     },
     true},
    {"HugeClaimedSize", true,
     [](const fs::path& file, std::mt19937&) {
       Bytes bytes = ReadAll(file);
       ClaimHugeSize(file, bytes);
       WriteAll(file, bytes);
     },
     true},
};

// The asset folder as the game is given it: UTF-8, with forward slashes, as
// the game joins an asset's name to it.
std::string GameName(const fs::path& path) {
  const std::u8string utf8 = path.generic_u8string();
  return std::string(utf8.begin(), utf8.end());
}

// Makes the broken copy of the pack and answers the files it spoiled, as the
// game names them (UTF-8: the pack's names are Japanese).
std::set<std::string> Spoil(const BrokenPack& pack, const fs::path& data) {
  std::set<std::string> spoiled;
  std::mt19937 random(5);
  const fs::path original = PathFromUtf8(OSTRAVIK_PACK);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(original)) {
    if (!entry.is_regular_file() || (pack.pictures_only && !IsPicture(entry.path()))) continue;
    spoiled.insert(GameName(data / fs::relative(entry.path(), original)));
  }
  fs::copy(original, data, fs::copy_options::recursive);
  for (const std::string& file : spoiled) pack.spoil(PathFromUtf8(file), random);
  return spoiled;
}

// How often each file is named by the lines "ostravik: FILE: why"; other
// lines are counted under "".
std::map<std::string, int> NamedFiles(const std::string& err) {
  std::map<std::string, int> named;
  std::istringstream lines(err);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t colon = line.find(": ", 10);
    const bool about_a_file = line.rfind("ostravik: ", 0) == 0 && colon != std::string::npos;
    ++named[about_a_file ? line.substr(10, colon - 10) : ""];
  }
  return named;
}

void PrintTo(const BrokenPack& pack, std::ostream* out) { *out << pack.name; }

class BadAssetsTest : public e2e::GameFolderTest,
                      public ::testing::WithParamInterface<BrokenPack> {};

TEST_P(BadAssetsTest, ChainReachesTheEndingAndEachBadFileIsNamedOnce) {
  const BrokenPack& pack = GetParam();
  const fs::path data = Path("data");
  fs::remove_all(data);
  fs::create_directories(data);
  const std::set<std::string> spoiled = Spoil(pack, data);

  ASSERT_EQ(RunWithData(GameName(data), "--autoplay --seed 7"), 0) << Read("err");
  EXPECT_NE(Read("out").find("autoplay: reached SceneEnding"), std::string::npos) << Read("out");

  std::map<std::string, int> named = NamedFiles(Read("err"));
  // Decoding libraries may add a line of their own about a file they still
  // decode (libmpg123 on a cut MP3); at most one per file the game did not name.
  const int foreign = named[""];
  named.erase("");
  EXPECT_LE(static_cast<size_t>(foreign), spoiled.size() - named.size()) << Read("err");
  for (const auto& [file, lines] : named) {
    EXPECT_TRUE(spoiled.contains(file)) << "unexpected line about '" << file << "'";
    EXPECT_EQ(lines, 1) << file;
  }
  if (pack.all_refused) {
    EXPECT_EQ(named.size(), spoiled.size());
    EXPECT_EQ(foreign, 0) << Read("err");
  }
  EXPECT_FALSE(named.empty());

  // Windows keeps no peak memory of a finished child for its parent to read.
#ifndef _WIN32
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  EXPECT_LT(usage.ru_maxrss, MemoryBoundKb);
#endif
}

INSTANTIATE_TEST_SUITE_P(Packs, BadAssetsTest, ::testing::ValuesIn(Packs),
                         [](const auto& info) { return std::string(info.param.name); });

using EmptyAssetFolderTest = e2e::GameFolderTest;

// Without gra/ and sound/ every file is missing: one line says so for all.
TEST_F(EmptyAssetFolderTest, ChainReachesTheEndingAndTheFolderIsNamedOnce) {
  ASSERT_EQ(RunWithData("data", "--autoplay --seed 7"), 0) << Read("err");
  EXPECT_NE(Read("out").find("autoplay: reached SceneEnding"), std::string::npos) << Read("out");
  EXPECT_EQ(Read("err"),
            "ostravik: data: holds neither gra/ nor sound/; the game plays without its "
            "pictures and sounds\n");
}

}  // namespace
}  // namespace ostravik
