#pragma once
// A TForm1 driven by scripted dialogs and a scripted clock, with small dictionaries
// written into a temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <memory>
#include <string>

#include "tests/support/dictionary_writer.h"
#include "tests/support/scripted_dialogs.h"
#include "qt/form1.h"
#include "qt/image_view.h"
#include "qt/texture_list.h"
#include "viewer_core/current_file.h"
#include "viewer_core/tests/scripted_clock.h"
#include "viewer_core/tests/test_textures.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorbel::testing {

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm1>(Dialogs);
    Form->SetTickSource(Clock.Source());
    CurrentFileName.clear();
  }
  void TearDown() override { Form.reset(); }

  std::string Write(const std::string& name, const fixtures::TDictionaryWriter& writer) {
    return SaveDictionary(Folder, name, writer);
  }

  // Loads a file as Open does, through the wrapper every handler runs in.
  void Open(const std::string& path) {
    Dialogs.OpenAnswers.push_back(path);
    Form->RunHandler([this] { Form->Open1Click(); });
  }

  QRgb PixelAt(int x, int y) const { return Form->Picture().pixel(x, y); }
  std::string Status() const { return Form->StatusText().toStdString(); }
  std::string Title() const { return Form->windowTitle().toStdString(); }
  std::size_t Errors() const { return Dialogs.Count("error"); }

  fixtures::TTempFolder Folder;
  fixtures::TScriptedDialogs Dialogs;
  TScriptedClock Clock;
  std::unique_ptr<TForm1> Form;
};

}  // namespace quorbel::testing
