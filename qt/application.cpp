#include "application.h"

#include <QApplication>

#include "qt/qt_dialogs.h"

namespace quorbel {

void SetUpApplication(QApplication& application) {
  // The name only. A display name would be appended by Qt, after a dash, to the title of
  // every window it hands to the window system, so that no title would read as given.
  application.setApplicationName(QString::fromLatin1(ApplicationTitle));
}

}  // namespace quorbel
