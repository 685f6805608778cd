// Files the kit cannot use: a handle of -1, one line naming the file, and no harm done.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "fixtures.h"

namespace ostravik::testing {
namespace {

// Writes (or deliberately does not write) the bad file at `path`.
struct BadFile {
  // Becomes the suffix of the GoogleTest case name, so it must be unique within its table and hold
  // only letters, digits and underscores.
  const char* name;
  const char* file;
  std::function<void(const std::string& path, const TempFolder& folder)> make;
  const char* why;  // a part of the reported reason
};

void Nothing(const std::string&, const TempFolder&) {}
void MakeFolder(const std::string& path, const TempFolder&) {
  // On POSIX systems a folder can be opened for reading like a file, so a failed open alone would
  // not catch this case.
  std::filesystem::create_directory(path);
}

std::vector<uint8_t> SmallPng(const TempFolder& folder) {
  const std::string path = folder / "source.png";
  std::vector<uint32_t> pixels(32 * 32);
  // Varied pixels keep the compressed body long enough to cut or overwrite. The largest product,
  // 1023 * 7919 = 8101137, stays below 2^24 and so never reaches the alpha byte.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = Opaque | static_cast<uint32_t>(i * 7919);
  WritePng(path, 32, 32, pixels);
  return ReadBytes(path);
}

// A PNG whose header claims `side` x `side` pixels.
void ClaimedPng(const std::string& path, const TempFolder& folder, uint32_t side) {
  auto bytes = SmallPng(folder);
  // Width and height start at bytes 16 and 20, behind the 8-byte signature and the chunk's length
  // and type, highest byte first: 20000 becomes 00 00 4E 20. The header's checksum is left stale,
  // so "too large" has to be found ahead of any checksum complaint.
  for (const size_t at : {16u, 20u}) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(side >> (24 - 8 * i));
  }
  WriteBytes(path, bytes);
}

const BadFile BadImages[] = {
    {"missing", "gone.png", Nothing, "cannot open"},
    {"empty", "empty.png", [](auto& p, auto&) { WriteBytes(p, {}); }, "empty"},
    {"folder", "folder.png", MakeFolder, "it is a folder, not a file"},
    {"truncated", "cut.png",
     [](auto& p, auto& f) {
       auto bytes = SmallPng(f);
       // Half the file keeps the signature and header whole and ends inside the compressed pixels.
       bytes.resize(bytes.size() / 2);
       WriteBytes(p, bytes);
     },
     "truncated"},
    {"corrupt", "noise.png",
     [](auto& p, auto& f) {
       auto bytes = SmallPng(f);
       // The first 60 bytes include the 33 of signature and header; the last 20 include the pixel
       // chunk's stored checksum and the 12-byte end chunk. Sparing both keeps the chunks readable
       // while the noise no longer matches its checksum. The subtraction is unsigned, so the file
       // must have at least 20 bytes.
       for (size_t i = 60; i < bytes.size() - 20; ++i) bytes[i] = static_cast<uint8_t>(i * 31);
       WriteBytes(p, bytes);
     },
     "checksum"},
    {"not_a_picture", "text.png",
     [](auto& p, auto&) {
       WriteBytes(p, {'h', 'e', 'l', 'l', 'o'});
     },
     "not a PNG"},
    {"huge_png", "huge.png", [](auto& p, auto& f) { ClaimedPng(p, f, 20000); }, "too large"},
    {"huge_bmp", "huge.bmp",
     [](auto& p, auto&) {
       // 14 bytes of file header and 40 of picture header, with no pixels behind them. Numbers are
       // little-endian: the height 0xFFFFB1E0 is -20000 when read as signed, so a size limit has
       // to consider its magnitude.
       std::vector<uint8_t> bmp(54, 0);
       bmp[0] = 'B', bmp[1] = 'M', bmp[14] = 40;
       bmp[18] = 0x10, bmp[19] = 0x27;                                  // width 10000
       bmp[22] = 0xE0, bmp[23] = 0xB1, bmp[24] = 0xFF, bmp[25] = 0xFF;  // height -20000: top-down
       WriteBytes(p, bmp);
     },
     "too large"},
    {"huge_gif_frame", "huge.gif",
     [](auto& p, auto&) {
       // The screen is a modest 2 x 1, but the frame after 0x2C claims 65535 x 65535, so the limit
       // has to look at the frame's own size.
       WriteBytes(p, {'G', 'I', 'F', '8',  '9',  'a',  2,    0, 1, 0, 0,    0,    0, 0x2C, 0,
                      0,   0,   0,   0xFF, 0xFF, 0xFF, 0xFF, 0, 2, 2, 0x44, 0x0A, 0, 0x3B});
     },
     "too large"},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

class BadImageTest : public KitTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadImageTest, GivesMinusOneAndOneLineNamingTheFile) {
  const BadFile& bad = GetParam();
  // The bad file goes into the kit's asset root before the load. The kit is given the bare name,
  // yet its message must carry the full path.
  bad.make(folder / bad.file, folder);
  ::testing::internal::CaptureStderr();
  const ImageHandle image = kit->LoadImageFile(bad.file, 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(image, -1);
  // A backward search from position 0 can only match at the very start, so this is a starts-with
  // test.
  EXPECT_EQ(said.rfind("ostravik: " + (folder / bad.file) + ": ", 0), 0u) << said;
  EXPECT_NE(said.find(bad.why), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

  // Filled with 7 so that a -1 afterwards proves the call wrote the cell itself.
  ImageHandle cells[3] = {7, 7, 7};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(kit->LoadImageCells(bad.file, 3, 3, 1, 1, 1, cells, 0), -1);
  ::testing::internal::GetCapturedStderr();
  for (const ImageHandle cell : cells) EXPECT_EQ(cell, -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadImageTest, ::testing::ValuesIn(BadImages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, CellsBeyondThePictureFailTheLoad) {
  WritePng(folder / "s.png", 4, 4, std::vector<uint32_t>(16, Opaque));
  struct Cut {
    int count, columns, rows, width, height;
  };
  // The picture itself is fine, so each refusal comes from the grid alone. The last three cases
  // hold a zero count, column count and cell width in turn.
  for (const Cut& cut : {Cut{5, 2, 2, 2, 2},  // more than columns x rows
                         Cut{3, 3, 1, 2, 2},  // three columns of two do not fit in four
                         Cut{2, 1, 2, 2, 3},  // two rows of three do not fit in four
                         Cut{0, 1, 1, 1, 1}, Cut{1, 0, 1, 1, 1}, Cut{1, 1, 1, 0, 1}}) {
    ImageHandle cells[5] = {7, 7, 7, 7, 7};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(kit->LoadImageCells("s.png", cut.count, cut.columns, cut.rows, cut.width, cut.height,
                                  cells, 0),
              -1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("s.png"), std::string::npos);
    // With a count of 0 this loop checks nothing; that case rests on the return value and the
    // message.
    for (int i = 0; i < cut.count; ++i) EXPECT_EQ(cells[i], -1);
  }
  ImageHandle cells[4];
  // Two by two cells of 2 x 2 fill the 4 x 4 picture exactly: touching the edge is allowed, and
  // the refusals above do not spoil the file for a correct grid.
  EXPECT_EQ(kit->LoadImageCells("s.png", 4, 2, 2, 2, 2, cells, 0), 0);
}

// Only faults that show at load time belong here, since the test expects -1 from the load itself.
const BadFile BadSounds[] = {
    {"missing", "gone.mp3", Nothing, "cannot open"},
    {"empty", "empty.mp3", [](auto& p, auto&) { WriteBytes(p, {}); }, "empty"},
    {"folder", "folder.mp3", MakeFolder, "it is a folder, not a file"},
};

class BadSoundTest : public KitTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSoundTest, GivesMinusOneAndOneLineNamingTheFile) {
  const BadFile& bad = GetParam();
  bad.make(folder / bad.file, folder);
  ::testing::internal::CaptureStderr();
  const SoundHandle sound = kit->LoadSoundFile(bad.file);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(sound, -1);
  EXPECT_EQ(said.rfind("ostravik: " + (folder / bad.file) + ": ", 0), 0u) << said;
  EXPECT_NE(said.find(bad.why), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSoundTest, ::testing::ValuesIn(BadSounds),
                         [](const auto& info) { return std::string(info.param.name); });

// Only decoding finds that the body is noise; that happens on the kit's
// worker, so the load gives a handle, and its first use names the file. From
// then on the handle answers as -1 would.
TEST_F(KitTest, SoundThatDoesNotDecodeIsNamedOnFirstUseAndActsAsMinusOne) {
  std::vector<uint8_t> noise(4000);
  // A fixed pattern rather than random bytes, so each run sees the same file: 7, 138, 13 and so
  // on, modulo 256.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 131 + 7);
  WriteBytes(folder / "noise.mp3", noise);
  ::testing::internal::CaptureStderr();
  const SoundHandle sound = kit->LoadSoundFile("noise.mp3");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(sound, -1);

  ::testing::internal::CaptureStderr();
  // Several uses and a presented frame share one capture, so the single newline counted below
  // proves that later uses stay silent.
  EXPECT_EQ(kit->IsSoundPlaying(sound), -1);
  kit->StartSound(sound, PlayLoop, 1);
  EXPECT_EQ(kit->IsSoundPlaying(sound), -1);
  kit->PresentFrame();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("ostravik: " + (folder / "noise.mp3") + ": cannot decode", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

  // Named once: a later load is refused without a word.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(kit->LoadSoundFile("noise.mp3"), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(KitTest, InvalidHandlesDoNothing) {
  ClearTo(0x123456);
  const auto before = Snapshot();
  // Nothing is loaded in this test, so 0 and 1 are as invalid as the rest; the extremes would
  // expose a handle used as an index without a range check.
  for (const int handle : {-1, 0, 1, 5000, INT_MAX, INT_MIN}) {
    kit->BlitImage(0, 0, handle, 1);
    kit->BlitImageMirrored(0, 0, handle, 0);
    kit->BlitImageRotated(10, 10, 2.0, 1.0, handle, 1, 1);
    kit->BlitImagePivoted(10, 10, 1, 1, 2.0, 1.0, handle, 0, 0);
    kit->StartSound(handle, PlayLoop, 1);
    kit->SetSoundVolume(100, handle);
    kit->HaltSound(handle);
    EXPECT_EQ(kit->IsSoundPlaying(handle), -1);
  }
  EXPECT_EQ(Snapshot(), before);
}

// The pack's own names are Japanese, and a player may unpack the game into a
// folder named in any script: both load, and a missing file is named in
// UTF-8, as it was asked for.
TEST(JapaneseNamesTest, AssetsInAJapaneseFolderLoadAndAMissingOneIsNamedAsAsked) {
  // Declared before the kit, so it is destroyed after it and the files outlive their reader.
  // KitTest is not used because its asset root is the temporary folder itself.
  TempFolder folder;
  const std::string root = folder / "ゲーム";
  for (const char* below : {"/gra", "/sound"}) {
    // Converted explicitly because a narrow string given to a filesystem path is not read as UTF-8
    // on every system.
    std::filesystem::create_directories(PathFromUtf8(root + below));
  }
  WritePng(root + "/gra/ボタン1.png", 4, 4, std::vector<uint32_t>(16, Opaque));
  WriteWav(root + "/sound/決定.wav", 0.1);
  KitOptions options;
  options.headless = true;
  options.asset_root = root;
  SdlKit kit(options);
  ASSERT_EQ(kit.KitInit(), 0);

  ::testing::internal::CaptureStderr();
  // Both good loads run inside the same capture as the failing one, so the count of one line also
  // shows that they print nothing.
  EXPECT_NE(kit.LoadImageFile("gra/ボタン1.png", 0), -1);
  EXPECT_NE(kit.LoadSoundFile("sound/決定.wav"), -1);
  EXPECT_EQ(kit.LoadImageFile("gra/無い.png", 0), -1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("ostravik: " + root + "/gra/無い.png: cannot open (", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  kit.KitEnd();
}

}  // namespace
}  // namespace ostravik::testing
