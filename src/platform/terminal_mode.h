#pragma once

#include <unistd.h>

// While it lives, puts the terminal on fd into single-key mode: each key is
// delivered at once, nothing is echoed, and Control-C and the other signal
// keys are ordinary bytes. The exact previous settings come back when it
// ends and at exit. A signal whose default action ends the program puts them
// back first and then ends the program with that signal; SIGTSTP puts them
// back and stops, and on SIGCONT, when in the foreground, single-key mode is
// set again from the terminal's settings of that moment. On anything that is
// not a terminal, or while another guard is active, it does nothing.
class SingleKeyMode {
public:
    // Saves fd's settings and switches it to single-key mode; does nothing when it cannot.
    explicit SingleKeyMode(int fd = STDIN_FILENO);
    // Puts back exactly the settings saved last, when this guard changed them.
    ~SingleKeyMode();
    SingleKeyMode(const SingleKeyMode&) = delete;
    SingleKeyMode& operator=(const SingleKeyMode&) = delete;

private:
    bool owner_ = false;
};
