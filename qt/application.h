#pragma once
// The application object as the program sets it up before its windows exist.
class QApplication;

namespace quorbel {

// Gives the application its title. Shared by the program and the tests that look at its
// windows through the window system.
void SetUpApplication(QApplication& application);

}  // namespace quorbel
