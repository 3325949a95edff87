#pragma once
// A full disk inside the test process: while it lives, no regular file may grow past a
// few bytes, so every write to a saved file fails as on a full disk, for the super-user too.
// Only the soft limit is lowered, so it can be raised again.
#include <signal.h>
#include <sys/resource.h>

namespace testsupport {

class FileSizeLimit {
public:
    FileSizeLimit()
    {
        getrlimit(RLIMIT_FSIZE, &before);
        previousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit full = before;
        full.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before{};
    sighandler_t previousHandler = SIG_DFL;
};

}
