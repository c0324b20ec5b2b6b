#pragma once
// A TViewerCore over a fake view, driven by scripted dialogs and a scripted clock, with
// small dictionaries written into a temporary folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/dictionary_writer.h"
#include "tests/support/scripted_dialogs.h"
#include "viewer_core/current_file.h"
#include "viewer_core/tests/fake_viewer_view.h"
#include "viewer_core/tests/scripted_clock.h"
#include "viewer_core/tests/test_textures.h"
#include "viewer_core/viewer_core.h"

namespace quorbel::testing {

class CoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    CurrentFileName.clear();
    Core.SetTickSource(Clock.Source());
  }
  void TearDown() override { CurrentFileName.clear(); }

  std::string Write(const std::string& name, const fixtures::TDictionaryWriter& writer) {
    return SaveDictionary(Folder, name, writer);
  }

  // Loads a file as Open does, through the wrapper every handler runs in.
  void Open(const std::string& path) {
    Dialogs.OpenAnswers.push_back(path);
    Core.RunHandler([this] { Core.Open1Click(); });
  }

  // The user selects a line of the list.
  void Select(int line) {
    View.SetItemIndex(line);
    Core.RunHandler([this] { Core.lbClick(); });
  }

  std::size_t Errors() const { return Dialogs.Count("error"); }
  const std::string& LastText() const { return Dialogs.Calls.back().Text; }

  fixtures::TTempFolder Folder;
  fixtures::TScriptedDialogs Dialogs;
  TScriptedClock Clock;
  TFakeViewerView View;
  TViewerCore Core{View, Dialogs};
};

// 0xFFRRGGBB, as a front end's picture holds a pixel.
constexpr std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0xFF000000u | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

}  // namespace quorbel::testing
