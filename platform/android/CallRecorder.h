// CallRecorder: what a stand-in of a native library was asked, kept for tests to read
// back. Each call is recorded with its arguments as text (ValueText). Thread-safe.
//
//   CallRecorder<JavaCall> calls;
//   calls.Add(JavaCall::Of(method, args));
//   auto sets = calls.Of("setValue");      // in the order they came
#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaBridge.h"

namespace platform::android {

struct JavaCall {
    std::string method;
    std::vector<std::string> args;

    static JavaCall Of(std::string_view method, JavaArgs args) {
        JavaCall call{std::string(method), {}};
        for (const JavaValue& arg : args) call.args.push_back(ValueText(arg));
        return call;
    }
};

// `Call` is any record with a `method` text.
template <typename Call>
class CallRecorder {
public:
    void Add(Call call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    std::vector<Call> All() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::vector<Call> Of(std::string_view method) const {
        std::lock_guard lock(mutex_);
        std::vector<Call> matching;
        for (const Call& call : calls_) {
            if (call.method == method) matching.push_back(call);
        }
        return matching;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

}  // namespace platform::android
