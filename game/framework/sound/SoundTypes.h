// The sound kinds of each area of the game. The value names are the keys of the sound
// lists (assets/audio/sounds/) and appear in the controller's error lines, so renaming a
// value renames its entry in the data.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/framework/EnumNames.h"

// Creatures.
enum class AnimalSounds : int {
    // The values run from 0 to 50 without a gap, but not by theme: the newborn eating kinds are 9,
    // 10 and 12, with AnimalThrown at 11 between them. Name the kind you want instead of stepping
    // from a neighbour. A new kind takes 51 and also needs a row in EnumNames<AnimalSounds>.
    AnimalConversation = 0, AnimalInLove = 1, AnimalHappy = 2, AnimalPickup = 3, AnimalDrop = 4,
    AnimalJump = 5, AnimalBirthday = 6, EggCrack = 7, EggHatch = 8, NewbornEatStart = 9, NewbornEating = 10,
    // The newborn sleep kinds lie far apart: the start is 13, the sleep itself 17 and the end 36.
    AnimalThrown = 11, NewbornEatEnd = 12, NewbornSleepStart = 13, AnimalYaaYY = 14, AnimalOuch = 15,
    AnimalDropOnBed = 16, NewbornSleep = 17, AnimalEggAppear = 18, AnimalEggJump = 19, AnimalSinging = 20,
    // The AnimalFood kinds fill 24 to 33. Names ending in 01 and 02 are separate kinds, each with
    // its own list entry. That differs from one entry with several clips, where a single kind
    // covers them all.
    AnimalSleeping = 21, AnimalSigh = 22, AnimalLaugh = 23, AnimalFoodEat01 = 24, AnimalFoodEat02 = 25,
    AnimalFoodCleaning = 26, AnimalFoodBurp = 27, AnimalFoodCold = 28, AnimalFoodHot = 29,
    AnimalFoodGross = 30, AnimalFoodSour = 31, AnimalFoodTasty01 = 32, AnimalFoodTasty02 = 33, BowlKick = 34,
    RollDown = 35, NewbornSleepEnd = 36, NewbornIdleShort = 37, NewbornIdleLong = 38, NewbornReady = 39,
    // Here the numbers do follow start, middle and end: 40 to 42 for drinking and 43 to 45 for
    // eating.
    BabyDrinkStart = 40, BabyDrink = 41, BabyDrinkEnd = 42, BabyEatStart = 43, BabyEat = 44, BabyEatEnd = 45,
    AnimalNod = 46, AnimalSad = 47, AnimalShake = 48, AnimalSilly = 49, AnimalSurprise = 50,
};

// Picking up and opening things.
enum class InteractionSounds : int {
    // PickUpWetTrash is 0, which is also what a fresh InteractionSound holds, because SoundEntry
    // value-initializes its type. A type of 0 therefore does not show that anyone has set it.
    PickUpWetTrash = 0, PickUpPaperTrash = 1, PouringPetFood = 2, PickAnObject = 3, BoxOpen = 4,
    GiftAppear = 5, HatTakeOff = 6, BoxRattle = 7, CoinPickUp = 8, BoxDrop = 9,
};

// Toys and machines of the main room.
enum class MainRoomToysSounds : int {
    // ToiletOpen and ToiletClose also exist in SecondRoomToysSounds. The entry type of the list
    // decides which is meant: the text "ToiletOpen" becomes 3 when read into a MainRoomToySound
    // and 26 when read into a SecondRoomToySound.
    TrampolineHit = 0, ChangingStationEnd = 1, ToyKaraoke = 2, ToiletOpen = 3, ToiletClose = 4,
    // The changing station shows that numbers give no playing order: its end is 1, its start 5 and
    // its action 6.
    ChangingStationStart = 5, ChangingStationAction = 6, RockingCrocBack = 7, RockingCrocForth = 8,
    BallHit = 9, SandboxSitPlay = 10, BathtubSplashing = 11, BathtubShower = 12, SeesawSwings = 13,
    // An open kind and its close kind need not be adjacent in this enum: the butterfly lamp has 14
    // and 19, with the machine kinds and BuildingBlocks between them.
    ButterflyLampOpen = 14, MachineApprove = 15, MachineNegative = 16, BuildingBlocks = 17,
    MachineWorking = 18, ButterflyLampClose = 19, TigerBounce = 20, TigerLamp = 21, SandboxBabyDropped = 22,
    SandboxSandAppear = 23, SandboxSandDisappear = 24, PortalOpen = 25, PortalClick = 26,
    PortalBoxUnlock = 27, PortalBoxUnchain = 28, DemaskingMachine = 29, RoomDoorLocked = 30,
    RoomDoorUnlock = 31, RoomDoorIdleUnlocked = 32, SlideDown = 33, SandboxBlink = 34, PortalBoxOpen = 35,
    PortalBoxIdle = 36, WardrobeClick = 37, BathtubBubble = 38, ActivityStart = 39, ActivityEnd = 40,
    EatingActivityItemPickUp = 41, EatingActivityItemPlace = 42, EatingActivityItemSwipe = 43,
    // The toilet kinds are split between 3 and 4 above and 45 and 46 here. GreenhouseOpen holds
    // the highest value, so the next kind takes 48 and the table size below rises from 48 to 49.
    MakeupTableClick = 44, ToiletWait = 45, ToiletEnd = 46, GreenhouseOpen = 47,
};

