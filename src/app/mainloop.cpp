// Start-up and the main menu. Every screen returns here; the loop ends on the answer 4, at the end
// of input, or once the output can no longer be written.
#include "app/mainloop.h"

#include "array/listing.h"
#include "console/console.h"

namespace sortlab {

void MAINLOOP() {
    bool GOING = true;
    while (GOING) {
        CLRSCR();
        WRITELINE("-----------------------");
        WRITELINE("Laboratornaya rabota #2");
        WRITELINE("1. Zapolnenie Massivov");
        WRITELINE("2. Metodi Sortirovki");
        WRITELINE("3. Prosmotr massiva");
        WRITELINE("4. Exit");
        WRITELINE("-----------------------");
        if (READANSWER(SEL) == Read::END) {
            return;
        }
        switch (SEL) {
            case 3:
                GOING = VIEW();
                break;
            case 4:
                return;  // the menu and the typed 4 stay on the screen
            default:
                break;  // no choice: the menu is drawn again
        }
    }
}

int START() {
    OPENCONSOLE();
    CLRSCR();
    MAINLOOP();
    return CLOSECONSOLE();
}

}  // namespace sortlab
