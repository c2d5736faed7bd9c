/* Preloaded into the programs of a test, it notes the file of every fsync and fdatasync, one
   "<pid> <path>" line each, in the file that KEST_FSYNC_LOG names, then flushes as asked. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void note(int fd) {
    const char* log = getenv("KEST_FSYNC_LOG");
    if (log == NULL) return;
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 0) return;
    path[n] = '\0';
    char line[4200];
    const int size = snprintf(line, sizeof line, "%d %s\n", (int)getpid(), path);
    const int out = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (out < 0) return;
    (void)!write(out, line, (size_t)size);
    close(out);
}

int fsync(int fd) {
    note(fd);
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    return real(fd);
}

int fdatasync(int fd) {
    note(fd);
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    return real(fd);
}