// Toys of the second room.
enum class SecondRoomToysSounds : int {
    OctopusJump = 0, VacuumCleanerON = 1, VacuumCleanerActive = 2, KitchenCooking = 3, KitchenLidOpen = 4,
    KitchenLidClose = 5, KitchenLidOpenSmoke = 6, KitchenTurnActive = 7, KitchenTurnInactive = 8,
    // From the oven to the cabinets each close kind is one above its open kind: 9 and 10, 11 and
    // 12, 13 and 14. The kitchen lid has 4 and 5, but its smoke variant is a third kind at 6, so
    // the pairing is no rule for the whole enum.
    OvenOpen = 9, OvenClose = 10, CabinetLeftOpen = 11, CabinetLeftClose = 12, CabinetRightOpen = 13,
    CabinetRightClose = 14, SmoothieMakerButton = 15, SmoothieMakerBlending = 16, SmoothieMakerFilling = 17,
    // The washing machine kinds sit together from 18 to 24, while those of the smoothie maker are
    // split into 15 to 17 and 38 to 40.
    WashingMachineOpen = 18, WashingMachineClose = 19, WashingMachineStart = 20, WashingMachineComplete = 21,
    WashingMachineAddClothes = 22, WashingMachineWorking = 23, WashingMachineWorkingIntense = 24,
    // These share their names with two main room kinds but not their type. Because both enums are
    // scoped, passing SecondRoomToysSounds::ToiletOpen where a MainRoomToysSounds is expected does
    // not compile, so the two areas cannot be mixed up by accident.
    MermaidBedOpen = 25, ToiletOpen = 26, ToiletClose = 27, ToiletNewspaper = 28, ToiletFlush = 29,
    BathSplashIn = 30, BathSplashOut = 31, BathShower = 32, BathBubbles = 33, BathSplashes = 34,
    ClothesBasketAppear = 35, ClothesBasketDisappear = 36, ClothesBasketEmptying = 37,
    SmoothieMakerFruitAppear = 38, SmoothieMakerFruitPlaced = 39, SmoothieMakerDrink = 40,
    TeaTableDrink = 41, TeaTablePutDownCup = 42, TeaTablePickUpCup = 43, TeaTablePotJump = 44,
};

// Mini-games and activities.
enum class MinigameSounds : int {
    // All mini-games share this one enum and their kinds are interleaved. The names that begin
    // with Jumper, for example, are 5, 6, 12 to 15 and 23 to 25, so a range of values would take
    // in kinds of other games.
    JumpPlatform = 0, WoodBoardhit = 1, BasketBallWin = 2, BasketBallNet = 3, BasketballHitRim = 4,
    JumperWin = 5, JumperFallDown = 6, DecorateRemoveItem = 7, DrawLoop = 8, EraseLoop = 9, PaintBucket = 10,
    // The rocket's end is 14 and its engine 15, so the engine kind does not lie between start and
    // end.
    GroundBreak = 11, JumperTrampoline = 12, JumperRocketStart = 13, JumperRocketEnd = 14,
    // The list key is BasketbalCheerleaderThrow, letter for letter as written here. To respell it,
    // change the enumerator, its text in the table and the sound list together; the compiler
    // checks the enumerator but neither of the two texts.
    JumperRocketEngine = 15, BasketballReferee = 16, BasketbalCheerleaderThrow = 17,
    BasketballCheerleaderIdle = 18, BasketballCheer = 19, PopItPop = 20, PopItColorPart = 21,
    PopItColorAll = 22, JumperSparkle = 23, JumperBabyFall = 24, JumperBabyJump = 25, MinigameBabyHappy = 26,
    MinigameBabySad = 27, RunnerSpeedPowerup = 28, RunnerBubblePowerup = 29, RunnerCrashHole = 30,
    // Loop in a name is only part of the key. The enum carries no playback setting, and nothing in
    // the sound list entry makes such a kind repeat; looping is asked for when the sound is
    // played.
    RunnerBubbleTransition = 31, BathBombDrop = 32, BathWaterSplashLoop = 33, BathShowerLoop = 34,
    BathSpongeLoop = 35, BathBomb = 36, BathFoam = 37, BathShampooStart = 38, BathShampooLoop = 39,
    BathWhaleSqueeze = 40, BathSpongeSqueeze = 41, BathWindmillClick = 42, BathSpinningLoop = 43,
    BathWindmillSparkles = 44, ToothbrushPick = 45, ToothpastePick = 46, ToothpasteSqueeze = 47,
    TeethBrushingLoop = 48, TeethRinse = 49, ScreenCleaning = 50, TeethMonsterKilled = 51,
    // The gardening kinds run from here to 67 without another game's kind among them.
    TeethMonsterAppear = 52, TeethBubbleAppear = 53, TeethBubblePop = 54, GardeningFruitShelfOpen = 55,
    GardeningFruitShelfClose = 56, GardeningSeedBagHolding = 57, GardeningPlantWatering = 58,
    GardeningWateringCanUsed = 59, GardeningPlantGrow = 60, GardeningPlantHarvesting = 61,
    GardeningPlantSpeedGrowing = 62, GardeningMealCooking = 63, GardeningEggCooking = 64,
    GardeningScissorsCutting = 65, GardeningBasketShow = 66, GardeningBasketHide = 67,
    // The highest value, one less than the size of the table below. It is a single kind of this
    // enum and is unrelated in type to LetterSounds, whose entries come from their own list.
    FallDownLetterSound = 68,
};

