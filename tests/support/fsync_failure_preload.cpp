// The failing flushes of runtime/fsync_failure.h, as a library a test preloads into a program.
#include "runtime/fsync_failure.h"
