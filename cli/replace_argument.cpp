/*
 * Takes NAME=IMAGE apart from its right end. ParseReplaceArgument first tries the text behind the
 * last colon as a list of choices, then gives SplitPair what remains. A list with one unknown item
 * is refused whole and stays in the image's path.
 */
#include "replace_argument.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <string_view>

#include "encode/encode_errors.h"
#include "encode/encode_options.h"
#include "encode/texture_format.h"

namespace quorbel::cli {

namespace {

// One choice of the list into choice; false when the text is none.
bool TakeChoice(std::string_view item, TImageChoice& choice) {
  constexpr std::string_view FormatKey = "format=", MipmapsKey = "mipmaps=";
  try {
    if (item.size() > MipmapsKey.size() && item.substr(0, MipmapsKey.size()) == MipmapsKey) {
      choice.Mipmaps = ParseMipmaps(item.substr(MipmapsKey.size()));
      return true;
    }
    if (item.size() > FormatKey.size() && item.substr(0, FormatKey.size()) == FormatKey) item.remove_prefix(FormatKey.size());
    // Called for its check alone: an unknown format throws EEncodeRefused, which the handler turns
    // into false. The text itself is what is kept.
    ParseTextureFormat(item);
    choice.Format = std::string(item);
    return true;
  } catch (const EEncodeRefused&) {
    return false;
  }
}

// The choices of list (the text behind a ":"), or empty when it is no list of them.
std::optional<TImageChoice> ChoiceList(std::string_view list, const TImageChoice& command) {
  // Starting from the command's choices leaves whatever the list does not name as the command has
  // it; a later item replaces an earlier one of its kind.
  TImageChoice choice = command;
  if (list.empty()) return std::nullopt;
  while (true) {
    const std::size_t comma = list.find(',');
    if (!TakeChoice(list.substr(0, comma), choice)) return std::nullopt;
    if (comma == std::string_view::npos) return choice;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace

std::pair<std::string, std::string> SplitPair(const std::string& argument, const char* form) {
  const auto cut = argument.rfind('=');
  if (cut == std::string::npos || cut == 0 || cut + 1 == argument.size())
    throw CLI::ValidationError(std::string(form), "\"" + argument + "\" is not of the form " + form);
  return {argument.substr(0, cut), argument.substr(cut + 1)};
}

TReplaceArgument ParseReplaceArgument(const std::string& argument, const TImageChoice& command) {
  std::string pair = argument;
  TImageChoice choice = command;
  const std::size_t colon = argument.rfind(':');
  if (colon != std::string::npos) {
    std::string list = argument.substr(colon + 1);
    // Only this copy is put in lower case; the name and path in pair keep theirs, also when the
    // list is refused.
    for (char& c : list) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (const std::optional<TImageChoice> own = ChoiceList(list, command)) {
      choice = *own;
      pair.resize(colon);
    }
  }
  auto [name, image] = SplitPair(pair, "NAME=IMAGE");
  return {std::move(name), std::move(image), std::move(choice)};
}

}  // namespace quorbel::cli