// Buttons, popups, coins, clothes.
enum class UISounds : int {
    // None is the one negative value in these enums, so a UISounds cannot serve as an array index
    // unchecked. It is not the default either: a fresh UISound holds 0, which is ButtonClick, so
    // code that means no sound has to set None itself.
    None = -1, ButtonClick = 0, ButtonExit = 1, Buy = 2, EarnCoin = 3, NotEnough = 4, Pop = 5, PopupShow = 6,
    PopupHide = 7, BottleShown = 8, ClothBuy = 9, ClothPutOn = 10, ClothTakeOff = 11, ClothApprove = 12,
    PortalJumperTransition = 13,
};

// The pet puppy.
enum class PuppySounds : int {
    // Three kinds have a VO partner whose value is 10 higher: Command 0 and 10, Cuddle 1 and 11,
    // Pet 2 and 12. The others have none: adding 10 to Drag gives 13, which names no kind.
    Command = 0, Cuddle = 1, Pet = 2, Drag = 3, Idle = 4, Land = 5, SleepStart = 6, Sleep = 7, SleepEnd = 8,
    Walk = 9, CommandVO = 10, CuddleVO = 11, PetVO = 12,
};

// The birthday party.
enum class BirthdaySounds : int {
    // The sides come in a different order in each group: cake is front, right, left (3 to 5), song
    // is left, front, right (6 to 8) and whistle is front, right, left (9 to 11). Cheering has no
    // front at all. Choose the side by name, since no fixed offset leads from one side to another.
    BlowCandles = 0, CheeringLeft = 1, CherringRight = 2, EatingCakeFront = 3, EatingCakeRight = 4,
    EatingCakeLeft = 5, SongLeft = 6, SongFront = 7, SongRight = 8, WhistleFront = 9, WhistleRight = 10,
    WhistleLeft = 11, BalloonPop = 12,
};

// Spoken letters.
enum class LetterSounds : int {
    // The values follow the alphabet from 0, so a capital letter maps to its kind by its distance
    // from 'A': 'H' gives 7, which is H. Lower case letters and other characters need converting
    // or refusing first. Inserting a kind among the letters would break this relation.
    A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6, H = 7, I = 8, J = 9, K = 10, L = 11, M = 12, N = 13,
    O = 14, P = 15, Q = 16, R = 17, S = 18, T = 19, U = 20, V = 21, W = 22, X = 23, Y = 24, Z = 25,
};

// Spoken words of the jumper word game.
enum class WordSounds : int {
    // The words are roughly ordered by length: three letters from 0 to 4, four from 5 to 10, five
    // from 11 to 15, six from 16 to 24 and seven from 25 to 31. Beyond that the order is not
    // strict, so take a word's length from its name and not from its value.
    Cat = 0, Bus = 1, Sun = 2, Cow = 3, Hat = 4, Frog = 5, Bear = 6, Corn = 7, Ship = 8, Leaf = 9, Star = 10,
    Zebra = 11, Mouse = 12, Apple = 13, Train = 14, House = 15, Turtle = 16, Jaguar = 17, Banana = 18,
    Tomato = 19, Cherry = 20, Rocket = 21, Mirror = 22, Flower = 23, Cookie = 24, Chicken = 25, Octopus = 26,
    Raccoon = 27, Avocado = 28, Pumpkin = 29, Tractor = 30, Rainbow = 31, Elephant = 32, Kangaroo = 33,
    // Here the lengths cross: Pineapple at 36 has nine letters and Mountain at 37 has eight.
    Dinosaur = 34, Cucumber = 35, Pineapple = 36, Mountain = 37, Butterfly = 38, Alligator = 39,
    // They cross once more: Rhinoceros at 42 has ten letters and Orangutan at 43 has nine.
    Porcupine = 40, Submarine = 41, Rhinoceros = 42, Orangutan = 43, Grapefruit = 44, Watermelon = 45,
    Helicopter = 46,
};

