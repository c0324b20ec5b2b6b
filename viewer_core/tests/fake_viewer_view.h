#pragma once
// A TViewerView without a window: it keeps what the core tells it and holds the widget
// state a test sets, as a user would leave it. Usable by any test that drives the core.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "viewer_core/picture_rows.h"
#include "viewer_core/tests/fake_batch_dialog_view.h"
#include "viewer_core/viewer_view.h"

namespace quorbel {

inline void PrintTo(const TDetailTexts& texts, std::ostream* out) {
  *out << '{' << texts.Name << " | " << texts.Dimensions << " | " << texts.Format << '}';
}

}  // namespace quorbel

namespace quorbel::testing {

// The picture as a front end draws it: width x height pixels of 0xFFRRGGBB.
struct TFakePicture {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::vector<std::uint32_t> Pixels;
  bool AlphaView = false;
  bool Shown() const { return Width != 0 && Height != 0; }
  std::uint32_t At(std::uint32_t x, std::uint32_t y) const { return Pixels[std::size_t{y} * Width + x]; }
};

class TFakeViewerView : public TViewerView {
public:
  std::string Title;
  std::string Status;
  std::vector<std::string> Lines;    // shown
  std::vector<std::string> Pending;  // added, not yet flushed
  int Selected = -1;
  TDetailTexts Details;
  std::vector<std::string> MipMapLines;
  int MipMapSelected = -1;
  bool Alpha = false;  // the alpha box's tick
  bool AlphaEnabled = true;
  bool MipMapEnabled = true;
  TFakePicture Picture;
  bool Stretch = false;
  bool AllFormats = false;
  bool UndoEnabled = false;  // Edit > Undo, disabled until a change is made
  int MessageRuns = 0;
  bool Closed = false;
  int MaximizeRequests = 0;
  std::string Separator = ".";
  std::string Program = "/opt/quorbel/quorbel";

  // Runs while the pending messages run, as the user's clicks queued meanwhile would.
  std::function<void()> OnProcessMessages;
  // What the user does in each batch dialog while it is shown; none: the dialog is
  // cancelled at once.
  std::function<void(TFakeBatchDialogView&, TBatchDialog&)> BatchUser;
  int BatchDialogs = 0;

  void SetTitle(const std::string& text) override { Title = text; }
  void SetStatusText(const std::string& text) override { Status = text; }

  void ClearList() override {
    Lines.clear();
    Pending.clear();
    Selected = -1;
  }
  void AddListLine(const std::string& latin1) override { Pending.push_back(latin1); }
  void FlushList() override {
    Lines.insert(Lines.end(), Pending.begin(), Pending.end());
    Pending.clear();
  }
  int ListCount() const override { return static_cast<int>(Lines.size() + Pending.size()); }
  int ItemIndex() const override { return Selected; }
  void SetItemIndex(int index) override { Selected = index >= 0 && index < ListCount() ? index : -1; }

  void SetDetails(const TDetailTexts& texts) override { Details = texts; }
  void SetMipMapLines(const std::vector<std::string>& lines, int selected) override {
    MipMapLines = lines;
    MipMapSelected = selected;
  }
  int MipMapIndex() const override { return MipMapSelected; }
  int MipMapCount() const override { return static_cast<int>(MipMapLines.size()); }

  bool AlphaChecked() const override { return Alpha; }
  void SetChoosersEnabled(bool alpha, bool mipMap) override {
    AlphaEnabled = alpha;
    MipMapEnabled = mipMap;
  }

  void ShowPicture(const TPixelGrid& grid, bool alphaView) override {
    Picture = {grid.Width(), grid.Height(), std::vector<std::uint32_t>(std::size_t{grid.Width()} * grid.Height()),
               alphaView};
    for (std::uint32_t y = 0; y < grid.Height(); ++y)
      PictureRow(grid.Row(y), Picture.Pixels.data() + std::size_t{y} * grid.Width(), grid.Width(), alphaView);
  }
  void ClearPicture() override { Picture = {}; }

  bool StretchChecked() const override { return Stretch; }
  void SetStretch(bool stretch) override { Stretch = stretch; }
  bool AllFormatsChecked() const override { return AllFormats; }
  void SetAllFormatsChecked(bool checked) override { AllFormats = checked; }
  void SetUndoEnabled(bool enabled) override { UndoEnabled = enabled; }

  void ProcessMessages() override {
    ++MessageRuns;
    if (OnProcessMessages) std::exchange(OnProcessMessages, nullptr)();
  }
  void CloseWindow() override { Closed = true; }
  void PostMaximize() override { ++MaximizeRequests; }

  std::unique_ptr<TBatchDialogView> CreateBatchDialog() override {
    ++BatchDialogs;
    auto dialog = std::make_unique<TFakeBatchDialogView>();
    dialog->User = BatchUser;
    return dialog;
  }

  std::string DecimalSeparator() const override { return Separator; }
  std::string ProgramPath() const override { return Program; }
};

}  // namespace quorbel::testing
