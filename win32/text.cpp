/*
 * Converts between the core's narrow strings and the UTF-16 that window calls take, and reads or
 * sets a window's text through those conversions.
 */
#include "win32/text.h"

#include "dictionary/native_path.h"

namespace quorbel::win32 {

std::wstring Latin1ToWide(std::string_view latin1) {
  std::wstring wide(latin1.size(), L'\0');
  // Without the unsigned cast, bytes from 0x80 up could sign-extend: 0xE9 must become 0x00E9, not
  // 0xFFE9.
  for (std::size_t k = 0; k < latin1.size(); ++k) wide[k] = static_cast<unsigned char>(latin1[k]);
  return wide;
}

std::wstring WideText(const char* utf8) { return Utf8ToWide(utf8); }

std::wstring WindowText(HWND window) {
  // The reported length leaves out the terminating zero, hence the extra place; the resize then
  // trims to the count really copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string WindowTextUtf8(HWND window) { return WideToUtf8(WindowText(window)); }

void SetWindowTextUtf8(HWND window, const std::string& utf8) { SetWindowTextW(window, Utf8ToWide(utf8).c_str()); }

}  // namespace quorbel::win32