// Ties each enumerator to its text, since C++ of itself offers no way from a string in a sound
// list to an enum value. The specialization has to be visible before anything uses EnumNames for
// this enum, which is why it stands in the same header as the enum.
template <>
struct EnumNames<AnimalSounds> {
    using E = AnimalSounds;
    // The size is written by hand: last value 50 plus one for the 0. A row too many does not
    // compile, but a row too few does: the array then ends in a pair of value 0 and an empty name,
    // and the forgotten kind has no text. Being constexpr, the member is also inline, so several
    // source files can include the header without a separate definition.
    static constexpr std::array<std::pair<E, std::string_view>, 51> entries{{
        {E::AnimalConversation, "AnimalConversation"}, {E::AnimalInLove, "AnimalInLove"},
        {E::AnimalHappy, "AnimalHappy"}, {E::AnimalPickup, "AnimalPickup"}, {E::AnimalDrop, "AnimalDrop"},
        {E::AnimalJump, "AnimalJump"}, {E::AnimalBirthday, "AnimalBirthday"}, {E::EggCrack, "EggCrack"},
        {E::EggHatch, "EggHatch"}, {E::NewbornEatStart, "NewbornEatStart"},
        {E::NewbornEating, "NewbornEating"}, {E::AnimalThrown, "AnimalThrown"},
        {E::NewbornEatEnd, "NewbornEatEnd"}, {E::NewbornSleepStart, "NewbornSleepStart"},
        {E::AnimalYaaYY, "AnimalYaaYY"}, {E::AnimalOuch, "AnimalOuch"},
        {E::AnimalDropOnBed, "AnimalDropOnBed"}, {E::NewbornSleep, "NewbornSleep"},
        {E::AnimalEggAppear, "AnimalEggAppear"}, {E::AnimalEggJump, "AnimalEggJump"},
        {E::AnimalSinging, "AnimalSinging"}, {E::AnimalSleeping, "AnimalSleeping"},
        {E::AnimalSigh, "AnimalSigh"}, {E::AnimalLaugh, "AnimalLaugh"},
        {E::AnimalFoodEat01, "AnimalFoodEat01"}, {E::AnimalFoodEat02, "AnimalFoodEat02"},
        {E::AnimalFoodCleaning, "AnimalFoodCleaning"}, {E::AnimalFoodBurp, "AnimalFoodBurp"},
        {E::AnimalFoodCold, "AnimalFoodCold"}, {E::AnimalFoodHot, "AnimalFoodHot"},
        {E::AnimalFoodGross, "AnimalFoodGross"}, {E::AnimalFoodSour, "AnimalFoodSour"},
        {E::AnimalFoodTasty01, "AnimalFoodTasty01"}, {E::AnimalFoodTasty02, "AnimalFoodTasty02"},
        {E::BowlKick, "BowlKick"}, {E::RollDown, "RollDown"}, {E::NewbornSleepEnd, "NewbornSleepEnd"},
        {E::NewbornIdleShort, "NewbornIdleShort"}, {E::NewbornIdleLong, "NewbornIdleLong"},
        {E::NewbornReady, "NewbornReady"}, {E::BabyDrinkStart, "BabyDrinkStart"},
        {E::BabyDrink, "BabyDrink"}, {E::BabyDrinkEnd, "BabyDrinkEnd"}, {E::BabyEatStart, "BabyEatStart"},
        {E::BabyEat, "BabyEat"}, {E::BabyEatEnd, "BabyEatEnd"}, {E::AnimalNod, "AnimalNod"},
        {E::AnimalSad, "AnimalSad"}, {E::AnimalShake, "AnimalShake"}, {E::AnimalSilly, "AnimalSilly"},
        {E::AnimalSurprise, "AnimalSurprise"},
    }};
};

// The alias E inside each table only shortens the rows; it is local to its specialization, so
// every table can reuse the name.
template <>
struct EnumNames<InteractionSounds> {
    using E = InteractionSounds;
    // The ten rows stand in value order, so row 3 is PickAnObject with value 3. Keep new rows in
    // that order too, as it makes a missing kind easy to spot.
    static constexpr std::array<std::pair<E, std::string_view>, 10> entries{{
        {E::PickUpWetTrash, "PickUpWetTrash"}, {E::PickUpPaperTrash, "PickUpPaperTrash"},
        {E::PouringPetFood, "PouringPetFood"}, {E::PickAnObject, "PickAnObject"}, {E::BoxOpen, "BoxOpen"},
        {E::GiftAppear, "GiftAppear"}, {E::HatTakeOff, "HatTakeOff"}, {E::BoxRattle, "BoxRattle"},
        {E::CoinPickUp, "CoinPickUp"}, {E::BoxDrop, "BoxDrop"},
    }};
};

