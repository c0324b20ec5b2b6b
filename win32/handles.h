#pragma once
// Owners of Win32 handles: each frees its handle when it goes, on every way out of a
// scope, an exception included. A handle that a window owns (a child window, the menu of
// a window) is not wrapped: the window frees it.
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <utility>

namespace quorbel::win32 {

template <typename THandle, typename TFree, TFree Free>
class TOwned {
public:
  TOwned() = default;
  explicit TOwned(THandle handle) : FHandle(handle) {}
  TOwned(TOwned&& other) noexcept : FHandle(std::exchange(other.FHandle, nullptr)) {}
  TOwned& operator=(TOwned&& other) noexcept {
    Reset(std::exchange(other.FHandle, nullptr));
    return *this;
  }
  TOwned(const TOwned&) = delete;
  TOwned& operator=(const TOwned&) = delete;
  ~TOwned() { Reset(); }

  THandle Get() const { return FHandle; }
  explicit operator bool() const { return FHandle != nullptr; }
  void Reset(THandle handle = nullptr) {
    if (FHandle) Free(FHandle);
    FHandle = handle;
  }
  THandle Release() { return std::exchange(FHandle, nullptr); }

private:
  THandle FHandle = nullptr;
};

inline void FreeGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void FreeWindow(HWND window) { DestroyWindow(window); }
inline void FreeMenu(HMENU menu) { DestroyMenu(menu); }
inline void FreeAccelerators(HACCEL table) { DestroyAcceleratorTable(table); }
inline void FreeMemoryDC(HDC dc) { DeleteDC(dc); }
inline void FreeLocal(void* memory) { LocalFree(memory); }
inline void FreeDrop(HDROP drop) { DragFinish(drop); }

template <typename T>
using TGdiObject = TOwned<T, void (*)(HGDIOBJ), &FreeGdiObject>;
using TFont = TGdiObject<HFONT>;
using TBitmap = TGdiObject<HBITMAP>;
using TBrush = TGdiObject<HBRUSH>;
using TWindow = TOwned<HWND, void (*)(HWND), &FreeWindow>;
using TMenu = TOwned<HMENU, void (*)(HMENU), &FreeMenu>;
using TAccelerators = TOwned<HACCEL, void (*)(HACCEL), &FreeAccelerators>;
using TMemoryDC = TOwned<HDC, void (*)(HDC), &FreeMemoryDC>;
using TDrop = TOwned<HDROP, void (*)(HDROP), &FreeDrop>;

// LocalFree'd memory, such as the argument array of CommandLineToArgvW.
template <typename T>
class TLocalMemory : public TOwned<void*, void (*)(void*), &FreeLocal> {
public:
  explicit TLocalMemory(T* memory) : TOwned(memory) {}
  T* Data() const { return static_cast<T*>(Get()); }
};

// A window's device context for the length of a scope.
class TWindowDC {
public:
  explicit TWindowDC(HWND window) : FWindow(window), FDC(GetDC(window)) {}
  ~TWindowDC() { ReleaseDC(FWindow, FDC); }
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;
  HDC Get() const { return FDC; }

private:
  HWND FWindow;
  HDC FDC;
};

// BeginPaint and EndPaint.
class TPaint {
public:
  explicit TPaint(HWND window) : FWindow(window) { BeginPaint(window, &FPaint); }
  ~TPaint() { EndPaint(FWindow, &FPaint); }
  TPaint(const TPaint&) = delete;
  TPaint& operator=(const TPaint&) = delete;
  HDC DC() const { return FPaint.hdc; }
  const RECT& Area() const { return FPaint.rcPaint; }

private:
  HWND FWindow;
  PAINTSTRUCT FPaint{};
};

// An object selected into a device context until the scope ends.
class TSelection {
public:
  TSelection(HDC dc, HGDIOBJ object) : FDC(dc), FOld(SelectObject(dc, object)) {}
  ~TSelection() { SelectObject(FDC, FOld); }
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;

private:
  HDC FDC;
  HGDIOBJ FOld;
};

// COM on this thread (the shell's folder browser needs it), for the life of the object.
class TComApartment {
public:
  TComApartment() : FReady(SUCCEEDED(OleInitialize(nullptr))) {}
  ~TComApartment() {
    if (FReady) OleUninitialize();
  }
  TComApartment(const TComApartment&) = delete;
  TComApartment& operator=(const TComApartment&) = delete;

private:
  bool FReady;
};

}  // namespace quorbel::win32
