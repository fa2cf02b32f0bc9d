// peak_rss OUT_FILE PROGRAM [ARGUMENT...]: runs the program and writes its
// peak resident memory in KiB, then the cpu time it used (user and system)
// in microseconds, to OUT_FILE on one line; exits with the program's status.
//
// The benchmark cannot start the program itself and read its figure: the
// peak the kernel reports for a child includes the memory of the process it
// was started from, up to the exec. Started from this small program instead,
// the child's peak is its own.
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

static long microseconds(const struct timeval& time) { return time.tv_sec * 1000000L + time.tv_usec; }

int main(int argc, char** argv) {
    if (argc < 3) {
        fputs("usage: peak_rss OUT_FILE PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return 2;
    FILE* out = fopen(argv[1], "w");
    if (out == nullptr) return 2;
    fprintf(out, "%ld %ld\n", usage.ru_maxrss, microseconds(usage.ru_utime) + microseconds(usage.ru_stime));
    fclose(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
