// The toolkit's one way of failing: a message on standard error and the end of the process.
// Relies only on the C standard library.
#include "mui/mui.h"

#include <cstdio>
#include <cstdlib>

void muiFatal(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    // Toolkit errors end the program with the normal status, not a failure one.
    std::exit(0);
}
