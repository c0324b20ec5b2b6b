// The window tests run on one thread with COM and the common controls, as quorbel.exe does.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "win32/handles.h"

int main(int argc, char** argv) {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  const quorbel::win32::TComApartment com;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
