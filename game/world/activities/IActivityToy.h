// IActivityToy: what the room's activity mode needs of the toy that runs an activity (the
// bath, the feeding chair): the room item it is, its analytics name, the creature it
// seats, and the end of the activity.
//
//   activities->StartActivity(bath, {4, 1}, {-3, 3}, 5.0f);   // from the toy itself
#pragma once

#include <string>

class AnimalBehaviour;
class UnlockableItem;

class IActivityToy {
public:
    virtual ~IActivityToy() = default;
    virtual UnlockableItem& ActivityItem() = 0;
    virtual const std::string& AnalyticsKey() const = 0;
    // The creature the toy seats, or none.
    virtual const AnimalBehaviour* SeatedAnimal() const = 0;
    virtual void EndActivity() = 0;
};
