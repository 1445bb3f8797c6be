// StandInCall: one call a stand-in ad SDK was handed, with its arguments as text, kept
// for tests to read back (CallRecorder<StandInCall>).
#pragma once
#include <string>
#include <vector>

namespace platform::ads {

struct StandInCall {
    std::string method;
    std::vector<std::string> args;
};

}  // namespace platform::ads
