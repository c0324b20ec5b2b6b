#include "extract_names.h"

#include "export/run_names.h"
#include "model/texture_edits.h"
#include "model/texture_names.h"

namespace quorbel {

std::vector<TExtractedFiles> ExtractedFileNames(const std::vector<TNamedTexture>& textures,
                                                std::string_view extension, bool alphaImages) {
  // The same choices, in the same order, as the batch run: the colour file, then the
  // alpha image, each taking its name from what the run has written before.
  TRunNames names;
  std::vector<TExtractedFiles> files;
  files.reserve(textures.size());
  for (const TNamedTexture& texture : textures) {
    TExtractedFiles written;
    if (!texture.Written) {
      files.push_back(std::move(written));
      continue;
    }
    written.Colour = names.Choose({}, texture.Name, extension);
    names.Add(written.Colour);
    if (alphaImages && texture.HasAlpha) {
      written.Alpha = names.Choose({}, texture.AlphaName, extension, written.Colour);
      names.Add(written.Alpha);
    }
    files.push_back(std::move(written));
  }
  return files;
}

std::optional<std::size_t> FindAddressedTexture(const TTextureDictionary& dictionary, const std::string& typed) {
  std::vector<TNamedTexture> textures;
  for (const TTextureRecord& record : dictionary.Textures) textures.push_back({TextureName(record), {}, false});
  const std::vector<TExtractedFiles> files = ExtractedFileNames(textures, {}, false);
  for (std::size_t k = 0; k < files.size(); ++k)
    if (files[k].Colour == typed) return k;
  // The game ignores the case of names, and so does every edit by name.
  const std::string folded = FoldCase(typed);
  for (std::size_t k = 0; k < files.size(); ++k)
    if (FoldCase(files[k].Colour) == folded) return k;
  return FindTexture(dictionary, TypedTextureName(typed));
}

}  // namespace quorbel
