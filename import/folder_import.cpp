#include "folder_import.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "dictionary/catalogue.h"
#include "dictionary/errors.h"
#include "dictionary/native_path.h"
#include "export/file_names.h"
#include "export/parallel_runner.h"
#include "export/run_names.h"
#include "dictionary/latin1.h"
#include "import/extract_names.h"
#include "import/extract_runs.h"
#include "encode/texture_replacement.h"
#include "import/unchanged_image.h"
#include "model/model_errors.h"
#include "model/texture_edits.h"
#include "model/texture_names.h"

namespace quorbel {

namespace {

class TQuietReceiver final : public TLoadReceiver {
public:
  void Clearing() override {}
  void Title(const std::string&, std::uint32_t) override {}
  void Line(const std::string&) override {}
  void Failure(const std::string&) override {}
  void Finishing(std::uint32_t) override {}
};

// The catalogue as extract --all-formats lists it, for the names and the decoders. A load
// that stops early lists fewer textures; those behind it get no image.
TCatalogue ListTextures(const TDictionarySource& source) {
  TCatalogue textures;
  TExportFlags flags;
  TQuietReceiver receiver;
  try {
    LoadDictionary(source, textures, flags, receiver, TWalk::Chunks);
  } catch (const EQuorbelError&) {
    // What the walk listed before the error still pairs with the model's textures.
  }
  return textures;
}

// Two names the file system takes for one file give one key, as extract counts them.
std::string FileKey(const std::string& name) {
#ifdef _WIN32
  return FoldCase(name);
#else
  return name;
#endif
}

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  return text;
}

// The files of dir whose extension is one extract writes, by extension, in name order.
std::map<std::string, std::vector<std::string>> FolderImages(const std::string& dir) {
  std::map<std::string, std::vector<std::string>> images;
  std::error_code error;
  std::filesystem::directory_iterator files(FileSystemPath(dir), error);
  for (; !error && files != std::filesystem::directory_iterator(); files.increment(error)) {
    std::error_code notRegular;
    if (!files->is_regular_file(notRegular)) continue;
    const std::string name = Utf8Path(files->path().filename());
    // By the last dot, not the path's extension: the alpha image of a texture without an
    // alpha name is ".bmp", all extension.
    const std::string extension = LowerCase(name.substr(std::min(name.rfind('.'), name.size())));
    if (std::find(ExportExtensions.begin(), ExportExtensions.end(), extension) != ExportExtensions.end())
      images[extension].push_back(name);
  }
  if (error) throw EFileOpenError("Cannot read the folder \"" + dir + "\": " + error.message() + ".");
  for (auto& [extension, names] : images) std::sort(names.begin(), names.end());
  return images;
}

std::string Joined(const std::string& dir, const std::string& name) { return Utf8Path(FileSystemPath(dir) / FileSystemPath(name)); }

// The images of each texture, and the images that name none.
struct TFolderMatch {
  std::vector<std::vector<TFolderImage>> Images;  // per texture of the catalogue
  std::vector<std::string> Unmatched;
};

// The images of one extension paired with the textures as the files of one run are named.
struct TRunMatch {
  std::vector<std::optional<TFolderImage>> Images;  // per texture
  std::vector<std::string> Unmatched;
  std::size_t Matched = 0;
};

TRunMatch MatchRun(const std::vector<TNamedTexture>& run, const std::string& dir, const std::string& extension,
                   const std::vector<std::string>& names) {
  const bool alphaImages = extension == ".bmp" || extension == ".jpg";
  const std::vector<TExtractedFiles> files = ExtractedFileNames(run, extension, alphaImages);
  std::map<std::string, std::size_t> present;
  for (std::size_t k = 0; k < names.size(); ++k) present.emplace(FileKey(names[k]), k);
  const auto find = [&](const std::string& name) {
    const auto found = name.empty() ? present.end() : present.find(FileKey(name));
    return found == present.end() ? std::optional<std::size_t>() : found->second;
  };
  TRunMatch match;
  match.Images.resize(files.size());
  std::vector<bool> taken(names.size(), false);
  for (std::size_t t = 0; t < files.size(); ++t) {
    const std::optional<std::size_t> colour = find(files[t].Colour);
    if (!colour) continue;
    taken[*colour] = true;
    TFolderImage image{Joined(dir, names[*colour]), {}};
    if (const std::optional<std::size_t> alpha = find(files[t].Alpha)) {
      taken[*alpha] = true;
      image.AlphaPath = Joined(dir, names[*alpha]);
    }
    match.Images[t] = std::move(image);
  }
  // An alpha image whose texture has no colour image left in the folder is no texture's.
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (taken[k])
      ++match.Matched;
    else
      match.Unmatched.push_back(names[k]);
  }
  return match;
}

