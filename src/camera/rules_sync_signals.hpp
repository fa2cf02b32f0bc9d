// The three digital sync signals as data: their direction and format flags,
// the options that allow them, and their messages. Shared by the direction
// and the format rules.
#pragma once

namespace grabtune {

enum class SyncSignal : int { hsync, vsync, csync };

struct SyncSignalInfo {
    int in, out;               // SYC_x_IN, SYC_x_OUT
    int in_option, out_option;
    int both_option;           // may be input and output at once
    const char* general_message;
    const char* both_message;
    int ttl[2];                // input and output flags of each format
    int rs422[2];
};

extern const SyncSignalInfo sync_signals[3];  // in the order of SyncSignal

inline const SyncSignalInfo& signal_info(SyncSignal signal) {
    return sync_signals[static_cast<int>(signal)];
}

}  // namespace grabtune
