/*
 * Puts blocking questions to the X server over Qt's connection, and a failed reply becomes an
 * empty or absent value, not an error. Titles come back as raw property bytes. The search by
 * process walks the root window's direct children and keeps those with a matching _NET_WM_PID that
 * are viewable. A QGuiApplication on xcb must exist before the first call.
 */
#include "x_window_titles.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include <xcb/xcb.h>

namespace quorbel::testing {

namespace {

// Qt owns this connection, so callers must not disconnect it.
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) throw std::runtime_error("the application does not run on X11 (QT_QPA_PLATFORM=xcb)");
  return x11->connection();
}

template <typename TReply>
using TReplyPtr = std::unique_ptr<TReply, decltype(&std::free)>;

// xcb allocates replies with malloc and leaves freeing to the caller; a null reply is never passed
// to free.
template <typename TReply>
TReplyPtr<TReply> Owned(TReply* reply) {
  return TReplyPtr<TReply>(reply, &std::free);
}

xcb_atom_t Atom(const char* name) {
  xcb_connection_t* c = Connection();
  const auto reply = Owned(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::char_traits<char>::length(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The raw bytes of a property, empty when the window lacks it.
std::string PropertyBytes(WId window, xcb_atom_t property) {
  xcb_connection_t* c = Connection();
  // The length counts 32-bit units: 4096 reads at most 16384 bytes, and a longer value is cut
  // there.
  const auto reply = Owned(xcb_get_property_reply(
      c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window), property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
      nullptr));
  // Format 0 is the server's answer for a property that does not exist.
  if (!reply || reply->format == 0) return {};
  const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
  const int length = xcb_get_property_value_length(reply.get());
  return std::string(bytes, static_cast<std::size_t>(length));
}

bool IsMapped(xcb_window_t window) {
  xcb_connection_t* c = Connection();
  const auto reply = Owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<std::uint32_t> ProcessOf(xcb_window_t window) {
  static const xcb_atom_t netWmPid = Atom("_NET_WM_PID");
  const std::string bytes = PropertyBytes(window, netWmPid);
  // A single 32-bit value is 4 bytes, delivered in the client's byte order, so it can be copied as
  // is.
  if (bytes.size() != 4) return std::nullopt;
  std::uint32_t pid = 0;
  std::memcpy(&pid, bytes.data(), 4);
  return pid;
}

}  // namespace

TXTitles XTitlesOf(WId window) {
  // Atoms last as long as the server, so one lookup serves later calls.
  static const xcb_atom_t netWmName = Atom("_NET_WM_NAME");
  return {PropertyBytes(window, netWmName), PropertyBytes(window, XCB_ATOM_WM_NAME)};
}

std::vector<WId> XWindowsOfProcess(std::int64_t pid) {
  xcb_connection_t* c = Connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const auto tree = Owned(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
  std::vector<WId> windows;
  if (!tree) return windows;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  // A child destroyed since the tree was read gives no pid and is skipped.
  for (int k = 0; k < xcb_query_tree_children_length(tree.get()); ++k) {
    const std::optional<std::uint32_t> owner = ProcessOf(children[k]);
    if (owner && *owner == pid && IsMapped(children[k])) windows.push_back(children[k]);
  }
  return windows;
}

}  // namespace quorbel::testing