// The texts that also occur in the second room's table do no harm, because each enum has a table
// of its own and a text has to be unique only within it.
template <>
struct EnumNames<MainRoomToysSounds> {
    using E = MainRoomToysSounds;
    // Values 0 to 47 give 48 rows. The string views point at literals, which live as long as the
    // program, so a name taken from here can be kept without copying.
    static constexpr std::array<std::pair<E, std::string_view>, 48> entries{{
        {E::TrampolineHit, "TrampolineHit"}, {E::ChangingStationEnd, "ChangingStationEnd"},
        {E::ToyKaraoke, "ToyKaraoke"}, {E::ToiletOpen, "ToiletOpen"}, {E::ToiletClose, "ToiletClose"},
        {E::ChangingStationStart, "ChangingStationStart"},
        {E::ChangingStationAction, "ChangingStationAction"}, {E::RockingCrocBack, "RockingCrocBack"},
        {E::RockingCrocForth, "RockingCrocForth"}, {E::BallHit, "BallHit"},
        {E::SandboxSitPlay, "SandboxSitPlay"}, {E::BathtubSplashing, "BathtubSplashing"},
        {E::BathtubShower, "BathtubShower"}, {E::SeesawSwings, "SeesawSwings"},
        {E::ButterflyLampOpen, "ButterflyLampOpen"}, {E::MachineApprove, "MachineApprove"},
        {E::MachineNegative, "MachineNegative"}, {E::BuildingBlocks, "BuildingBlocks"},
        {E::MachineWorking, "MachineWorking"}, {E::ButterflyLampClose, "ButterflyLampClose"},
        {E::TigerBounce, "TigerBounce"}, {E::TigerLamp, "TigerLamp"},
        {E::SandboxBabyDropped, "SandboxBabyDropped"}, {E::SandboxSandAppear, "SandboxSandAppear"},
        {E::SandboxSandDisappear, "SandboxSandDisappear"}, {E::PortalOpen, "PortalOpen"},
        {E::PortalClick, "PortalClick"}, {E::PortalBoxUnlock, "PortalBoxUnlock"},
        {E::PortalBoxUnchain, "PortalBoxUnchain"}, {E::DemaskingMachine, "DemaskingMachine"},
        {E::RoomDoorLocked, "RoomDoorLocked"}, {E::RoomDoorUnlock, "RoomDoorUnlock"},
        {E::RoomDoorIdleUnlocked, "RoomDoorIdleUnlocked"}, {E::SlideDown, "SlideDown"},
        {E::SandboxBlink, "SandboxBlink"}, {E::PortalBoxOpen, "PortalBoxOpen"},
        {E::PortalBoxIdle, "PortalBoxIdle"}, {E::WardrobeClick, "WardrobeClick"},
        {E::BathtubBubble, "BathtubBubble"}, {E::ActivityStart, "ActivityStart"},
        {E::ActivityEnd, "ActivityEnd"}, {E::EatingActivityItemPickUp, "EatingActivityItemPickUp"},
        {E::EatingActivityItemPlace, "EatingActivityItemPlace"},
        {E::EatingActivityItemSwipe, "EatingActivityItemSwipe"}, {E::MakeupTableClick, "MakeupTableClick"},
        {E::ToiletWait, "ToiletWait"}, {E::ToiletEnd, "ToiletEnd"}, {E::GreenhouseOpen, "GreenhouseOpen"},
    }};
};

