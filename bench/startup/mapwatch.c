/* Starts a program and prints the milliseconds until a top-level window
 * whose title contains the given text is mapped on the X display. */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* The monotonic clock is not set back or forward with the time of day, so differences between two
   calls are usable; a single value means nothing. */
static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

/* The comparison is a case-sensitive substring search. A window without a name does not match, and
   the string Xlib allocates is released here. */
static int title_matches(Display* d, Window w, const char* want) {
    char* name = NULL;
    int ok = 0;
    if (XFetchName(d, w, &name) && name) {
        ok = strstr(name, want) != NULL;
        XFree(name);
    }
    return ok;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: mapwatch TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "no display\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);
    /* Selected and synced before the fork, so that even a very fast program cannot map its window
       unnoticed. */
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);
    double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        /* Reached only if execvp fails; _exit skips the exit handlers and stdio buffers inherited
           from the parent. */
        _exit(127);
    }
    double deadline = start + 20000;
    for (;;) {
        /* XNextEvent blocks on an empty queue, so it is called only when events are pending;
           otherwise the deadline would not be checked. */
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type == MapNotify && title_matches(d, ev.xmap.window, argv[1])) {
                printf("%.1f\n", now_ms() - start);
                kill(pid, SIGTERM);
                waitpid(pid, NULL, 0);
                return 0;
            }
        }
        if (now_ms() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, NULL, 0);
            fprintf(stderr, "timeout\n");
            return 1;
        }
        /* Polling every 0.2 ms or so keeps the added delay small against the printed tenths of a
           millisecond. */
        usleep(200);
    }
}
