#pragma once
// A stop asked for by the user (Ctrl+C, or the system ending the program), so that long work
// such as the programming station ends between radios instead of in the middle of one. The first
// request is noted; after it the system's own handling is back, so a second Ctrl+C ends the
// program at once, the way a user expects when the first one seems to do nothing.

namespace fw::cli {

// Clears any earlier request and starts listening.
void ListenForStopRequest();

bool StopRequested();

// Gives Ctrl+C back to the system's own handling.
void StopListening();

}  // namespace fw::cli
