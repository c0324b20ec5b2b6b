// A dictionary inside an archive must load, decode and export exactly as the same bytes do
// as a loose file: same list, same failure texts and errors, same pixels, same files.
// An entry spans whole sectors, so the loose copy holds the entry's bytes, padding and all.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "archive/img_directory.h"
#include "archive/member_source.h"
#include "dictionary/block_decoder.h"
#include "dictionary/catalogue.h"
#include "dictionary/errors.h"
#include "dictionary/tests/load_recorder.h"
#include "export/batch_export.h"
#include "tests/support/archive_writer.h"
#include "tests/support/block_encoder.h"
#include "tests/support/scripted_dialogs.h"

namespace quorbel {
namespace {

using fixtures::TArchiveWriter;
using fixtures::TBytes;
using fixtures::TDictionaryWriter;

fixtures::TRgbaImage Picture(std::uint32_t width, std::uint32_t height) {
  fixtures::TRgbaImage image(width, height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
      image.At(x, y) = {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60 + x),
                        static_cast<std::uint8_t>(255 - x * y), static_cast<std::uint8_t>(x * 16 + y)};
  return image;
}

struct TDictionaryCase {
  const char* Name;
  TBytes Bytes;
};

void PrintTo(const TDictionaryCase& dictionary, std::ostream* out) { *out << dictionary.Name; }

std::vector<TDictionaryCase> Dictionaries() {
  using fixtures::EncodeMipmapChain;
  return {
      {"sound", TDictionaryWriter()
                    .Add({.Name = "grass", .Width = 12, .Height = 8, .Compression = 1,
                          .Levels = EncodeMipmapChain(Picture(12, 8), false)})
                    .Add({.Name = "fence", .AlphaName = "fencem", .Width = 8, .Height = 8, .Compression = 3,
                          .Levels = EncodeMipmapChain(Picture(8, 8), true)})
                    .Add({.Name = "sky", .AlphaFlag = 1, .Width = 2, .Height = 2, .Depth = 32, .Compression = 0,
                          .Levels = {TBytes(16, 9)}})
                    .Bytes()},
      // The second record would end past the entry but within the archive: the failure
      // text quotes the entry's size.
      {"record_past_end", TDictionaryWriter()
                              .Add({.Name = "a", .AlphaName = "am", .Compression = 3, .Levels = {TBytes(16, 3)}})
                              .Add({.Name = "b", .Levels = {TBytes(8, 4)}, .RecordLength = 3000})
                              .Count(3)
                              .Bytes()},
      // A level whose data runs far past the entry: the decoder must meet the entry's end,
      // not the next entry's bytes.
      {"level_past_end", TDictionaryWriter()
                             .Add({.Name = "cut", .Width = 128, .Height = 128, .Compression = 1,
                                   .Levels = {EncodeMipmapChain(Picture(16, 16), false)[0]},
                                   .StoredSizes = {8192}})
                             .Bytes()},
      {"zero_height", TDictionaryWriter()
                          .Add({.Name = "ok", .Levels = {TBytes(8, 1)}})
                          .Add({.Name = "flat", .Width = 4, .Height = 0, .Levels = {TBytes(8, 2)}})
                          .Bytes()},
  };
}

// Everything a load leaves behind, and how it ended.
struct TLoaded {
  fixtures::TLoadRecorder Recorder;
  TCatalogue Textures;
  TExportFlags Flags;
  std::string Error;
};

TLoaded Load(const TDictionarySource& source) {
  TLoaded loaded;
  try {
    LoadDictionary(source, loaded.Textures, loaded.Flags, loaded.Recorder);
  } catch (const EQuorbelError& error) {
    loaded.Error = error.what();
  }
  return loaded;
}

// Decodes a level as the display does: a fresh stream at the level's data.
TPixelGrid DecodeLevel(const TDictionarySource& source, const TTXDImage& entry, const TMipmapInfo& level) {
  const std::unique_ptr<TReadStream> stream = source.Open();
  stream->SetPosition(level.DataOffset);
  TPixelGrid grid;
  DecodeBlocks(*stream, level.Width, level.Height, entry.HasAlpha, grid);
  return grid;
}

bool SameGrid(const TPixelGrid& a, const TPixelGrid& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (std::uint32_t y = 0; y < a.Height(); ++y)
    if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
  return true;
}

std::map<std::string, TBytes> FilesIn(const std::string& folder) {
  std::map<std::string, TBytes> files;
  for (const auto& item : std::filesystem::directory_iterator(folder))
    files[item.path().filename().string()] = fixtures::LoadFile(item.path().string());
  return files;
}

class ArchiveMember : public testing::TestWithParam<std::tuple<TDictionaryCase, bool>> {
protected:
  void SetUp() override {
    const auto& [dictionary, version2] = GetParam();
    // Neighbours of non-zero bytes on both sides, so that a read across the entry's
    // bounds would show.
    TArchiveWriter writer;
    writer.Add({.Name = "before.dff", .Data = TBytes(3000, 0xAB)})
        .Add({.Name = "Subject.TXD", .Data = dictionary.Bytes})
        .Add({.Name = "after.dff", .Data = TBytes(70000, 0xCD)});
    const std::string image = Folder.File("gta3.img");
    if (version2)
      writer.SaveV2(image);
    else
      writer.SaveV1(image, Folder.File("gta3.dir"));
    Directory = ReadArchiveDirectory(image);
    const TArchiveEntry* entry = FindEntry(Directory, "subject.txd");
    ASSERT_NE(entry, nullptr);
    Member = std::make_unique<TArchiveMemberSource>(Directory, *entry);
    const TBytes archive = fixtures::LoadFile(image);
    const auto start = archive.begin() + static_cast<std::ptrdiff_t>(entry->Offset);
    fixtures::SaveFile(Folder.File("Subject.TXD"), TBytes(start, start + static_cast<std::ptrdiff_t>(entry->Size)));
  }

