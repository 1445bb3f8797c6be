// The entry of each sound area: one kind of that area with its clips. The word entries also
// carry the picture of their word.
//
//   UISound click;
//   click.type = UISounds::ButtonClick;
//   click.clips = {engine::AudioClip::Load("Audio/UI/ButtonClick")};
#pragma once

#include <optional>

#include "engine/render/PlaceholderLook.h"
#include "game/framework/sound/SoundBase.h"
#include "game/framework/sound/SoundTypes.h"

template <typename T>
struct SoundEntry : SoundBase<T> {
    using Kind = T;
    T type{};
    T Type() const override { return type; }
};

struct AnimalSound : SoundEntry<AnimalSounds> {};
struct InteractionSound : SoundEntry<InteractionSounds> {};
struct MainRoomToySound : SoundEntry<MainRoomToysSounds> {};
struct SecondRoomToySound : SoundEntry<SecondRoomToysSounds> {};
struct MinigameSound : SoundEntry<MinigameSounds> {};
struct UISound : SoundEntry<UISounds> {};
struct PuppySound : SoundEntry<PuppySounds> {};
struct BirthdaySound : SoundEntry<BirthdaySounds> {};
struct LetterSound : SoundEntry<LetterSounds> {};

struct WordSound : SoundEntry<WordSounds> {
    std::optional<engine::PlaceholderLook> wordSprite;
    const std::optional<engine::PlaceholderLook>& WordSprite() const { return wordSprite; }
};
