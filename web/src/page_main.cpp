// The page's entry points: each action of the user the page forwards runs the core's
// handler as the native windows run theirs, then hands the page what the handler saved.
#include <emscripten.h>
#include <emscripten/bind.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "viewer_core/captions.h"
#include "viewer_core/viewer_core.h"
#include "web_dialogs.h"
#include "web_view.h"

// clang-format off
EM_JS(void, PageDownload, (const char* name, const std::uint8_t* bytes, int size), {
  Module.page.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
// clang-format on

namespace quorbel {

namespace {

struct TPage {
  TWebView View;
  TWebDialogs Dialogs;
  TViewerCore Core{View, Dialogs};
  std::function<void()> LastCommand;  // what a late answer to a question runs again
};

TPage& Page() {
  static TPage page;
  return page;
}

// Every file the handler saved goes to the user as a download, and leaves the page's memory.
void HandOverDownloads() {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(TWebDialogs::DownloadFolder, error))
    if (entry.is_regular_file()) files.push_back(entry.path());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string name = fs::relative(file, TWebDialogs::DownloadFolder).generic_string();
    PageDownload(name.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    fs::remove(file, error);
  }
}

void Run(std::function<void()> command) {
  TPage& page = Page();
  page.LastCommand = command;
  page.Core.RunHandler(command);
  page.Dialogs.ForgetAnswers();  // an answer the command did not ask for is not kept for another
  HandOverDownloads();
}

using TCommand = void (TViewerCore::*)();

const std::map<std::string, TCommand>& MenuCommands() {
  static const std::map<std::string, TCommand> commands = {
      {"open", &TViewerCore::Open1Click},
      {"reload", &TViewerCore::Reload1Click},
      {"stretch", &TViewerCore::Stretch1Click},
      {"allFormats", &TViewerCore::DecodeAllFormats1Click},
      {"about", &TViewerCore::About1Click},
      {"saveImage", &TViewerCore::SaveImage1Click},
      {"severalTextures", &TViewerCore::AllTexturesinfile1Click},
      {"import", &TViewerCore::ImportImage1Click},
      {"replace", &TViewerCore::ReplaceWithImage1Click},
      {"rename", &TViewerCore::Rename1Click},
      {"delete", &TViewerCore::Delete1Click},
      {"undo", &TViewerCore::Undo1Click},
      {"saveAs", &TViewerCore::SaveAs1Click},
  };
  return commands;
}

// The menus and the panel's captions, one "kind\tid\tcaption\tshortcut" line each, so the
// page shows the native windows' own texts. Register File Type is left out: a page cannot
// tell the operating system which program opens a file. Save needs a file to write back to.
std::string PageTexts() {
  namespace c = captions;
  const auto item = [](const char* id, const c::TMenuItem& menuItem) {
    return std::string("item\t") + id + "\t" + menuItem.Caption + "\t" + menuItem.Shortcut + "\n";
  };
  const auto menu = [](const char* caption) { return std::string("menu\t\t") + caption + "\t\n"; };
  const auto label = [](const char* id, const char* caption) { return std::string("label\t") + id + "\t" + caption + "\t\n"; };
  return menu(c::File1) + item("open", c::Open1) + item("saveAs", c::SaveAs1) +
         menu(c::Edit1) + item("undo", c::Undo1) + item("import", c::ImportImage1) + item("replace", c::ReplaceWithImage1) +
         item("rename", c::Rename1) + item("delete", c::Delete1) +
         menu(c::Extract1) + item("saveImage", c::SaveImage1) + item("severalTextures", c::AllTexturesinfile1) +
         menu(c::Image2) + item("reload", c::Reload1) + item("stretch", c::Stretch1) + item("allFormats", c::DecodeAllFormats1) +
         menu(c::Help1) + item("about", c::About1) +
         label("alpha", c::cbxAlpha) + label("mipmap", c::Label1) + label("name", c::Label4) +
         label("dimensions", c::Label2) + label("format", c::Label3) + label("title", c::WindowTitleBase);
}

void Start(const std::string& decimalSeparator, const std::vector<std::string>& arguments) {
  std::filesystem::create_directories(TWebDialogs::DownloadFolder);
  Page().View.SetDecimalSeparator(decimalSeparator);
  Run([arguments] { Page().Core.FormCreate(arguments); });
}

void Menu(const std::string& name) {
  const auto command = MenuCommands().find(name);
  if (command == MenuCommands().end()) return;
  Run([handler = command->second] { (Page().Core.*handler)(); });
}

void OpenFile(const std::string& path) {
  Run([path] { Page().Core.OpenFile(path); });
}

void SelectLine(int index) {
  Page().View.UserSelectedLine(index);
  Run([] { Page().Core.lbClick(); });
}

void SelectMipMap(int index) {
  Page().View.UserSelectedMipMap(index);
  Run([] { Page().Core.cbxMipMapChange(); });
}

void CheckAlpha(bool checked) {
  Page().View.UserCheckedAlpha(checked);
  Run([] { Page().Core.cbxAlphaClick(); });
}

void AnswerSave(const std::string& fileName, int filterIndex) {
  Page().Dialogs.AnswerSave(fileName, filterIndex);
  if (Page().LastCommand) Run(Page().LastCommand);
}

// The file chosen answers the command again when it asks once more (an archive's member
// chooser reruns Open, which asks for the file first).
void AnswerOpen(const std::string& path) {
  if (!Page().LastCommand) return;
  Run([path, command = Page().LastCommand] {
    Page().Dialogs.AnswerOpen(path);
    command();
  });
}

void AnswerMember(int index) {
  if (index < 0) return;
  Page().Dialogs.AnswerMember(static_cast<std::size_t>(index));
  if (Page().LastCommand) Run(Page().LastCommand);
}

}  // namespace

}  // namespace quorbel

EMSCRIPTEN_BINDINGS(quorbel_page) {
  using namespace quorbel;
  emscripten::register_vector<std::string>("StringList");
  emscripten::function("pageTexts", &PageTexts);
  emscripten::function("listColours", &ListColourLines);
  emscripten::function("start", &Start);
  emscripten::function("menu", &Menu);
  emscripten::function("openFile", &OpenFile);
  emscripten::function("selectLine", &SelectLine);
  emscripten::function("selectMipMap", &SelectMipMap);
  emscripten::function("checkAlpha", &CheckAlpha);
  emscripten::function("answerSave", &AnswerSave);
  emscripten::function("answerMember", &AnswerMember);
  emscripten::function("answerOpen", &AnswerOpen);
}