// Adding a kind to this area takes three steps: the enumerator, its row here with the size raised,
// and an entry in the sound list that gives it clips.
template <>
struct EnumNames<SecondRoomToysSounds> {
    using E = SecondRoomToysSounds;
    // Values 0 to 44 give 45 rows, from OctopusJump to TeaTablePotJump.
    static constexpr std::array<std::pair<E, std::string_view>, 45> entries{{
        {E::OctopusJump, "OctopusJump"}, {E::VacuumCleanerON, "VacuumCleanerON"},
        {E::VacuumCleanerActive, "VacuumCleanerActive"}, {E::KitchenCooking, "KitchenCooking"},
        {E::KitchenLidOpen, "KitchenLidOpen"}, {E::KitchenLidClose, "KitchenLidClose"},
        {E::KitchenLidOpenSmoke, "KitchenLidOpenSmoke"}, {E::KitchenTurnActive, "KitchenTurnActive"},
        {E::KitchenTurnInactive, "KitchenTurnInactive"}, {E::OvenOpen, "OvenOpen"},
        {E::OvenClose, "OvenClose"}, {E::CabinetLeftOpen, "CabinetLeftOpen"},
        {E::CabinetLeftClose, "CabinetLeftClose"}, {E::CabinetRightOpen, "CabinetRightOpen"},
        {E::CabinetRightClose, "CabinetRightClose"}, {E::SmoothieMakerButton, "SmoothieMakerButton"},
        {E::SmoothieMakerBlending, "SmoothieMakerBlending"},
        {E::SmoothieMakerFilling, "SmoothieMakerFilling"}, {E::WashingMachineOpen, "WashingMachineOpen"},
        {E::WashingMachineClose, "WashingMachineClose"}, {E::WashingMachineStart, "WashingMachineStart"},
        {E::WashingMachineComplete, "WashingMachineComplete"},
        {E::WashingMachineAddClothes, "WashingMachineAddClothes"},
        {E::WashingMachineWorking, "WashingMachineWorking"},
        {E::WashingMachineWorkingIntense, "WashingMachineWorkingIntense"},
        {E::MermaidBedOpen, "MermaidBedOpen"}, {E::ToiletOpen, "ToiletOpen"},
        {E::ToiletClose, "ToiletClose"}, {E::ToiletNewspaper, "ToiletNewspaper"},
        {E::ToiletFlush, "ToiletFlush"}, {E::BathSplashIn, "BathSplashIn"},
        {E::BathSplashOut, "BathSplashOut"}, {E::BathShower, "BathShower"}, {E::BathBubbles, "BathBubbles"},
        {E::BathSplashes, "BathSplashes"}, {E::ClothesBasketAppear, "ClothesBasketAppear"},
        {E::ClothesBasketDisappear, "ClothesBasketDisappear"},
        {E::ClothesBasketEmptying, "ClothesBasketEmptying"},
        {E::SmoothieMakerFruitAppear, "SmoothieMakerFruitAppear"},
        {E::SmoothieMakerFruitPlaced, "SmoothieMakerFruitPlaced"},
        {E::SmoothieMakerDrink, "SmoothieMakerDrink"}, {E::TeaTableDrink, "TeaTableDrink"},
        {E::TeaTablePutDownCup, "TeaTablePutDownCup"}, {E::TeaTablePickUpCup, "TeaTablePickUpCup"},
        {E::TeaTablePotJump, "TeaTablePotJump"},
    }};
};

