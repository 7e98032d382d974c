#pragma once

#include "platform/console.h"
#include "platform/printer_port.h"

// Prints both titles (and the group name in double height, when there is one)
// at the pitch their length needs, replacing the stored titles by their
// justified forms; when they need more than the widest pitch holds, writes the
// too-long message to the console, sends nothing and returns false.
bool printTitleBlock(PrinterPort& port, Console& console);
