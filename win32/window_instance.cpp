/*
 * Registers a window class under a name unless the module already has one, so it can be called
 * before each window is created.
 */
#include "win32/window_instance.h"

namespace quorbel::win32 {

void RegisterClassOnce(const wchar_t* name, WNDPROC procedure, UINT style, int background, HICON icon) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{sizeof existing};
  // The first registration wins: a later call's other arguments are ignored.
  if (GetClassInfoExW(instance, name, &existing)) return;
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Windows expects a system colour index plus one, which keeps index 0 distinct from a null
  // brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
  windowClass.lpszClassName = name;
  windowClass.hIcon = icon;
  RegisterClassExW(&windowClass);
}

}  // namespace quorbel::win32
