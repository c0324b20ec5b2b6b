// The names import finds extract's files by, and edit addresses textures by: those the
// batch run gives (see batch_export_test's renaming cases), textures left out taking none.
#include <gtest/gtest.h>

#include "import/extract_names.h"
#include "model/texture_names.h"

namespace quorbel {
namespace {

struct TNamesCase {
  const char* Label;
  std::vector<TNamedTexture> Textures;
  bool AlphaImages;
  std::vector<TExtractedFiles> Files;
};

class ExtractNames : public ::testing::TestWithParam<TNamesCase> {};

TEST_P(ExtractNames, AreTheBatchRunsNames) {
  const TNamesCase& c = GetParam();
  const std::vector<TExtractedFiles> files = ExtractedFileNames(c.Textures, ".bmp", c.AlphaImages);
  ASSERT_EQ(files.size(), c.Files.size());
  for (std::size_t k = 0; k < files.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(files[k].Colour, c.Files[k].Colour);
    EXPECT_EQ(files[k].Alpha, c.Files[k].Alpha);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractNames,
    ::testing::Values(
        TNamesCase{"twice", {{"dup", "", false}, {"dup", "", false}}, true, {{"dup.bmp", ""}, {"dup_2.bmp", ""}}},
        // An alpha image takes a name too, and the texture named like a numbered one moves on.
        TNamesCase{"alpha_images",
                   {{"x", "", false}, {"x", "", false}, {"x_2", "x", true}},
                   true,
                   {{"x.bmp", ""}, {"x_2.bmp", ""}, {"x_2_2.bmp", "x_3.bmp"}}},
        TNamesCase{"no_alpha_images",
                   {{"x", "", false}, {"x_2", "x", true}, {"x", "", false}},
                   false,
                   {{"x.bmp", ""}, {"x_2.bmp", ""}, {"x_3.bmp", ""}}},
        // A texture the run leaves out takes no name, so the next of its name is the first.
        TNamesCase{"left_out",
                   {{"dup", "", false, false}, {"dup", "dupa", true}},
                   true,
                   {{"", ""}, {"dup.bmp", "dupa.bmp"}}},
        TNamesCase{"latin1_and_slash", {{"caf\xE9", "", false}, {"a/b", "", false}}, false,
                   {{"caf\xC3\xA9.bmp", ""}, {"a_b.bmp", ""}}}),
    [](const ::testing::TestParamInfo<TNamesCase>& info) { return std::string(info.param.Label); });

TTextureDictionary Named(const std::vector<std::string>& names) {
  TTextureDictionary dictionary;
  for (const std::string& name : names) {
    TTextureRecord record = NewTextureRecord(dictionary);
    SetTextureName(record, name);
    dictionary.Textures.push_back(record);
  }
  return dictionary;
}

// NAME_2 is the second texture of a name; a plain name is found ignoring case, and a name
// that is only an address of nothing is nothing.
TEST(AddressedTexture, IsWhatExtractNamesItOrElseTheName) {
  // Extract names them wall, road, wall_2 and wall_2_2.
  const TTextureDictionary dictionary = Named({"wall", "road", "wall", "wall_2"});
  const struct {
    const char* Typed;
    std::optional<std::size_t> Place;
  } cases[] = {{"wall", 0}, {"wall_2", 2}, {"WALL_2", 2}, {"WALL", 0}, {"wall_2_2", 3}, {"road", 1}, {"wall_3", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    EXPECT_EQ(FindAddressedTexture(dictionary, c.Typed), c.Place);
  }
}

}  // namespace
}  // namespace quorbel
