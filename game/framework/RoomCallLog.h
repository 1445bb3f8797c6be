// RoomCallLog: the room's parts that are not built yet stand in as classes of their real
// names whose members only note that they were called, in order. Tests read the notes to
// see the room's start and exit orders; the real classes replace the notes as they come.
//
//   RoomCallLog::Record("ShopController.Initialize");
//   EXPECT_EQ(RoomCallLog::Calls(), expected);
#pragma once

#include <string>
#include <vector>

namespace RoomCallLog {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
inline void Record(std::string call) { Calls().push_back(std::move(call)); }
inline void Clear() { Calls().clear(); }

}  // namespace RoomCallLog
