#pragma once
// The fixed texts of both windows, in one place so that the Qt window and the Win32
// window show the same words: menu captions with their mnemonics, shortcuts, control
// captions, dialog filters and titles. Texts the core builds at run time (titles with a
// file name, status lines, detail labels, questions) come from TViewerCore instead.
#include <array>

namespace quorbel::captions {

inline constexpr const char* ApplicationTitle = "Quorbel";
// The window title without a dictionary, and the start of every other title.
inline constexpr const char* WindowTitleBase = "Quorbel 1.2";

// Main menu. Shortcut texts are as the platforms print them ("Ctrl+O").
struct TMenuItem {
  const char* Caption;
  const char* Shortcut;  // "" for none
};
inline constexpr const char* File1 = "&File";
inline constexpr TMenuItem Open1{"&Open...", "Ctrl+O"};
inline constexpr const char* Extract1 = "E&xtract";
inline constexpr TMenuItem SaveImage1{"&Actual Image...", "Ctrl+S"};
inline constexpr TMenuItem AllTexturesinfile1{"&Several Textures...", "Ctrl+E"};
inline constexpr TMenuItem Exit1{"&Exit", "Ctrl+X"};
// Save takes Shift+F12, Save's other standard key (Microsoft Office's and that of the programs
// that follow its keys), since Ctrl+S is Actual Image's and Ctrl+Shift+S means Save As
// elsewhere.
inline constexpr TMenuItem Save1{"&Save", "Shift+F12"};
inline constexpr TMenuItem SaveAs1{"Save &As...", ""};
// The Edit menu, between File and Options. Shortcuts other than Ctrl with a letter are
// spelled as Qt spells them ("F2", "Del").
inline constexpr const char* Edit1 = "&Edit";
inline constexpr TMenuItem Undo1{"&Undo", "Ctrl+Z"};
inline constexpr TMenuItem ImportImage1{"&Import Image...", "Ctrl+I"};
inline constexpr TMenuItem ReplaceWithImage1{"Re&place with Image...", ""};
inline constexpr TMenuItem Rename1{"Re&name...", "F2"};
inline constexpr TMenuItem Delete1{"&Delete", "Del"};
inline constexpr const char* Image2 = "&Options";
inline constexpr TMenuItem Reload1{"&Reload", "Ctrl+R"};
inline constexpr TMenuItem Stretch1{"&Stretch Image", ""};
inline constexpr TMenuItem DecodeAllFormats1{"&Decode All Formats", ""};
inline constexpr TMenuItem RegisterFileType1{"&Register &File Type", ""};
inline constexpr const char* Help1 = "&Help";
inline constexpr TMenuItem About1{"&About...", ""};

// The left panel of the main window.
inline constexpr const char* cbxAlpha = "Draw &Alpha Channel";
inline constexpr const char* Label1 = "Mipmap Level:";
inline constexpr const char* Label4 = "Name:";
inline constexpr const char* Label2 = "Dimensions: ";
inline constexpr const char* Label3 = "Format:";

// File dialogs: "Description|*.ext" pairs.
inline constexpr const char* OpenFilter = "GTA VC Texture Dictionaries|*.txd|GTA Image Archives (*.img)|*.img";
inline constexpr const char* OpenDefaultExt = "txd";
inline constexpr const char* SaveFilter =
    "24bit Windows Bitmap (*.bmp)|*.bmp|Compressed JPEG (*.jpg)|*.jpg|32bit Targa Bitmap (*.tga)|*.tga|"
    "Portable Network Graphics (*.png)|*.png|DirectDraw Surface, as stored (*.dds)|*.dds";
inline constexpr const char* SaveDefaultExt = "bmp";
// The save dialog's type that writes the texture's stored levels rather than the picture.
inline constexpr int SaveDdsType = 5;
// Images a texture is made from, and dictionaries written by Save As.
inline constexpr const char* ImageFilter =
    "Images (*.png *.jpg *.jpeg *.bmp *.tga *.dds)|*.png;*.jpg;*.jpeg;*.bmp;*.tga;*.dds|All files (*.*)|*.*";
inline constexpr const char* DictionaryFilter = "GTA VC Texture Dictionaries|*.txd";
inline constexpr const char* DictionaryDefaultExt = "txd";
// The title of Save As, told apart from the picture's save dialog, which keeps the
// platform's own title.
inline constexpr const char* SaveDictionaryTitle = "Save Dictionary As";
// The questions and the box of the edit commands.
inline constexpr const char* RenameCaption = "Rename Texture";
inline constexpr const char* RenamePrompt = "New name:";
inline constexpr const char* RenameAlphaPrompt = "New alpha name:";
inline constexpr const char* DeleteCaption = "Delete Texture";
// The buttons of the text box where a window draws its own, spelled as the system's boxes
// spell them, without mnemonics: Enter and Escape stand in.
inline constexpr const char* TextBoxOK = "OK";
inline constexpr const char* TextBoxCancel = "Cancel";

// The batch extract dialog (its caption is set when it opens).
namespace batch {
inline constexpr const char* Caption = "Quorbel - Batch Extract";
inline constexpr const char* Label1 = "Choose the textures you want to extract:";
inline constexpr const char* Button1 = "&All";
inline constexpr const char* Button2 = "&None";
inline constexpr const char* Button3 = "&Invert";
inline constexpr const char* Label2 = "Destination directory:";
inline constexpr const char* Button4 = "...";
inline constexpr const char* cbx1 = "Create sub directory";  // until the dialog opens
inline constexpr const char* cbx2 = "Export alphas if available";
inline constexpr const char* cbx3 = "Overwrite existing files";
// The ticks the three check boxes start with, each time the dialog opens.
inline constexpr bool cbx1Checked = false;
inline constexpr bool cbx2Checked = true;
inline constexpr bool cbx3Checked = true;
inline constexpr const char* Label4 = "(Only mipmaps level 0 are exported!)";
inline constexpr const char* Label3 = "Export as...";
inline constexpr std::array<const char*, 4> cmbx = {
    "24bit Windows Bitmap (*.bmp)", "Compressed JPEG (*.jpg)", "32bit Targa Bitmap (*.tga)",
    "Portable Network Graphics (*.png)"};
inline constexpr const char* Button6 = "&Cancel";
inline constexpr const char* Button5 = "&Export";
inline constexpr const char* BrowseTitle = "Choose destination directory:";
}  // namespace batch

}  // namespace quorbel::captions

namespace quorbel::captions::chooser {
// The chooser of a dictionary inside an IMG archive.
inline constexpr const char* Caption = "Quorbel - Open from Archive";
inline constexpr const char* LabelBefore = "Choose a texture dictionary in ";  // then the archive's name
inline constexpr const char* LabelAfter = ":";
inline constexpr const char* FilterHint = "Type to filter";
inline constexpr const char* Open = "&Open";
inline constexpr const char* Cancel = "&Cancel";
}  // namespace quorbel::captions::chooser
