// SoundListData: a sound list asset, the entries of one area in editing order.
//
//   auto ui = UISoundListData::Load("audio/sounds/UISounds");
//   for (const UISound& entry : ui->Sounds()) ...
//
// The asset (assets/audio/sounds/<Kinds>.json):
//   {"soundList": [{"name": "Click", "type": "ButtonClick", "clips": ["Audio/UI/ButtonClick"]},
//                  ...]}
// "type" is the value name of the area's kind; "clips" name clips of the clip list
// (engine AudioClip::Load). Word entries may add "wordSprite", a placeholder look. An entry
// whose type names no kind, or a clip that no clip list has, is left out with an error; the
// rest of the list loads. A kind listed twice is kept here and refused by the controller's
// map, which names it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/sound/SoundEntries.h"

template <typename Entry>
class SoundListData {
public:
    std::vector<Entry> soundList;

    const std::vector<Entry>& Sounds() const { return soundList; }

    // An empty list (logged) when the asset is missing or has no "soundList" array.
    static std::shared_ptr<SoundListData> Load(std::string_view resourcePath);
};

using AnimalSoundListData = SoundListData<AnimalSound>;
using InteractionSoundListData = SoundListData<InteractionSound>;
using MainRoomSoundListData = SoundListData<MainRoomToySound>;
using SecondRoomSoundListData = SoundListData<SecondRoomToySound>;
using MinigameSoundListData = SoundListData<MinigameSound>;
using UISoundListData = SoundListData<UISound>;
using PuppySoundListData = SoundListData<PuppySound>;
using BirthdaySoundListData = SoundListData<BirthdaySound>;
using LetterSoundListData = SoundListData<LetterSound>;

class WordSoundListData : public SoundListData<WordSound> {
public:
    const std::vector<WordSound>& WordsList() const { return soundList; }
    // The picture / first clip of the first entry of the word; none when there is none.
    const engine::PlaceholderLook* GetSpriteFromType(WordSounds word) const;
    std::shared_ptr<engine::AudioClip> GetAudioClipFromType(WordSounds word) const;

    static std::shared_ptr<WordSoundListData> Load(std::string_view resourcePath);
};

extern template class SoundListData<AnimalSound>;
extern template class SoundListData<InteractionSound>;
extern template class SoundListData<MainRoomToySound>;
extern template class SoundListData<SecondRoomToySound>;
extern template class SoundListData<MinigameSound>;
extern template class SoundListData<UISound>;
extern template class SoundListData<PuppySound>;
extern template class SoundListData<BirthdaySound>;
extern template class SoundListData<LetterSound>;
extern template class SoundListData<WordSound>;
