#include "app/cli/program.h"

#include <exception>
#include <new>

int runProgram(const Reporter& reporter, std::ostream& err, const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return reporter.fail(err, "out of memory", kExitFailure);
    } catch (const std::exception& error) {
        // Nothing else is expected to throw; should it, the run still ends with one line.
        return reporter.fail(err, error.what(), kExitFailure);
    }
}
