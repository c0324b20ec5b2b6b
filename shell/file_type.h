#pragma once
// The names under which Quorbel announces the dictionary file type to the desktop.
// The installed files in shell/desktop/ use the same names.

namespace quorbel {

inline constexpr const char* TxdMimeType = "application/x-gta-txd";
inline constexpr const char* TxdDescription = "GTA3/VC Texture Archive";
inline constexpr const char* DesktopFileName = "quorbel.desktop";
inline constexpr const char* MimePackageFileName = "quorbel.xml";

}  // namespace quorbel
