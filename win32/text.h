#pragma once
// Texts between the core and the wide API. The core's texts are UTF-8 and go through
// Utf8ToWide; list lines are Latin-1, whose every byte is the code point of the same value.
#include <windows.h>

#include <string>
#include <string_view>

namespace quorbel::win32 {

std::wstring Latin1ToWide(std::string_view latin1);
std::wstring WideText(const char* utf8);

// A window's text (its title, a control's caption or content), and its UTF-8 form.
std::wstring WindowText(HWND window);
std::string WindowTextUtf8(HWND window);
void SetWindowTextUtf8(HWND window, const std::string& utf8);

}  // namespace quorbel::win32
