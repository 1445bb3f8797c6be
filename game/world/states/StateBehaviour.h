// StateBehaviour<T>: one state of a creature host T (AnimalBehaviour, PuppyBehaviour).
//
//   class AnimalNappingState : public StateBehaviour<AnimalBehaviour> {
//   public:
//       void OnStateEnter(AnimalBehaviour& host) override {
//           StateBehaviour::OnStateEnter(host);     // stores the host first
//           ...
//       }
//       void UpdateState() override { if (Done()) behaviour->SetState(AnimalState::Walking); }
//       void FixedUpdateState() override {}
//       void OnStateExit() override {}
//   };
//
// The host makes a fresh state object for every entry into a state and drops it when the
// state is left, so a state's own fields always start from their initial values. A state
// keeps no reference but its host, and never calls its own OnStateExit: to leave, it asks
// the host for another state and touches none of its own fields afterwards.
#pragma once

#include <string>
#include <typeinfo>

template <class T>
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual void OnStateEnter(T& host) { behaviour = &host; }
    virtual void UpdateState() = 0;       // once per frame while current
    virtual void FixedUpdateState() = 0;  // once per physics step while current
    virtual void OnStateExit() = 0;       // once, when the host leaves the state

    T* behaviour = nullptr;
};

// The class name of a type without its namespaces ("AnimalWalkingState"), for messages.
std::string StateTypeName(const std::type_info& type);
