// What a resize, the splitter, maximising and a narrower list leave on the screen: the
// window as it was drawn step by step equals the window drawn anew from nothing.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "win32/tests/window_fixture.h"

namespace quorbel::win32::testing {

namespace {

// The window's client area as it is on the screen, children included.
std::vector<std::uint32_t> ClientPixels(HWND window, int& width) {
  RECT client;
  GetClientRect(window, &client);
  width = client.right;
  TDib dib(client.right, client.bottom);
  const HDC dc = GetDC(window);
  BitBlt(dib.DC(), 0, 0, dib.Width(), dib.Height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x) pixels.push_back(dib.Pixel(x, y));
  return pixels;
}

// The outer size, as dragging the window's bottom right corner leaves it.
void DragCornerTo(HWND window, int width, int height) {
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

class RedrawTest : public WindowTest {
public:
  // The edge dragged in small steps, narrower and lower, then wider and higher.
  void DragTheEdge() {
    RECT outer;
    GetWindowRect(Main(), &outer);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    for (int step = 1; step <= 8; ++step) Step([&] { DragCornerTo(Main(), width - 12 * step, height - 8 * step); });
    for (int step = 1; step <= 8; ++step)
      Step([&] { DragCornerTo(Main(), width - 96 + 30 * step, height - 64 + 20 * step); });
  }

  void DragTheSplitter(int by) {
    RECT list;
    GetWindowRect(Ctl(idLb), &list);
    MapWindowPoints(nullptr, Main(), reinterpret_cast<POINT*>(&list), 2);
    const int x = list.right + 1;
    SendMessageW(Main(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 100));
    for (int step = 1; step <= 4; ++step)
      Step([&] { SendMessageW(Main(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + by * step / 4, 100)); });
    SendMessageW(Main(), WM_LBUTTONUP, 0, MAKELPARAM(x + by, 100));
    Pump();
  }

  void OpenWideThenNarrow() {
    // Capital Ws make the line wider than the detail panel under it.
    Open(Write("wide.txd", fixtures::TDictionaryWriter().Add(QuarterTexture(std::string(31, 'W')))));
    Open(Write("narrow.txd", fixtures::TDictionaryWriter().Add(QuarterTexture("q"))));
  }

  void Maximise() {
    ShowWindow(Main(), SW_MAXIMIZE);
    Pump();
  }

private:
  void Step(const std::function<void()>& step) {
    step();
    Pump();
  }
};

struct TRedrawCase {
  const char* What;
  std::function<void(RedrawTest&)> Steps;
};

TEST_F(RedrawTest, WhatMovesIsDrawnAnew) {
  const TRedrawCase cases[] = {
      {"the window's edge dragged", [](RedrawTest& t) { t.DragTheEdge(); }},
      {"maximised after a drag of the edge", [](RedrawTest& t) { t.DragTheEdge(); t.Maximise(); }},
      {"the splitter dragged right and back", [](RedrawTest& t) { t.DragTheSplitter(60); t.DragTheSplitter(-60); }},
      {"a wide file, then a narrow one, maximised", [](RedrawTest& t) { t.Maximise(); t.OpenWideThenNarrow(); }},
  };
  Open(Write("two.txd", fixtures::TDictionaryWriter().Add(QuarterTexture("quarters")).Add(AlphaTexture("glass", "glassm"))));
  RECT restored;
  GetWindowRect(Main(), &restored);
  // The list's focus frame is drawn as the list has the keyboard, which a new load does
  // not draw again: nothing has the keyboard, so that only what moves can differ.
  SetFocus(nullptr);
  for (const TRedrawCase& c : cases) {
    ShowWindow(Main(), SW_RESTORE);
    SetWindowPos(Main(), nullptr, restored.left, restored.top, restored.right - restored.left,
                 restored.bottom - restored.top, SWP_NOZORDER);
    Pump();
    c.Steps(*this);
    int width = 0;
    const std::vector<std::uint32_t> stepwise = ClientPixels(Main(), width);
    RedrawWindow(Main(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const std::vector<std::uint32_t> anew = ClientPixels(Main(), width);
    ASSERT_EQ(stepwise.size(), anew.size()) << c.What;
    std::size_t differ = 0, first = 0;
    for (std::size_t k = stepwise.size(); k-- > 0;)
      if (stepwise[k] != anew[k]) ++differ, first = k;
    EXPECT_EQ(differ, 0u) << c.What << ": the first pixel that differs is at x " << first % width << ", y "
                          << first / width;
  }
}

}  // namespace quorbel::win32::testing
