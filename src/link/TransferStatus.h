#pragma once

// The codes of the link's Status property (the state of the exchange under way) and of
// its LinkState.
struct TransferStatus {
    static constexpr int Idle = 0;
    static constexpr int Finished = 2;      // finished without result (also: cancelled and timed out)
    static constexpr int DumpList = 3;      // a dump-list text transfer is under way
    static constexpr int AwaitRead = 4;     // awaiting the reply to a read command
    static constexpr int AwaitWrite = 5;    // awaiting the reply to a write or control command
    static constexpr int Success = 6;
    static constexpr int Failure = 7;
    static constexpr int Cancelled = 8;
    static constexpr int Binary = 9;        // a binary (memory) transfer is under way

    // Codes under which an exchange waits for the instrument.
    static constexpr bool isAwaiting(int status)
    {
        return status == DumpList || status == AwaitRead || status == AwaitWrite || status == Binary;
    }
};

struct LinkStates {
    static constexpr int NoLink = 0;
    static constexpr int Connecting = 2;
    static constexpr int Connected = 3;
};
