#pragma once
// The object behind a window of one of our classes: CreateWindowExW gets it as its
// creation parameter, and the window keeps it in its user data from WM_NCCREATE on.
#include <windows.h>

namespace quorbel::win32 {

template <typename T>
T* InstanceOf(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* instance = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(instance));
    return instance;
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Registers a window class of ours once per process; later calls do nothing.
void RegisterClassOnce(const wchar_t* name, WNDPROC procedure, UINT style, int background, HICON icon = nullptr);

}  // namespace quorbel::win32
