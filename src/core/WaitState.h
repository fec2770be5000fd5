#pragma once

/// Shows the hourglass and keeps the operator's input from every loaded window. It is not counted:
/// one EndWaitAll ends it however often it was begun, and ending it twice does no harm.
void BeginWaitAll();
void EndWaitAll();

/// The wait state from here to the end of the scope.
class WaitAll {
public:
    WaitAll() { BeginWaitAll(); }
    ~WaitAll() { EndWaitAll(); }
    WaitAll(const WaitAll&) = delete;
    WaitAll& operator=(const WaitAll&) = delete;
};
