// freqwriter-cli read when the line drops while the radio is to answer the password: exit 4 and
// one line saying the line was closed, not "密码错误！" and exit 3.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/radiosim_process.h"
#include "support/temp_dir.h"

extern char** environ;

namespace fw {
namespace {

using namespace std::chrono_literals;

// Collects each line that starts at a "freqwriter-cli:" prefix, up to its newline. If the last
// line has no newline, start becomes npos and the loop ends.
std::vector<std::string> ErrorLines(const std::string& err) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while ((start = err.find("freqwriter-cli:", start)) != std::string::npos) {
        const std::size_t end = err.find('\n', start);
        lines.push_back(err.substr(start, end - start));
        start = end;
    }
    return lines;
}

// A password message in the --trace output: "> " and 13 bytes.
bool PasswordSent(const std::string& err) {
    std::size_t at = 0;
    while ((at = err.find(" > ", at)) != std::string::npos) {
        const std::size_t end = err.find('\n', at);
        if (end == std::string::npos)
            return false;
        // From the space before '>', the line is 3 characters of prefix plus 13 bytes of two hex
        // digits and a separating space, less the final space: 3 + 39 - 1 = 41. A line with no
        // newline yet returns false, so a later read can complete it.
        if (end - at == 3 + 13 * 3 - 1)
            return true;
        at = end;
    }
    return false;
}

// Runs the CLI with `argv`; once its trace shows the password message, `onPassword` runs. The
// standard error and the exit status come back.
test::ProcessResult RunUntilPassword(const std::vector<std::string>& argv,
                                     const std::function<void()>& onPassword) {
    test::ProcessResult result;
    int pipeFds[2];
    // O_CLOEXEC keeps both pipe ends out of the child. Only the dup2 copy on its standard error
    // stays open there.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return result;
    }
    bool fired = false;
    // The 30 second limit kills a CLI that hangs. The loop then ends, and waitpid still reaps the
    // process.
    const auto limit = std::chrono::steady_clock::now() + 30s;
    char buffer[4096];
    for (;;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (std::chrono::steady_clock::now() > limit) {
            ::kill(pid, SIGKILL);
            break;
        }
        // Polls in 100 ms steps, so the time limit is checked even while the CLI prints nothing.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        result.err.append(buffer, static_cast<std::size_t>(n));
        // The whole output gathered so far is searched, because the password line may arrive split
        // across reads. The fired flag makes onPassword run once, 100 ms after the line is seen.
        if (!fired && PasswordSent(result.err)) {
            fired = true;
            std::this_thread::sleep_for(100ms);
            onPassword();
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A CLI ended by a signal reports -1, so it cannot pass the check for status 4.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

struct Case {
    const char* name;
    bool hangUp;  // the radio closes the line after the handshake; otherwise it is killed
    bool english;
    const char* prompt;
};

TEST(CliLineFault, TheLineClosedAtThePasswordStepIsALinkFault) {
    test::TempDir dir;
    const Case cases[] = {
        {"hang-up, Chinese", true, false, "请检查所有连线和端口设置"},
        {"hang-up, English", true, true, "Please check the connection and the port setting"},
        {"killed, Chinese", false, false, "请检查所有连线和端口设置"},
        {"killed, English", false, true, "Please check the connection and the port setting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The simulator expects password 9 while the CLI sends 8. In the hang-up cases the
        // simulator instead closes the line after the handshake, before any answer to the
        // password.
        std::vector<std::string> simArgs{"--no-pace", "--password", "9"};
        if (c.hangUp)
            simArgs = {"--no-pace", "--hangup-after", "1"};
        test::RadioSimProcess sim(simArgs);
        ASSERT_TRUE(sim.Started()) << sim.Error();
        std::vector<std::string> argv{test::CliPath(),     "read",       "--port", sim.Path(), "-o",
                                      dir.Path("plan.qz"), "--password", "8",      "--trace"};
        if (c.english)
            argv.push_back("--english");
        // In the killed cases the simulator is killed only after the password message appears in
        // the trace, so the line drops while the answer is awaited.
        const auto result = RunUntilPassword(argv, [&] {
            if (!c.hangUp)
                sim.Kill();
        });
        EXPECT_EQ(result.status, 4) << result.err;
        const auto lines = ErrorLines(result.err);
        ASSERT_EQ(lines.size(), 1u) << result.err;
        EXPECT_NE(lines[0].find(c.prompt), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("the line was closed"), std::string::npos) << lines[0];
        // The drop must not be reported as a wrong password.
        EXPECT_EQ(result.err.find("密码错误"), std::string::npos) << result.err;
        // A failed read leaves the plan file empty.
        EXPECT_TRUE(test::ReadFile(dir.Path("plan.qz")).empty());
    }
}

}  // namespace
}  // namespace fw
