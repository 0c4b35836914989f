#pragma once
// Scratch folders, folder snapshots and child runs of the game binary for the
// robustness tests.
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace sbrobust {

namespace fs = std::filesystem;

using sbtest::readBytes;
using sbtest::TempDir;

inline void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file under a folder: its contents and modification time.
struct FileState {
    std::string bytes;
    int64_t mtimeNs = 0;
    bool operator==(const FileState&) const = default;
};
using Snapshot = std::map<std::string, FileState>;  // path relative to the root

inline Snapshot snapshot(const fs::path& root) {
    Snapshot s;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        std::error_code ec;  // a link loop is no file
        if (!e.is_regular_file(ec)) continue;
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        s[fs::relative(e.path(), root).string()] = {readBytes(e.path()),
                                                    int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }
    return s;
}

struct ChildRun {
    int status = 0;  // as from waitpid
    std::string out, err;
    bool exited() const { return WIFEXITED(status); }
    int code() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    std::string describe() const {
        std::string s = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                            : "exit " + std::to_string(code());
        return s + "\n--- stdout:\n" + out + "--- stderr:\n" + err;
    }
};

// How a child run is held in: as an unprivileged user, so file permissions
// hold even when the tests run as root, and with a cap on the size of any
// file it writes, as on a full disk.
struct ChildLimits {
    bool unprivileged = false;
    rlim_t fileBytes = RLIM_INFINITY;
};
constexpr uid_t kUnprivileged = 65534;

// Runs the game binary with arguments and extra environment ("NAME=value"),
// capturing what it prints through pipes (a cap on file sizes leaves them be).
inline ChildRun runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                        const ChildLimits& limits = {}) {
    int out[2], err[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    if (pipe(err) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0) _exit(127);
        for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        if (limits.unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kUnprivileged) != 0 || setuid(kUnprivileged) != 0))
            _exit(126);
        if (limits.fileBytes != RLIM_INFINITY) {
            signal(SIGXFSZ, SIG_IGN);  // a write past the cap fails instead
            const rlimit cap{limits.fileBytes, limits.fileBytes};
            if (setrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(126);
        }
        std::vector<char*> argv{const_cast<char*>(SB_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(SB_BINARY, argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    ChildRun r;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&r.out, &r.err};
    for (int left = 2; left > 0;) {
        if (poll(fds, 2, -1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !fds[i].revents) continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                into[i]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --left;
            }
        }
    }
    waitpid(pid, &r.status, 0);
    return r;
}

}  // namespace sbrobust
