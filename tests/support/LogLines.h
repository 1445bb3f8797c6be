// Collects the log lines written while it lives, by level.
//
//   testing_support::LogLines log;
//   DoSomething();
//   EXPECT_TRUE(log.Has("Timer target value is set to 0"));
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

struct LogLines {
    LogLines() {
        id = engine::Log::Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            (type == engine::LogType::Error || type == engine::LogType::Exception ? errors
             : type == engine::LogType::Warning                                    ? warnings
                                                                                   : infos)
                .emplace_back(message);
        });
    }
    ~LogLines() { engine::Log::Unsubscribe(id); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // Any line of any level holds the text.
    bool Has(const std::string& text) const {
        for (const auto* list : {&infos, &warnings, &errors}) {
            if (std::any_of(list->begin(), list->end(), [&](const std::string& line) { return line.find(text) != std::string::npos; })) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> infos, warnings, errors;
    std::uint64_t id = 0;
};

}  // namespace testing_support
