// Start-up and the main loop: the program's only loop of control.
#pragma once

namespace sortlab {

void MAINLOOP();  // the main menu over and over until the answer 4 or the end of the session
int START();      // the whole run; returns the exit status

}  // namespace sortlab
