#include "web_view.h"

#include <emscripten.h>

#include <array>
#include <string>

#include "dictionary/errors.h"
#include "dictionary/latin1.h"
#include "viewer_core/list_colours.h"
#include "viewer_core/list_pieces.h"
#include "viewer_core/picture_rows.h"

// The page's drawing functions, on the page object the JavaScript hands the module.
// clang-format off
EM_JS(void, PageSetText, (const char* part, const char* text), {
  Module.page.setText(UTF8ToString(part), UTF8ToString(text));
});
EM_JS(void, PageSetList, (const char* joined, int firstNew), {
  Module.page.setList(UTF8ToString(joined), firstNew);
});
EM_JS(void, PageSelectLine, (int index), { Module.page.selectLine(index); });
EM_JS(void, PageSetMipMaps, (const char* joined, int count, int selected), {
  Module.page.setMipMaps(count ? UTF8ToString(joined).split("\n") : [], selected);
});
EM_JS(void, PageSetChecked, (const char* what, int checked), {
  Module.page.setChecked(UTF8ToString(what), !!checked);
});
EM_JS(void, PageSetEnabled, (const char* what, int enabled), {
  Module.page.setEnabled(UTF8ToString(what), !!enabled);
});
EM_JS(void, PageShowPicture, (const std::uint8_t* rgba, int width, int height), {
  Module.page.showPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
// clang-format on

namespace quorbel {

void TWebView::SetTitle(const std::string& text) { PageSetText("title", text.c_str()); }

void TWebView::SetStatusText(const std::string& text) { PageSetText("status", text.c_str()); }

void TWebView::ClearList() {
  FListLines.clear();
  FFlushedLines = 0;
  FItemIndex = -1;
  PageSetList("", 0);
}

void TWebView::AddListLine(const std::string& latin1) { FListLines.push_back(latin1); }

namespace {

// A line for the page: its text, a unit separator, and where its four coloured pieces
// start and how long they are. A Latin-1 byte is one character of the page's string, so
// the places counted in bytes hold there. A line break or a unit separator in a name would
// cut the line in two: each shows as U+FFFD, one character as well.
std::string PageLine(const std::string& latin1) {
  std::string line;
  for (const char c : Latin1ToUtf8(latin1)) line += c == '\n' || c == '\x1f' ? std::string("\xEF\xBF\xBD") : std::string(1, c);
  line += '\x1f';
  const std::array<TLinePiece, 4> pieces = CutListLine(latin1);
  for (std::size_t k = 0; k < pieces.size(); ++k)
    line += (k ? "," : "") + std::to_string(pieces[k].Start) + "," + std::to_string(pieces[k].Length);
  return line;
}

std::string CssColour(TRgb colour) {
  return "rgb(" + std::to_string(colour.R) + "," + std::to_string(colour.G) + "," + std::to_string(colour.B) + ")";
}

}  // namespace

// The background and the four pieces' colours, plain and selected, one line each.
std::string ListColourLines() {
  std::string lines;
  for (const bool selected : {false, true}) {
    const TLineColours colours = ListLineColours(selected);
    lines += colours.OwnBackground ? CssColour(colours.Background) : std::string();
    for (const TRgb piece : colours.Pieces) lines += "|" + CssColour(piece);
    if (!selected) lines += "\n";
  }
  return lines;
}

// Only the lines added since the last flush cross to the page, one string for all.
void TWebView::FlushList() {
  if (FFlushedLines == FListLines.size()) return;
  std::string joined;
  for (std::size_t line = FFlushedLines; line < FListLines.size(); ++line) {
    if (line > FFlushedLines) joined += '\n';
    joined += PageLine(FListLines[line]);
  }
  PageSetList(joined.c_str(), static_cast<int>(FFlushedLines));
  FFlushedLines = FListLines.size();
}

void TWebView::SetItemIndex(int index) {
  FlushList();
  FItemIndex = index;
  PageSelectLine(index);
}

void TWebView::UserSelectedLine(int index) {
  FItemIndex = index;
  PageSelectLine(index);
}

void TWebView::SetDetails(const TDetailTexts& texts) {
  PageSetText("name", texts.Name.c_str());
  PageSetText("dimensions", texts.Dimensions.c_str());
  PageSetText("format", texts.Format.c_str());
}

void TWebView::SetMipMapLines(const std::vector<std::string>& lines, int selected) {
  std::string joined;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (line > 0) joined += '\n';
    joined += lines[line];
  }
  FMipMapCount = static_cast<int>(lines.size());
  FMipMapIndex = selected;
  PageSetMipMaps(joined.c_str(), FMipMapCount, selected);
}

void TWebView::SetChoosersEnabled(bool alpha, bool mipMap) {
  PageSetEnabled("alpha", alpha);
  PageSetEnabled("mipmap", mipMap);
}

void TWebView::ShowPicture(const TPixelGrid& grid, bool alphaView) {
  const std::uint32_t width = grid.Width();
  const std::uint32_t height = grid.Height();
  if (width == 0 || height == 0) {
    ClearPicture();
    return;
  }
  std::vector<std::uint32_t> row(width);
  FPictureBytes.resize(std::size_t{width} * height * 4);
  std::uint8_t* out = FPictureBytes.data();
  for (std::uint32_t y = 0; y < height; ++y) {
    PictureRow(grid.Row(y), row.data(), width, alphaView);
    for (const std::uint32_t pixel : row) {  // 0xFFRRGGBB to a canvas's R, G, B, A bytes
      *out++ = static_cast<std::uint8_t>(pixel >> 16);
      *out++ = static_cast<std::uint8_t>(pixel >> 8);
      *out++ = static_cast<std::uint8_t>(pixel);
      *out++ = static_cast<std::uint8_t>(pixel >> 24);
    }
  }
  PageShowPicture(FPictureBytes.data(), static_cast<int>(width), static_cast<int>(height));
}

void TWebView::ClearPicture() {
  FPictureBytes.clear();
  PageShowPicture(nullptr, 0, 0);
}

void TWebView::SetStretch(bool stretch) {
  FStretch = stretch;
  PageSetChecked("stretch", stretch);
}

void TWebView::SetAllFormatsChecked(bool checked) {
  FAllFormats = checked;
  PageSetChecked("allFormats", checked);
}

void TWebView::SetUndoEnabled(bool enabled) { PageSetEnabled("undo", enabled); }

std::unique_ptr<TBatchDialogView> TWebView::CreateBatchDialog() {
  throw EQuorbelError("Extract > Several Textures is not in the web page yet.");
}

}  // namespace quorbel
