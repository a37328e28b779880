/*
 * Starts child processes with posix_spawnp, with their standard output and error on pipes and
 * selected environment variables left out. RadioSimProcess starts radiosim, reads the first line
 * it prints as the path of its line, and stops it with SIGTERM or SIGKILL. RunProcess collects
 * both streams until they close or a deadline passes, then reaps the child. Binaries are found in
 * FW_BINARY_DIR from the environment, or else in the built-in directory.
 */
#include "support/radiosim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

// The process environment that EnvironmentWithout copies from.
extern char** environ;

namespace fw::test {
namespace {

// A null-terminated array of the strings, as exec takes its arguments and environment.
std::vector<char*> CStrings(std::vector<std::string>& args) {
    // The pointers point into the strings of args, so args must outlive the returned vector and
    // must not be changed while it is used.
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    // exec and posix_spawn find the end of argv and envp by a null entry.
    argv.push_back(nullptr);
    return argv;
}

// This process's environment without the variables named in `drop`.
std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& drop) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The name is the text before the first '='; an entry without '=' is taken whole as its
        // name.
        const std::string name = entry.substr(0, entry.find('='));
        if (std::find(drop.begin(), drop.end(), name) == drop.end()) {
            env.push_back(entry);
        }
    }
    return env;
}

// Spawns with stdout and stderr on pipes (either may be null to inherit), in this process's
// environment less the variables named in `dropEnv`.
pid_t Spawn(std::vector<std::string> args, int* outFd, int* errFd,
            const std::vector<std::string>& dropEnv = {}) {
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    // O_CLOEXEC keeps the pipe ends out of the child. dup2 onto descriptors 1 and 2 gives the
    // child copies without that flag, so only those stay open in it.
    if ((outFd && pipe2(outPipe, O_CLOEXEC) != 0) || (errFd && pipe2(errPipe, O_CLOEXEC) != 0)) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd) {
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    }
    if (errFd) {
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    }
    pid_t pid = -1;
    auto argv = CStrings(args);
    auto env = EnvironmentWithout(dropEnv);
    auto envp = CStrings(env);
    // posix_spawnp searches PATH when argv[0] has no slash.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copy of the write end, so a read returns end-of-file once the child
    // has closed its own.
    if (outFd) {
        close(outPipe[1]);
        *outFd = outPipe[0];
    }
    if (errFd) {
        close(errPipe[1]);
        *errFd = errPipe[0];
    }
    return pid;
}

}  // namespace

std::string BinaryDir() {
    // A non-empty FW_BINARY_DIR in the environment takes precedence over the built-in
    // FW_BINARY_DIR.
    if (const char* dir = std::getenv("FW_BINARY_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    return FW_BINARY_DIR;
}
std::string RadioSimPath() {
    return BinaryDir() + "/radiosim";
}
std::string CliPath() {
    return BinaryDir() + "/freqwriter-cli";
}

RadioSimProcess::RadioSimProcess(const std::vector<std::string>& args) {
    std::vector<std::string> argv{RadioSimPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    int outFd = -1;
    // The second argument is null, so radiosim's standard error goes to the test's own.
    pid_ = Spawn(argv, &outFd, nullptr);
    if (pid_ <= 0) {
        error_ = "cannot start " + RadioSimPath();
        return;
    }
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Reads until a newline arrives or 10 seconds pass, polling in 100 ms steps so the deadline is
    // checked.
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{outFd, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buffer[256];
            const ssize_t n = read(outFd, buffer, sizeof buffer);
            // End-of-file or a read error ends the wait early.
            if (n <= 0) {
                break;
            }
            line.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Only the first line is wanted; nothing reads radiosim's standard output after this.
    close(outFd);
    // Anything after the newline is dropped: "/dev/pts/7\nready" gives the path "/dev/pts/7".
    if (auto nl = line.find('\n'); nl != std::string::npos) {
        path_ = line.substr(0, nl);
    } else {
        error_ = "radiosim printed no line path";
    }
}

RadioSimProcess::~RadioSimProcess() {
    Stop();
}

bool RadioSimProcess::Stop() {
    // False when radiosim never started or was already stopped or killed, which makes the
    // destructor's call after Stop harmless.
    if (pid_ <= 0) {
        return false;
    }
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // True only if radiosim handles SIGTERM and exits with status 0. A process ended by the signal
    // itself is not WIFEXITED.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RadioSimProcess::Kill() {
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGKILL);
    // Waiting reaps the child so no zombie remains.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    // trunc replaces any earlier contents.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

ProcessResult RunProcess(const std::vector<std::string>& argv, int timeoutSeconds,
                         const std::vector<std::string>& dropEnv) {
    ProcessResult result;
    int outFd = -1;
    int errFd = -1;
    const pid_t pid = Spawn(argv, &outFd, &errFd, dropEnv);
    if (pid <= 0) {
        // A program that could not be started returns status -1 with empty output.
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool outOpen = true;
    bool errOpen = true;
    while ((outOpen || errOpen) && std::chrono::steady_clock::now() < deadline) {
        // poll ignores entries with a negative fd, so a stream that has ended is no longer
        // watched.
        pollfd p[2] = {{outOpen ? outFd : -1, POLLIN, 0}, {errOpen ? errFd : -1, POLLIN, 0}};
        // A timeout or an interrupted poll just goes round again to check the deadline.
        if (poll(p, 2, 100) <= 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            // At end-of-file revents reports a hang-up and read returns 0, which marks that stream
            // closed.
            if (p[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(p[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                (i == 0 ? outOpen : errOpen) = false;
            } else {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    close(outFd);
    close(errFd);
    // A stream still open here means the deadline passed. The child is killed, and its status then
    // becomes -1 because it did not exit normally.
    if (outOpen || errOpen) {
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace fw::test