// The longest table, and the one where a slip is hardest to see: a row that pairs an enumerator
// with a neighbour's text still compiles, and the name then stands for the wrong kind.
template <>
struct EnumNames<MinigameSounds> {
    using E = MinigameSounds;
    // Values 0 to 68 give 69 rows. Removing a kind from the middle means either renumbering those
    // after it or leaving a gap; the rows name their enumerators, so they stay correct in both
    // cases, but the size has to drop by one.
    static constexpr std::array<std::pair<E, std::string_view>, 69> entries{{
        {E::JumpPlatform, "JumpPlatform"}, {E::WoodBoardhit, "WoodBoardhit"},
        {E::BasketBallWin, "BasketBallWin"}, {E::BasketBallNet, "BasketBallNet"},
        {E::BasketballHitRim, "BasketballHitRim"}, {E::JumperWin, "JumperWin"},
        {E::JumperFallDown, "JumperFallDown"}, {E::DecorateRemoveItem, "DecorateRemoveItem"},
        {E::DrawLoop, "DrawLoop"}, {E::EraseLoop, "EraseLoop"}, {E::PaintBucket, "PaintBucket"},
        {E::GroundBreak, "GroundBreak"}, {E::JumperTrampoline, "JumperTrampoline"},
        {E::JumperRocketStart, "JumperRocketStart"}, {E::JumperRocketEnd, "JumperRocketEnd"},
        {E::JumperRocketEngine, "JumperRocketEngine"}, {E::BasketballReferee, "BasketballReferee"},
        {E::BasketbalCheerleaderThrow, "BasketbalCheerleaderThrow"},
        {E::BasketballCheerleaderIdle, "BasketballCheerleaderIdle"}, {E::BasketballCheer, "BasketballCheer"},
        {E::PopItPop, "PopItPop"}, {E::PopItColorPart, "PopItColorPart"},
        {E::PopItColorAll, "PopItColorAll"}, {E::JumperSparkle, "JumperSparkle"},
        {E::JumperBabyFall, "JumperBabyFall"}, {E::JumperBabyJump, "JumperBabyJump"},
        {E::MinigameBabyHappy, "MinigameBabyHappy"}, {E::MinigameBabySad, "MinigameBabySad"},
        {E::RunnerSpeedPowerup, "RunnerSpeedPowerup"}, {E::RunnerBubblePowerup, "RunnerBubblePowerup"},
        {E::RunnerCrashHole, "RunnerCrashHole"}, {E::RunnerBubbleTransition, "RunnerBubbleTransition"},
        {E::BathBombDrop, "BathBombDrop"}, {E::BathWaterSplashLoop, "BathWaterSplashLoop"},
        {E::BathShowerLoop, "BathShowerLoop"}, {E::BathSpongeLoop, "BathSpongeLoop"},
        {E::BathBomb, "BathBomb"}, {E::BathFoam, "BathFoam"}, {E::BathShampooStart, "BathShampooStart"},
        {E::BathShampooLoop, "BathShampooLoop"}, {E::BathWhaleSqueeze, "BathWhaleSqueeze"},
        {E::BathSpongeSqueeze, "BathSpongeSqueeze"}, {E::BathWindmillClick, "BathWindmillClick"},
        {E::BathSpinningLoop, "BathSpinningLoop"}, {E::BathWindmillSparkles, "BathWindmillSparkles"},
        {E::ToothbrushPick, "ToothbrushPick"}, {E::ToothpastePick, "ToothpastePick"},
        {E::ToothpasteSqueeze, "ToothpasteSqueeze"}, {E::TeethBrushingLoop, "TeethBrushingLoop"},
        {E::TeethRinse, "TeethRinse"}, {E::ScreenCleaning, "ScreenCleaning"},
        {E::TeethMonsterKilled, "TeethMonsterKilled"}, {E::TeethMonsterAppear, "TeethMonsterAppear"},
        {E::TeethBubbleAppear, "TeethBubbleAppear"}, {E::TeethBubblePop, "TeethBubblePop"},
        {E::GardeningFruitShelfOpen, "GardeningFruitShelfOpen"},
        {E::GardeningFruitShelfClose, "GardeningFruitShelfClose"},
        {E::GardeningSeedBagHolding, "GardeningSeedBagHolding"},
        {E::GardeningPlantWatering, "GardeningPlantWatering"},
        {E::GardeningWateringCanUsed, "GardeningWateringCanUsed"},
        {E::GardeningPlantGrow, "GardeningPlantGrow"},
        {E::GardeningPlantHarvesting, "GardeningPlantHarvesting"},
        {E::GardeningPlantSpeedGrowing, "GardeningPlantSpeedGrowing"},
        {E::GardeningMealCooking, "GardeningMealCooking"}, {E::GardeningEggCooking, "GardeningEggCooking"},
        {E::GardeningScissorsCutting, "GardeningScissorsCutting"},
        {E::GardeningBasketShow, "GardeningBasketShow"}, {E::GardeningBasketHide, "GardeningBasketHide"},
        {E::FallDownLetterSound, "FallDownLetterSound"},
    }};
};

// None has a row like the real kinds, so its name is known to the table as well and "None" in a
// list is not an unknown text.
template <>
struct EnumNames<UISounds> {
    using E = UISounds;
    // Values -1 to 13 give 15 rows, two more than the highest value instead of one. Rows and
    // values are shifted here: Pop has value 5 but stands in row 6, so search by the pair's first
    // member and never index by value.
    static constexpr std::array<std::pair<E, std::string_view>, 15> entries{{
        {E::None, "None"}, {E::ButtonClick, "ButtonClick"}, {E::ButtonExit, "ButtonExit"}, {E::Buy, "Buy"},
        {E::EarnCoin, "EarnCoin"}, {E::NotEnough, "NotEnough"}, {E::Pop, "Pop"}, {E::PopupShow, "PopupShow"},
        {E::PopupHide, "PopupHide"}, {E::BottleShown, "BottleShown"}, {E::ClothBuy, "ClothBuy"},
        {E::ClothPutOn, "ClothPutOn"}, {E::ClothTakeOff, "ClothTakeOff"}, {E::ClothApprove, "ClothApprove"},
        {E::PortalJumperTransition, "PortalJumperTransition"},
    }};
};

// Short names such as Idle, Walk and Pet are possible because the enum is scoped; outside this
// table they are written PuppySounds::Idle and so on.
template <>
struct EnumNames<PuppySounds> {
    using E = PuppySounds;
    // Values 0 to 12 give 13 rows; the three VO kinds are ordinary rows with texts of their own.
    static constexpr std::array<std::pair<E, std::string_view>, 13> entries{{
        {E::Command, "Command"}, {E::Cuddle, "Cuddle"}, {E::Pet, "Pet"}, {E::Drag, "Drag"},
        {E::Idle, "Idle"}, {E::Land, "Land"}, {E::SleepStart, "SleepStart"}, {E::Sleep, "Sleep"},
        {E::SleepEnd, "SleepEnd"}, {E::Walk, "Walk"}, {E::CommandVO, "CommandVO"}, {E::CuddleVO, "CuddleVO"},
        {E::PetVO, "PetVO"},
    }};
};

