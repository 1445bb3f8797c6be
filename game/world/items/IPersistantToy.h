// IPersistantToy: a toy that keeps its creature across visits (beds, the shell bed, the
// play pen). When the room has placed its creatures it asks each such toy to seat again
// the creature it saved.
#pragma once

class IPersistantToy {
public:
    virtual ~IPersistantToy() = default;
    virtual void TryLoadBabyIntoToy() = 0;
};
