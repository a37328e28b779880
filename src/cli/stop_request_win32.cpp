#include <windows.h>

#include <atomic>

#include "cli/stop_request.h"

namespace fw::cli {
namespace {

std::atomic<bool> gStopRequested{false};

// Ctrl+C, Ctrl+Break and closing the console window. The handler takes itself away, so the next
// one ends the program as the system would.
BOOL WINAPI RequestStop(DWORD) {
    gStopRequested = true;
    SetConsoleCtrlHandler(RequestStop, FALSE);
    return TRUE;
}

}  // namespace

void ListenForStopRequest() {
    gStopRequested = false;
    SetConsoleCtrlHandler(RequestStop, TRUE);
}

bool StopRequested() {
    return gStopRequested;
}

void StopListening() {
    SetConsoleCtrlHandler(RequestStop, FALSE);
}

}  // namespace fw::cli
