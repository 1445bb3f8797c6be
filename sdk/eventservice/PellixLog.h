// PellixLog: the analytics client's logger. Every line goes to the SDK debug log of the
// service Pellix, coloured: information grey (and only while the developer console is
// open), requests green, errors red.
//
//   PellixLog::Error(PellixLog::Format("{0}::{1}(PellixEvent) - {2}, Session is too long!", "SendEvent", name));
#pragma once

#include <string>
#include <string_view>

namespace Wrenfield::EventService {

class PellixLog {
public:
    static constexpr const char* CLASS_NAME = "PellixWrapper";

    static void Info(std::string_view text);
    static void Request(std::string_view text);
    static void Error(std::string_view text);

    // {0} is the client's class name, {1} the operation, {2} and {3} the extra texts.
    static std::string Format(std::string_view pattern, std::string_view operation, std::string_view second = {},
                              std::string_view third = {});
};

}  // namespace Wrenfield::EventService
