#pragma once
// Scratch folders, folder snapshots and child runs of the game binary for the
// robustness tests.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
        if (!e.is_regular_file()) continue;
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

// Runs the game binary with arguments and extra environment ("NAME=value"),
// capturing what it prints.
inline ChildRun runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    TempDir io;
    const std::string outPath = io / "out", errPath = io / "err";
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (!freopen(outPath.c_str(), "w", stdout) || !freopen(errPath.c_str(), "w", stderr)) _exit(127);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv{const_cast<char*>(SB_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(SB_BINARY, argv.data());
        _exit(127);
    }
    ChildRun r;
    waitpid(pid, &r.status, 0);
    r.out = readBytes(outPath);
    r.err = readBytes(errPath);
    return r;
}

}  // namespace sbrobust
