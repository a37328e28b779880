/*
 * Notes SIGINT or SIGTERM in a flag that StopRequested polls.
 */
#include "cli/stop_request.h"

#include <csignal>

namespace fw::cli {
namespace {

volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void RequestStop(int) {
    gStopRequested = 1;
}

}  // namespace

void ListenForStopRequest() {
    gStopRequested = 0;
    struct sigaction action {};
    action.sa_handler = RequestStop;
    // SA_RESETHAND restores the default action as the handler is entered, which is what makes the
    // second signal end the program.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested() {
    return gStopRequested != 0;
}

void StopListening() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

}  // namespace fw::cli