// The folder was written by one run, of one mode or the other: the mode whose names pair
// more of its images is taken, the every-format run when both pair as many.
void MatchExtension(const TDictionarySource& source, const TCatalogue& textures, const std::string& dir,
                    const std::string& extension, const std::vector<std::string>& names, TFolderMatch& match) {
  const bool dds = extension == ".dds";
  TRunMatch best = MatchRun(ExtractRun(source, textures, TExtractMode::AllFormats, dds), dir, extension, names);
  if (best.Unmatched.size() > 0) {
    TRunMatch other = MatchRun(ExtractRun(source, textures, TExtractMode::Default, dds), dir, extension, names);
    if (other.Matched > best.Matched) best = std::move(other);
  }
  for (std::size_t t = 0; t < best.Images.size(); ++t)
    if (best.Images[t]) match.Images[t].push_back(std::move(*best.Images[t]));
  match.Unmatched.insert(match.Unmatched.end(), best.Unmatched.begin(), best.Unmatched.end());
}

TFolderMatch MatchFolder(const TDictionarySource& source, const TCatalogue& textures, const std::string& dir) {
  TFolderMatch match;
  match.Images.resize(textures.size());
  for (const auto& [extension, names] : FolderImages(dir))
    MatchExtension(source, textures, dir, extension, names, match);
  std::sort(match.Unmatched.begin(), match.Unmatched.end());
  return match;
}

// The one image of the texture that differs from what extract wrote of it, if any.
std::optional<TFolderImage> ChangedImage(const TDictionarySource& source, const TTXDImage& entry,
                                         const std::vector<TFolderImage>& images) {
  std::optional<TFolderImage> changed;
  for (const TFolderImage& image : images) {
    if (HoldsExtractedTexture(source, entry, image)) continue;
    if (changed)
      throw EEditRefused("\"" + changed->Path + "\" and \"" + image.Path + "\" both change the texture \"" +
                         Latin1ToUtf8(entry.Name) + "\"; leave one of them in the folder.");
    changed = image;
  }
  return changed;
}

// The changed image of each texture, judged on every core: each texture is read, decoded
// and compared on its own, into its own slot.
std::vector<std::optional<TFolderImage>> ChangedImages(const TTextureDictionary& dictionary,
                                                       const TDictionarySource& source, const TCatalogue& textures,
                                                       const TFolderMatch& match) {
  std::vector<std::optional<TFolderImage>> changed(textures.size());
  TParallelRun run;
  run.Work = [&](std::size_t t) {
    // A texture the catalogue and the model do not agree on is left alone.
    if (match.Images[t].empty() || TextureName(dictionary.Textures[t]) != textures[t].Name) return;
    changed[t] = ChangedImage(source, textures[t], match.Images[t]);
  };
  run.Deliver = [](std::size_t) {};
  RunInParallel(textures.size(), CoreCount(), run);
  return changed;
}

}  // namespace

TImportReport ImportFolder(TTextureDictionary& dictionary, const TDictionarySource& source, const std::string& dir,
                           const TImportOptions& options) {
  TCatalogue textures = ListTextures(source);
  // The catalogue and the model read the same records in the same order.
  textures.resize(std::min(textures.size(), dictionary.Textures.size()));
  const TFolderMatch match = MatchFolder(source, textures, dir);
  const std::vector<std::optional<TFolderImage>> changed = ChangedImages(dictionary, source, textures, match);
  TImportReport report;
  for (std::size_t t = 0; t < changed.size(); ++t) {
    if (!changed[t]) continue;
    TReplacement replacement = ReplacementFromImage(dictionary, t, changed[t]->Path, options.Choice);
    report.Notes.insert(report.Notes.end(), replacement.Notes.begin(), replacement.Notes.end());
    ReplaceTextureAt(dictionary, t, std::move(replacement.Record));
    ++report.Replaced;
  }
  report.Unmatched = match.Unmatched;
  if (options.AddNew)
    for (const std::string& name : match.Unmatched) {
      const std::string path = Joined(dir, name);
      AddTexture(dictionary, TextureFromImage(dictionary, path, TextureNameOfImage(path), options.Choice));
      ++report.Added;
    }
  report.Kept = dictionary.Textures.size() - report.Replaced - report.Added;
  return report;
}

}  // namespace quorbel
