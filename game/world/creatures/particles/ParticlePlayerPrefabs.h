// The special kinds' particle players as prefabs, one per entry of the data asset
// data/creatures/ParticlePlayers.json ("EmberParticles", "JoyParticles"): a player with its
// states, each bone group a follower of the creature skeleton's bone with its particle
// systems, and the body group of the ember and joy players.
#pragma once

void RegisterParticlePlayerPrefabs();
