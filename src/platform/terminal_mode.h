#pragma once

#include <unistd.h>

// While it lives, puts the terminal on fd into single-key mode: each key is
// delivered at once, nothing is echoed, and Control-C and the other signal
// keys are ordinary bytes. The exact previous settings come back when it
// ends, at exit, and on SIGTERM, SIGHUP or SIGINT. On anything that is not a
// terminal, or while another guard is active, it does nothing. (SIGQUIT is
// handled the same way.)
class SingleKeyMode {
public:
    // Saves fd's settings and switches it to single-key mode; does nothing when it cannot.
    explicit SingleKeyMode(int fd = STDIN_FILENO);
    // Puts back exactly the settings saved on entry, when this guard changed them.
    ~SingleKeyMode();
    SingleKeyMode(const SingleKeyMode&) = delete;
    SingleKeyMode& operator=(const SingleKeyMode&) = delete;

private:
    bool active_ = false;
};
