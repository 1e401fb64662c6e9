// Start-up and the main menu. Every screen returns here; the loop ends on the answer 4, at the end
// of input, or once the output can no longer be written.
#include "app/mainloop.h"

#include "array/listing.h"
#include "console/console.h"
#include "fill/fill.h"
#include "sort/sort.h"

namespace sortlab {

void MAINLOOP() {
    bool GOING = true;
    while (GOING) {
        if (MENU({RULE, "Laboratornaya rabota #2", "1. Zapolnenie Massivov", "2. Metodi Sortirovki",
                  "3. Prosmotr massiva", "4. Exit", RULE},
                 SEL) == Read::END) {
            return;
        }
        switch (SEL) {
            case 1:
                GOING = FILLMENU();
                break;
            case 2:
                GOING = SORTMENU();
                break;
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
    RNG.seed(UPTIME());  // the milliseconds since the system started, truncated to 32 bits
    MAINLOOP();
    return CLOSECONSOLE();
}

}  // namespace sortlab
