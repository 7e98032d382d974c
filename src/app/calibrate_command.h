#pragma once
// cassfold calibrate: a measured calibration page kept as a queue's correction.

#include <ostream>
#include <string>

// cassfold calibrate QUEUE --measured=WxH [--offset=X,Y] [--back-offset=X,Y]:
// keeps what a calibration page printed by QUEUE measured as that queue's
// correction in printers.ini.

// Runs the command with argc words of argv (the word "calibrate" first),
// writing to out and err; the file is the one of configHome (see
// document::printerProfilesPath: $XDG_CONFIG_HOME, else home's .config).
// Other queues' corrections are kept; a file that cannot be read back is
// left as it is. Returns the exit status.
int runCalibrate(int argc, char** argv, std::ostream& out, std::ostream& err, const char* xdgConfigHome,
                 const char* home);
// The command's --help text.
std::string calibrateUsageText();