  fixtures::TTempFolder Folder;
  TArchiveDirectory Directory;
  std::unique_ptr<TArchiveMemberSource> Member;
  TFileSource Loose{Folder.File("Subject.TXD")};
};

TEST_P(ArchiveMember, ListsAsTheLooseFileDoes) {
  const TLoaded member = Load(*Member);
  const TLoaded loose = Load(Loose);
  EXPECT_EQ(Member->FileName(), "gta3.img/Subject.TXD");
  EXPECT_EQ(Member->Path(), Folder.File("gta3.img") + "/Subject.TXD");
  std::vector<std::string> steps = loose.Recorder.Steps;
  // Only the title differs: it names the entry within its archive.
  for (std::string& step : steps)
    if (step.rfind("title Subject.TXD ", 0) == 0) step.replace(6, 11, "gta3.img/Subject.TXD");
  EXPECT_EQ(member.Recorder.Steps, steps);
  EXPECT_EQ(member.Recorder.Lines, loose.Recorder.Lines);
  EXPECT_EQ(member.Recorder.Failures, loose.Recorder.Failures);
  EXPECT_EQ(member.Error, loose.Error);
  EXPECT_EQ(member.Textures, loose.Textures);
}

TEST_P(ArchiveMember, DecodesEveryLevelAsTheLooseFileDoes) {
  const TLoaded loaded = Load(Loose);
  int decoded = 0;
  for (const TTXDImage& entry : loaded.Textures) {
    if (!IsBlockCompressed(entry)) continue;
    for (const TMipmapInfo& level : entry.Mipmaps) {
      EXPECT_TRUE(SameGrid(DecodeLevel(*Member, entry, level), DecodeLevel(Loose, entry, level)))
          << entry.Name << " " << level.Width << "x" << level.Height;
      ++decoded;
    }
  }
  if (std::get<0>(GetParam()).Name == std::string("sound")) {
    EXPECT_EQ(decoded, 4 + 4);
  }
}

TEST_P(ArchiveMember, ExportsTheSameFilesAsTheLooseFile) {
  const TLoaded loaded = Load(Loose);
  const TExportFlags all(loaded.Textures.size(), true);
  for (std::uint8_t format = 0; format < 3; ++format) {
    std::uint32_t counts[2] = {};
    std::string folders[2];
    for (int k = 0; k < 2; ++k) {
      folders[k] = Folder.File("out" + std::to_string(format) + (k == 0 ? "member" : "loose"));
      std::filesystem::create_directory(folders[k]);
      const TExportSettings settings{.ExportAlphas = true, .Overwrite = true, .Format = format, .Dir = folders[k] + "/"};
      TPixelGrid pixels;
      TTextureHeader header;
      fixtures::TScriptedDialogs dialogs;
      const TDictionarySource& source = k == 0 ? static_cast<const TDictionarySource&>(*Member) : Loose;
      counts[k] = ExportTextures(settings, all, loaded.Textures, source, pixels, header, dialogs);
    }
    EXPECT_EQ(counts[0], counts[1]) << int(format);
    const auto files = FilesIn(folders[1]);
    EXPECT_EQ(FilesIn(folders[0]), files) << int(format);
    if (std::get<0>(GetParam()).Name == std::string("sound")) {
      EXPECT_EQ(files.size(), format == 2 ? 2u : 3u);
    }
  }
}

std::string CaseName(const testing::TestParamInfo<ArchiveMember::ParamType>& info) {
  return std::string(std::get<0>(info.param).Name) + (std::get<1>(info.param) ? "_V2" : "_V1");
}

INSTANTIATE_TEST_SUITE_P(Dictionaries, ArchiveMember,
                         testing::Combine(testing::ValuesIn(Dictionaries()), testing::Bool()), CaseName);

TEST(ArchiveMemberSource, DamagedEntryCannotBeOpenedAndSaysWhy) {
  fixtures::TTempFolder folder;
  TArchiveWriter writer;
  writer.Add({.Name = "far.txd", .Data = TBytes(100, 1), .OffsetSectors = 50});
  writer.SaveV2(folder.File("x.img"));
  const TArchiveDirectory directory = ReadArchiveDirectory(folder.File("x.img"));
  const TArchiveMemberSource source(directory, directory.Entries[0]);
  try {
    source.Open();
    FAIL() << "no error";
  } catch (const EFileOpenError& error) {
    EXPECT_EQ(std::string(error.what()), DamageText(directory, directory.Entries[0]));
  }
}

// A member of an archive that has shrunk since its directory was read reads as a loose file
// that was cut short: its size is what is left of it.
TEST(ArchiveMemberSource, ArchiveThatShrankEndsTheMemberWhereItEnds) {
  fixtures::TTempFolder folder;
  TArchiveWriter writer;
  writer.Add({.Name = "a.txd", .Data = TBytes(5000, 1)});
  const std::string image = folder.File("x.img");
  writer.SaveV2(image);
  const TArchiveDirectory directory = ReadArchiveDirectory(image);
  std::filesystem::resize_file(image, directory.Entries[0].Offset + 100);
  EXPECT_EQ(TArchiveMemberSource(directory, directory.Entries[0]).Open()->Size(), 100);
}

}  // namespace
}  // namespace quorbel
