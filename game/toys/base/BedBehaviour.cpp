// temporary: replaced once the bed records are on main
#include "game/toys/base/BedBehaviour.h"
void BedBehaviour::Init() { UnlockableItem::Init(); }
void BedBehaviour::OnTouch(const std::shared_ptr<WrenTouch>&) {}
void BedBehaviour::TryLoadBabyIntoToy() {}
void BedBehaviour::BeginEquip(AnimalBehaviour*, bool) {}
void BedBehaviour::TryEnableHoverFeedback() {}
void BedBehaviour::Update() {}
void BedBehaviour::OnTriggerEnter(engine::Collider&) {}
bool BedBehaviour::IsSeatEmpty(int) const { return true; }
void CollisionDetector::OnTriggerEnter(engine::Collider&) {}
