// Start-up: whole runs of the game that open no window, against a plain
// program linked to Box2D and SQLite that steps a world and opens a database
// (bench_plain_program), each started afresh as a user starts it. The game is
// timed as built (the front end a module, loaded only for a window or a
// picture) and as a build that links the front end in, to show what loading
// SDL and all it brings costs a run that never uses it. The commands take
// turns, a different one first each round; medians of the rounds.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "measure.h"

using namespace sbbench;
namespace fs = std::filesystem;

extern char** environ;

namespace {

struct Command {
    std::string label;
    std::vector<std::string> argv;
    std::vector<double> wall{}, cpu{};  // milliseconds
};

// Runs the command to its end with its output thrown away; wall and CPU
// time of the child in milliseconds.
void runOnce(Command& c) {
    std::vector<char*> argv;
    for (auto& a : c.argv) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    auto t0 = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + c.argv[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double wall = secondsSince(t0) * 1e3;
    posix_spawn_file_actions_destroy(&io);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(c.label + " failed");
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
    c.wall.push_back(wall);
    c.cpu.push_back(ms(usage.ru_utime) + ms(usage.ru_stime));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 60;
    printMachine();
    const fs::path tmp = fs::temp_directory_path() / ("sb-bench-startup-" + std::to_string(getpid()));
    fs::create_directories(tmp);
    const std::string plainDb = (tmp / "plain.db").string(), save = (tmp / "save.db").string();
    const std::string assets = SB_ASSET_DIR;

    std::vector<Command> cmds = {
        {"plain program (Box2D + SQLite)", {SB_PLAIN_PROGRAM, plainDb}},
        {"stompball --list-components", {SB_STOMPBALL, "--list-components"}},
        {"stompball headless, 1 frame of clevel1",
         {SB_STOMPBALL, "--headless", "--scene", "clevel1", "--frames", "1", "--store", save, "--assets", assets}},
        {"front end linked in: --list-components", {SB_STOMPBALL_LINKED, "--list-components"}},
        {"front end linked in: headless, 1 frame",
         {SB_STOMPBALL_LINKED, "--headless", "--scene", "clevel1", "--frames", "1", "--store", save, "--assets", assets}},
    };
    for (auto& c : cmds) runOnce(c);  // warm the page cache; not counted
    for (auto& c : cmds) c.wall.clear(), c.cpu.clear();
    for (int r = 0; r < rounds; ++r)
        for (std::size_t k = 0; k < cmds.size(); ++k) runOnce(cmds[(r + k) % cmds.size()]);

    std::printf("start-up: whole runs started afresh, medians of %d rounds taking turns\n", rounds);
    std::printf("%-42s %9s %9s %9s\n", "command", "wall ms", "CPU ms", "x plain");
    const double plain = median(cmds[0].wall);
    std::vector<double> ratio;
    for (auto& c : cmds) {
        ratio.push_back(median(c.wall) / plain);
        std::printf("%-42s %9.2f %9.2f %9.2f\n", c.label.c_str(), median(c.wall), median(c.cpu), ratio.back());
    }
    std::printf("goal --list-components within 1.5x of the plain program: %.2f   %s\n", ratio[1], verdict(ratio[1] <= 1.5));
    std::printf("goal headless 1-frame run within 3x of the plain program: %.2f   %s\n", ratio[2], verdict(ratio[2] <= 3));
    std::error_code ec;
    fs::remove_all(tmp, ec);
    return 0;
}
