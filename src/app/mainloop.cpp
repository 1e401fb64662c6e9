// Start-up and the main menu. Every screen returns here; the loop ends on the answer 4, at the end
// of input, or once the output can no longer be written.
#include "app/mainloop.h"

#include "array/listing.h"
#include "console/console.h"
#include "console/platform.h"
#include "fill/fill.h"
#include "sort/sort.h"

namespace sortlab {
namespace {

constexpr std::string_view LINES[] = {RULE,
                                      "Laboratornaya rabota #2",
                                      "1. Zapolnenie Massivov",
                                      "2. Metodi Sortirovki",
                                      "3. Prosmotr massiva",
                                      "4. Exit",
                                      RULE};

}  // namespace

void MAINLOOP() {
    bool GOING = true;
    while (GOING) {
        if (MENU(MENUTEXT<LINES>, SEL) == Read::END) {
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
    OPENCONSOLE("sortlab");
    CLRSCR();
    RESET(UPTIME());  // the generator seeded with the milliseconds since the system started
    MAINLOOP();
    return CLOSECONSOLE();
}

}  // namespace sortlab
