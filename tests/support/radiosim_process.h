#pragma once
// Starts the radio simulator as a separate process for a test and stops it afterwards.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace fw::test {

class RadioSimProcess {
  public:
    using Clock = std::chrono::steady_clock;
    // Starts radiosim with `args` and waits for it to print its line's path. On failure
    // Started() is false and Error() says why.
    explicit RadioSimProcess(const std::vector<std::string>& args);
    ~RadioSimProcess();
    RadioSimProcess(const RadioSimProcess&) = delete;
    RadioSimProcess& operator=(const RadioSimProcess&) = delete;

    bool Started() const { return pid_ > 0 && !path_.empty(); }
    const std::string& Error() const { return error_; }
    // The pseudo-terminal the host opens.
    const std::string& Path() const { return path_; }
    // Stops the simulator (SIGTERM) and waits for it; true when it exited normally.
    bool Stop();
    // Kills the simulator at once (SIGKILL), as a crash would: its end of the line vanishes
    // without the orderly close of --hangup-after.
    void Kill();

  private:
    pid_t pid_ = -1;
    std::string path_;
    std::string error_;
};

std::string BinaryDir();
std::string RadioSimPath();
std::string CliPath();

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);

// Runs a program, capturing its standard output and standard error; status is its exit status
// (or -1). A program named without a slash is looked up in PATH. The variables named in
// `dropEnv` are left out of the program's environment, to run it as it would run without them.
struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};
ProcessResult RunProcess(const std::vector<std::string>& argv, int timeoutSeconds = 60,
                         const std::vector<std::string>& dropEnv = {});

}  // namespace fw::test
