// Formation: where everybody stands at a party, as offsets from the chosen party place.
//
//   formation.SetReferencePoint(place);
//   engine::Vector3 spot = formation.GetParticipantPosition(2);
#pragma once

#include <vector>

#include "engine/math/Vector3.h"

struct Formation {
    engine::Vector3 referencePoint;
    engine::Vector3 mainBabyPos;
    engine::Vector3 cakePos;
    std::vector<engine::Vector3> participantPositions;

    engine::Vector3 MainBabyPos() const { return referencePoint + mainBabyPos; }
    engine::Vector3 CakePos() const { return referencePoint + cakePos; }
    int ParticipantCount() const { return static_cast<int>(participantPositions.size()); }
    engine::Vector3 GetParticipantPosition(int index) const {
        return referencePoint + participantPositions[static_cast<std::size_t>(index)];
    }
    void SetReferencePoint(const engine::Vector3& point) { referencePoint = point; }
};