// This table happens to have as many rows as the puppy's, but the two sizes are independent and
// change separately.
template <>
struct EnumNames<BirthdaySounds> {
    using E = BirthdaySounds;
    // The text for value 2 is "CherringRight", the same spelling as its enumerator, and a list
    // entry has to use it to reach this kind.
    static constexpr std::array<std::pair<E, std::string_view>, 13> entries{{
        {E::BlowCandles, "BlowCandles"}, {E::CheeringLeft, "CheeringLeft"},
        {E::CherringRight, "CherringRight"}, {E::EatingCakeFront, "EatingCakeFront"},
        {E::EatingCakeRight, "EatingCakeRight"}, {E::EatingCakeLeft, "EatingCakeLeft"},
        {E::SongLeft, "SongLeft"}, {E::SongFront, "SongFront"}, {E::SongRight, "SongRight"},
        {E::WhistleFront, "WhistleFront"}, {E::WhistleRight, "WhistleRight"},
        {E::WhistleLeft, "WhistleLeft"}, {E::BalloonPop, "BalloonPop"},
    }};
};

// The alias E and the letter E meet in this table without a clash: in E::E the first is the enum
// type and the second its enumerator with value 4.
template <>
struct EnumNames<LetterSounds> {
    using E = LetterSounds;
    // One row for each letter, 0 to 25, with single capital letters as texts. A list entry for the
    // letter B therefore has the type "B".
    static constexpr std::array<std::pair<E, std::string_view>, 26> entries{{
        {E::A, "A"}, {E::B, "B"}, {E::C, "C"}, {E::D, "D"}, {E::E, "E"}, {E::F, "F"}, {E::G, "G"},
        {E::H, "H"}, {E::I, "I"}, {E::J, "J"}, {E::K, "K"}, {E::L, "L"}, {E::M, "M"}, {E::N, "N"},
        {E::O, "O"}, {E::P, "P"}, {E::Q, "Q"}, {E::R, "R"}, {E::S, "S"}, {E::T, "T"}, {E::U, "U"},
        {E::V, "V"}, {E::W, "W"}, {E::X, "X"}, {E::Y, "Y"}, {E::Z, "Z"},
    }};
};

// These texts are the words themselves with a capital first letter. They also label the error that
// is logged when a word's picture cannot be read.
template <>
struct EnumNames<WordSounds> {
    using E = WordSounds;
    // Values 0 to 46 give 47 rows. A row here makes a word known by name only; its clip and
    // picture come from its WordSound entry, and without one both lookups of WordSoundListData
    // return null.
    static constexpr std::array<std::pair<E, std::string_view>, 47> entries{{
        {E::Cat, "Cat"}, {E::Bus, "Bus"}, {E::Sun, "Sun"}, {E::Cow, "Cow"}, {E::Hat, "Hat"},
        {E::Frog, "Frog"}, {E::Bear, "Bear"}, {E::Corn, "Corn"}, {E::Ship, "Ship"}, {E::Leaf, "Leaf"},
        {E::Star, "Star"}, {E::Zebra, "Zebra"}, {E::Mouse, "Mouse"}, {E::Apple, "Apple"},
        {E::Train, "Train"}, {E::House, "House"}, {E::Turtle, "Turtle"}, {E::Jaguar, "Jaguar"},
        {E::Banana, "Banana"}, {E::Tomato, "Tomato"}, {E::Cherry, "Cherry"}, {E::Rocket, "Rocket"},
        {E::Mirror, "Mirror"}, {E::Flower, "Flower"}, {E::Cookie, "Cookie"}, {E::Chicken, "Chicken"},
        {E::Octopus, "Octopus"}, {E::Raccoon, "Raccoon"}, {E::Avocado, "Avocado"}, {E::Pumpkin, "Pumpkin"},
        {E::Tractor, "Tractor"}, {E::Rainbow, "Rainbow"}, {E::Elephant, "Elephant"},
        {E::Kangaroo, "Kangaroo"}, {E::Dinosaur, "Dinosaur"}, {E::Cucumber, "Cucumber"},
        {E::Pineapple, "Pineapple"}, {E::Mountain, "Mountain"}, {E::Butterfly, "Butterfly"},
        {E::Alligator, "Alligator"}, {E::Porcupine, "Porcupine"}, {E::Submarine, "Submarine"},
        {E::Rhinoceros, "Rhinoceros"}, {E::Orangutan, "Orangutan"}, {E::Grapefruit, "Grapefruit"},
        {E::Watermelon, "Watermelon"}, {E::Helicopter, "Helicopter"},
    }};
};
