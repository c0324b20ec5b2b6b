#pragma once
// How wide the main window's left column is, shared by both windows: each measures in its
// own font and pixels, the rule is one.
namespace quorbel {

// The column takes the width its longest list line needs (longestLine: the line as drawn,
// with the list's frame and scroll bar), up to a third of the window's width; beyond that
// the list scrolls sideways. It is never narrower than least, the room the detail panel
// below the list needs.
int ListColumnWidth(int least, int longestLine, int windowWidth);

}  // namespace quorbel
