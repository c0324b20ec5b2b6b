#pragma once
// A TForm1 driven by scripted dialogs and a scripted clock, with small dictionaries
// written into a temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <deque>
#include <memory>
#include <string>

#include "tests/support/dictionary_writer.h"
#include "tests/support/scripted_dialogs.h"
#include "viewer/current_file.h"
#include "viewer/form1.h"
#include "viewer/image_view.h"
#include "viewer/texture_list.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorbel::testing {

using fixtures::TBytes;
using fixtures::TTextureSpec;

// One 8-byte colour block whose 16 pixels all take colour0 (code 0).
inline TBytes SolidBlock(std::uint16_t colour565) {
  return {static_cast<std::uint8_t>(colour565), static_cast<std::uint8_t>(colour565 >> 8), 0, 0, 0, 0, 0, 0};
}

// A 16-byte block with explicit alpha: every pixel has the 4-bit alpha n and colour0.
inline TBytes SolidAlphaBlock(std::uint8_t n, std::uint16_t colour565) {
  const std::uint8_t pair = static_cast<std::uint8_t>(n | n << 4);
  TBytes block(8, pair);
  const TBytes colour = SolidBlock(colour565);
  block.insert(block.end(), colour.begin(), colour.end());
  return block;
}

inline TBytes Repeat(const TBytes& block, std::size_t times) {
  TBytes bytes;
  for (std::size_t k = 0; k < times; ++k) bytes.insert(bytes.end(), block.begin(), block.end());
  return bytes;
}

inline constexpr std::uint16_t Red565 = 0xF800;   // decodes to red 248
inline constexpr std::uint16_t Blue565 = 0x001F;  // decodes to blue 248

// 8 x 8 without alpha, two levels: 8 x 8 red, 4 x 4 blue.
inline TTextureSpec ColourTexture(const std::string& name) {
  return {.Name = name, .Width = 8, .Height = 8, .Compression = 1,
          .Levels = {Repeat(SolidBlock(Red565), 4), SolidBlock(Blue565)}};
}

// 4 x 4 with explicit alpha 5 (85) and a blue colour, one level.
inline TTextureSpec AlphaTexture(const std::string& name, const std::string& alphaName) {
  return {.Name = name, .AlphaName = alphaName, .Width = 4, .Height = 4, .Compression = 3,
          .Levels = {SolidAlphaBlock(5, Blue565)}};
}

// A scripted millisecond clock: each call takes the next value.
struct TScriptedClock {
  std::shared_ptr<std::deque<std::uint32_t>> Ticks = std::make_shared<std::deque<std::uint32_t>>();
  TTickSource Source() const {
    return [ticks = Ticks] {
      if (ticks->empty()) return std::uint32_t{0};
      const std::uint32_t tick = ticks->front();
      ticks->pop_front();
      return tick;
    };
  }
};

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm1>(Dialogs);
    Form->SetTickSource(Clock.Source());
    CurrentFileName.clear();
  }
  void TearDown() override { Form.reset(); }

  std::string Write(const std::string& name, const fixtures::TDictionaryWriter& writer) {
    const std::string path = Folder.File(name);
    fixtures::SaveFile(path, writer.Bytes());
    return path;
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
