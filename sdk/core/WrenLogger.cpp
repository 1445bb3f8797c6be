/*
 * Builds one line of text from a message, an optional tag and an optional engine object, and
 * passes it to the engine's log at the level of the method called. Compose fills numbered
 * placeholders for the formatted variant. The configuration is read from a resource on first
 * request and cached behind a mutex until it is reset.
 */
#include "sdk/core/WrenLogger.h"

#include <memory>
#include <mutex>

#include "engine/resources/Resources.h"

namespace Wrenfield::Logging {
namespace {

// Tag "AppConfig", message "slow answer" and an object named "Menu" give "AppConfig: slow answer
// (Menu)"; an empty tag or a null context leaves out its part together with the punctuation.
std::string WithTagAndContext(std::string_view message, std::string_view tag, const engine::Object* context) {
    std::string text;
    if (!tag.empty()) {
        text.append(tag);
        text.append(": ");
    }
    text.append(message);
    if (context != nullptr) {
        text.append(" (");
        text.append(context->Name());
        text.append(")");
    }
    return text;
}

std::mutex configMutex;
std::unique_ptr<LogConfig> cachedConfig;

LogConfig LoadConfig() {
    LogConfig config;
    // A missing asset, one that is not a JSON object and one without an integer "selectedlogType"
    // all leave the default, in which every flag is set.
    if (!engine::Resources::Exists("LogConfig")) return config;
    const auto json = engine::Resources::LoadJson("LogConfig");
    if (json && json->is_object()) {
        const auto it = json->find("selectedlogType");
        if (it != json->end() && it->is_number_integer()) {
            config.selectedlogType = static_cast<LogType>(it->get<int>());
        }
    }
    return config;
}

}  // namespace

// With 5 selected (Info and Error), asking for Info|Error gives 5 & 5 = 5, true; asking for
// Info|Warning gives 5 & 3 = 1, which is not 3, so false.
bool LogConfig::IsLogTypeEnabled(LogType flags) const { return (selectedlogType & flags) == flags; }

void WrenLogger::Log(std::string_view message, std::string_view tag, const engine::Object* context) {
    engine::Log::Info(WithTagAndContext(message, tag, context));
}

void WrenLogger::LogWarning(std::string_view message, std::string_view tag, const engine::Object* context) {
    engine::Log::Warning(WithTagAndContext(message, tag, context));
}

void WrenLogger::LogError(std::string_view message, std::string_view tag, const engine::Object* context) {
    engine::Log::Error(WithTagAndContext(message, tag, context));
}

void WrenLogger::LogException(const std::exception& failure, const engine::Object* context) {
    engine::Log::Exception(WithTagAndContext(failure.what(), {}, context));
}

void WrenLogger::LogException(std::exception_ptr failure, const engine::Object* context) {
    if (!failure) return;
    try {
        // An exception_ptr cannot be looked into directly, so it is thrown again here to find out
        // whether it carries a what() text.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        LogException(e, context);
    } catch (...) {
        engine::Log::Exception(WithTagAndContext("unknown exception", {}, context));
    }
}

std::string WrenLogger::Compose(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are handled before placeholders, so "{{{0}}}" with "a" gives "{a}": the
        // first pair yields a brace, then the placeholder is filled, then the last pair yields a
        // brace.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        // {index} or {index:format}; the format part is not interpreted.
        std::size_t j = i + 1;
        std::size_t index = 0;
        bool digits = false;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
            index = index * 10 + static_cast<std::size_t>(format[j] - '0');
            digits = true;
            ++j;
        }
        const std::size_t close = format.find('}', j);
        // Only the opening brace is copied here; the loop then copies the rest as ordinary text,
        // so "{5}" with two arguments comes out as "{5}".
        if (!digits || close == std::string_view::npos || index >= arguments.size()) {
            out.push_back(c);  // not a placeholder we can fill: keep it as written
            continue;
        }
        out.append(arguments[index]);
        // Jumps to the closing brace, which skips any format part: "{0:N2}" with "3" gives "3".
        i = close;
    }
    return out;
}

const LogConfig& WrenLogger::LogConfig() {
    std::lock_guard lock(configMutex);
    // The type is qualified because inside this class the plain name LogConfig means this method.
    // Loading happens under the lock, so threads that arrive together load the asset once.
    if (!cachedConfig) cachedConfig = std::make_unique<Logging::LogConfig>(LoadConfig());
    return *cachedConfig;
}

void WrenLogger::ResetLogConfig() {
    std::lock_guard lock(configMutex);
    // Destroys the cached object, so a reference obtained from LogConfig() must not be used after
    // this.
    cachedConfig.reset();
}

}  // namespace Wrenfield::Logging
