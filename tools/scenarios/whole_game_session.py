#!/usr/bin/env python3
"""Writes tests/scenarios/whole_game_session.script from blocks of steps whose times count
from each block's start, so that a block can grow without retiming every later step.

    python3 tools/scenarios/whole_game_session.py tests/scenarios/whole_game_session.script

STOP=<block name> ends the script after that block (to try a new block's start quickly)."""
import os
import re
import sys

HEADER = """# The whole game in one seeded session, from a fresh install, through the game's own
# touches: the intro and start menu, the first egg hatched, fed and grown, the level gifts,
# the jumper and basketball played to a result, the restaurant map's first recipe served,
# the hourly coin gift after an hour away, a second egg bought in the shop, the developer
# console with its tabs (which also lays a fox's egg), the scientist and the fox hatched
# and grown, the second room through the door the grown fox opens, with its tutorial and
# the star egg it gives, grown in turn, pop-it, which the grown star opens, and a birthday
# party with the cake, the wardrobe's gift and dress-up, the coloring book, the jumper's
# toys with the bath, a bed and the teeth, the farmer grown from the console's egg, the
# garden's first visit planted, three hours on and harvested, the carrot cake it cooks
# eaten at the feeding chair, a postcard, the ladybug, dragon and butterfly grown, the
# mirror the ladybug brings with its face painted, the runner won with the dragon, an egg
# reward (the pexa's stickers collected on the restaurant map bring its egg), the merge
# game's tutorial won, the vacuum its win gives in the second room, the fox at the tea
# table, and the fox dressed in a cap and washed in the washing machine, its cap back.
# Steps that no touch can reach from a fresh install say why where they are.
# Each step ends with a screenshot (NN_name.png) and a check of its saved result.
"""

blocks = []
def block(name, length, steps, comment=None):
    blocks.append((name, length, steps, comment))

# --- 1. start menu, the first egg, its growth and the level gifts ----------------------------
block("first egg", 50, """
8.5 tap-object PlayButton
13 expect-scene MainRoom
13.2 screenshot 01_room.png
22 tap-object Egg
23.2 tap-object Egg
24.4 tap-object Egg
25.6 tap-object Egg
27 expect-object Newborn
27.2 screenshot 02_newborn.png
34 drag-object MilkBottle Newborn over 0.5
44.5 tap-object Newborn
46.5 expect-object GiftBox_ItemLevel0
46.5 expect-object GiftBox_ItemLevel1
47 tap-object GiftBox_ItemLevel0
48 tap-object GiftBox_ItemLevel1
49 expect-saved SortedItemUnlocked0 1
49 expect-saved SortedItemUnlocked1 1
49 expect-saved-field strawberryData LifeType 3
49.5 screenshot 03_adult_and_gifts.png
""")

# --- 2. the jumper, to its fall ------------------------------------------------------------------
block("jumper", 21, """
0 tap-object GamesButton
1.5 tap-object ButtonJumper
4 expect-scene Jumper
4 expect-saved Jumper_isPlayed 1
4.5 screenshot 04_jumper.png
9 tap-object RightButton
10 tap-object RightButton
11 tap-object RightButton
12 wait-log Jumper: the run fell
13.5 expect-object WatchAdPopup
14 tap-object CloseButton
15 expect-object LosePopup
15 screenshot 05_jumper_lost.png
15 expect-saved JumperHighscoreV2 3
15.5 tap-object LosePopupBackButton
20.5 expect-scene MainRoom
""")

# --- 3. basketball, to its first trophy ----------------------------------------------------------
block("basketball", 23, """
0 tap-object GamesButton
1.5 tap-object ButtonBasketball
4 expect-scene Basketball
8 expect-object Player1
8 screenshot 06_basketball.png
9 drag 113 237 198 555 over 1.5
16 expect-object WinPopup
16 screenshot 07_basketball_won.png
16 expect-saved trophie1owned 1
16 expect-saved BasketballHighscore 1
17 tap-object TrophyButton
22 expect-scene MainRoom
""")

# --- 4. the restaurant map's first recipe, an hour on the map ------------------------------------
block("restaurant", 36, """
0 tap-object GamesButton
1.5 drag 270 420 270 780 over 0.5
3.5 tap-object ButtonFood
7 expect-scene FoodGameMap
7 wait-log FoodGameMap: restaurant FastFood bought
7.2 screenshot 08_map_first_visit.png
7.5 tap-object InfoPopup
9 tap-object InfoPopup
10.5 expect-saved-field RestaurantLevelDataFastFood FoodUnlockedLevels [1]
10.5 screenshot 09_map_recipe.png
11 tap-object Recipe_Burger
14.5 expect-scene FastFood
15.5 tap-object Ingredient_BunBottom
16 tap-object Ingredient_Patty
16.5 tap-object Ingredient_BunTop
17 expect-log Order 1 served
20.5 tap-object Ingredient_BunBottom
21 tap-object Ingredient_Patty
21.5 tap-object Ingredient_BunTop
22 expect-log Order 2 served
25.5 tap-object Ingredient_BunBottom
26 tap-object Ingredient_Patty
26.5 tap-object Ingredient_BunTop
27 expect-log Order 3 served
30.5 wait-log Serving level won
30.5 screenshot 10_served.png
31 tap-object HomeButton
""")

block("map again", 14, """
4 expect-scene FoodGameMap
4 expect-saved-field RestaurantLevelDataFastFood FoodUnlockedLevels [2]
6 screenshot 11_map_point_lit.png
6.5 advance-clock 3700
7 tap-object HomeButton
12 expect-scene MainRoom
13 screenshot 12_room_hour_later.png
""")

# --- 5. the hourly coin gift and the shop's second egg -------------------------------------------
block("coin gift and shop", 16, """
0 expect-object GiftBox_Coins
1.5 screenshot 13_coin_gift.png
2 tap-object GiftBox_Coins
3.5 screenshot 14_coin_gift_popup.png
4 tap-object CollectButton
6 screenshot 14_coins_collected.png
6.5 tap-object ShopButton
7.5 expect-object ShopItem_scientist
7.7 screenshot 15_shop.png
8 tap-object ShopItem_scientist
9 expect-log ShopController: bought the egg of scientist
9 expect-saved AnimalId 2
9.5 screenshot 16_egg_bought.png
""")

# --- 6. the developer console: its tabs and the game's commands -----------------------------------
block("console", 16, """
0 tap 520 940
0.3 tap 520 940
0.6 tap 520 940
0.9 tap 520 940
1.2 tap 520 940
1.5 tap 520 940
1.8 tap 520 940
2.4 expect-object Input
2.5 text bibbles-console
2.6 key return
3.5 expect-object Console
3.5 expect-saved debug_console_enabled 1
4 tap-object Button-Logs
5 expect-object Tab-Logs
5.2 screenshot 17_console_logs.png
6 tap-object Button-General
7 expect-object Tab-General
7.2 screenshot 18_console_general.png
8 tap-object Button-Saved Data
9.2 screenshot 19_console_saved_data.png
10 tap-object Input
10.2 text help
10.4 key return
11.5 tap-object Button-Logs
12.5 screenshot 20_console_help.png
# No touch lays the fox's egg from a fresh install (the fox comes from the matching
# machine, later in the game), yet a grown fox opens the second room: the console lays it,
# and "hatch" readies it and the scientist's egg bought in the shop.
12.7 tap-object Input
12.8 text egg fox
12.9 key return
13 tap-object Input
13.1 text hatch
13.2 key return
13.3 tap-object Input
13.4 text close
13.5 key return
14 expect-saved debug_console_enabled 0
14.5 screenshot 21_room_after_console.png
""")

# --- 7. two more eggs from the console, hatched, fed and grown ---------------------------------
block("two more creatures", 100, """
# Outside the first-run tutorial a newborn drinks twice, napping a few seconds between;
# the scientist's egg lies at the room's left edge, behind the strawberry: the room is
# dragged (high, over the wall) to bring it on screen, and the strawberry carried aside.
-1.5 drag 100 800 450 800 over 0.5
-0.8 drag-object AnimalAdult 80 500 over 0.4
0 tap-object Egg
1.2 tap-object Egg
2.4 tap-object Egg
3.6 tap-object Egg
5 expect-object Newborn
7.5 screenshot 22_scientist_newborn.png
8 drag-object MilkBottle Newborn over 0.5
23 drag-object MilkBottle Newborn over 0.5
38.5 tap-object Newborn
42 expect-saved-field scientistData LifeType 3
42 screenshot 23_scientist_adult.png
# The fox's egg lies past the room's right edge: the room is dragged to bring it on screen.
42.3 drag 450 450 250 450 over 0.5
43 tap-object Egg
44.2 tap-object Egg
45.4 tap-object Egg
46.6 tap-object Egg
48 expect-object Newborn
52 drag-object MilkBottle Newborn over 0.5
67 drag-object MilkBottle Newborn over 0.5
82.5 tap-object Newborn
86 expect-saved-field foxData LifeType 3
86 screenshot 24_fox_adult.png
""")


# --- 8. the door opens for the grown fox: the second room and its tutorial ------------------------
block("second room", 56, """
# The door unlocks when the main room starts with a grown fox: a trip to the map and back.
0 tap-object GamesButton
1.5 drag 270 420 270 780 over 0.5
3.5 tap-object ButtonFood
7 expect-scene FoodGameMap
8 tap-object HomeButton
13 expect-scene MainRoom
14 wait-log RoomDoor: unlocked
14 expect-saved KitchenDoorState 2
# The room is dragged high, over the wall, where no creature is picked up.
14.5 drag 60 800 500 800 over 0.3
15.2 drag 60 800 500 800 over 0.3
15.9 drag 60 800 500 800 over 0.3
16.6 drag 60 800 500 800 over 0.3
17 screenshot 25_door_unlocked.png
# The door stands behind the jungle bed: tapped above it.
17.5 tap 282 540
18 expect-log RoomDoor: opens to SecondRoom
24 expect-scene SecondRoom
28 screenshot 26_second_room.png
29 tap-object ShopButton
30 expect-object TutorialShop
30.2 screenshot 27_tutorial_shop.png
# The strawberry at the door asks for each of the other two creatures in turn, each
# brought from the shop.
30.4 tap-object TutorialShopButton1
34 tap-object ShopButton
35 tap-object TutorialShopButton2
50 expect-saved TeleportingTutorialComplete 1
50 expect-saved-field starData Type 7
50.2 screenshot 28_tutorial_done.png
""")

# --- 9. the star egg the tutorial gave, and pop-it ---------------------------------------------
block("star and pop-it", 70, """
# The star egg lies past the second room's left edge: the room is dragged there first,
# high, over the wall (lower down the finger would pick up the fox).
0.3 drag 100 800 500 800 over 0.5
1 tap-object Egg
2.2 tap-object Egg
3.4 tap-object Egg
4.6 tap-object Egg
6 expect-object Newborn
9 drag-object MilkBottle Newborn over 0.5
28 drag-object MilkBottle Newborn over 0.5
43.5 tap-object Newborn
47 expect-saved-field starData LifeType 3
47 screenshot 29_star_adult.png
# The grown star opens pop-it in the games popup.
48 tap-object GamesButton
49.5 drag 270 420 270 780 over 0.5
51 screenshot 30_games_popup.png
51.5 tap-object ButtonPopIt
55.5 expect-scene PopIt
56 tap-object PopItButton_Cat
57.5 expect-object PopIt_Cat
57.8 tap-object Bubble0_0
58.1 tap-object Bubble0_1
58.4 tap-object Bubble0_2
59 tap-object Bubble1_0
59.3 tap-object Bubble1_1
59.6 tap-object Bubble1_2
60 screenshot 31_popit_done.png
60.5 expect-saved NEW_POP_IT 0
63 tap-object ExitButton
68 expect-scene MainRoom
68.5 screenshot 32_back_in_the_room.png
""")


# --- 10. a birthday party -------------------------------------------------------------------------
block("birthday", 40, """
# The birthday cake comes to the food tray on a creature's birthday, days into the game:
# the console's "cake" brings it now.
0 tap 520 940
0.3 tap 520 940
0.6 tap 520 940
0.9 tap 520 940
1.2 tap 520 940
1.5 tap 520 940
1.8 tap 520 940
2.5 tap-object Input
2.6 text bibbles-console
2.7 key return
3.5 tap-object Input
3.6 text cake
3.7 key return
4.5 tap-object Input
4.6 text close
4.7 key return
5.5 expect-object BirthdayCake
5.5 screenshot 33_birthday_cake.png
6 drag-object BirthdayCake 414 330 over 1
14 wait-log birthday move complete
32 wait-log eat complete
34 screenshot 34_party.png
36 tap-object ActivityExitButton
38 expect-log birthday ended
38.5 screenshot 35_after_party.png
""")

# --- 11. the wardrobe's gift and dress-up --------------------------------------------------------
block("dress-up", 40, """
# The wardrobe came as a gift box at the second adult; it waits at the room's left end.
# The room is dragged high, over the wall (lower down the finger lands on creatures and
# barely moves it).
0 drag 60 800 500 800 over 0.4
0.8 drag 60 800 500 800 over 0.4
1.6 screenshot 36_wardrobe_gift.png
2 tap-object GiftBox_Wardrobe
5 expect-object WardrobeUnlocked
5 screenshot 37_wardrobe.png
6 tap-object GamesButton
7 tap-object TabActivities
8.5 tap-object ButtonDressUp
9.5 expect-object PickerPlay
9.6 screenshot 38_picker.png
10 tap-object PickerPlay
11 expect-saved DressUp_isPlayed 1
12 wait-log Music track: DressUp
17 expect-scene DressUp
17.1 screenshot 39_dressup.png
17.5 tap-object ClothType_Hats
18.5 tap-object Cloth_tiara_silver
20 screenshot 40_dressup_tiara.png
20 expect-saved UnlockedClothes {\\"Tiara\\":[\\"tiara_silver\\"]}
20 expect-saved Coins 110
21 tap-object HomeButton
31 expect-scene MainRoom
32 expect-saved AnimalClothes {\\"scientist\\":{\\"Tiara\\":\\"tiara_silver\\"}}
32 screenshot 41_room_dressed.png
""")

# The console's hot spot counts presses in the top right corner; a press elsewhere first
# starts the count afresh (a Done button in that corner may have counted one).
def shift(by, steps):
    """The steps, each moved `by` seconds later (comments kept)."""
    out = []
    for raw in steps.strip("\n").split("\n"):
        if raw.startswith("#") or not raw.strip():
            out.append(raw)
            continue
        t, rest = raw.split(" ", 1)
        out.append("%g %s" % (round(by + float(t), 3), rest))
    return "\n".join(out) + "\n"

CONSOLE_OPEN = """-0.3 tap 270 40
0 tap 520 940
0.3 tap 520 940
0.6 tap 520 940
0.9 tap 520 940
1.2 tap 520 940
1.5 tap 520 940
1.8 tap 520 940
2.5 tap-object Input
2.6 text bibbles-console
2.7 key return
"""

def console(at, *commands):
    """Steps that open the developer console at `at`, run the commands and close it."""
    out = []
    for raw in CONSOLE_OPEN.strip().split("\n"):
        t, rest = raw.split(" ", 1)
        out.append("%g %s" % (at + float(t), rest))
    t = at + 3.5
    for command in list(commands) + ["close"]:
        out += ["%g tap-object Input" % t, "%g text %s" % (t + 0.1, command), "%g key return" % (t + 0.2)]
        t += 1
    return "\n".join(out) + "\n"

# --- 12. the coloring book, which the grown scientist opens ------------------------------------
block("coloring", 30, """
0 tap-object GamesButton
1.5 tap-object ButtonDrawing
5 expect-scene Drawing
5 expect-saved Drawing_isPlayed 1
5.5 tap-object PictureButton0
6.5 expect-log Coloring: picture 0 opened
7 tap-object BrushButton
7.5 drag 200 735 410 735 over 0.6
9 screenshot 42_coloring.png
10 tap-object DoneButton
12 expect-log ColoringSave: Picture0.png written
12 expect-file Picture0.png PNG
18 expect-scene MainRoom
20 screenshot 43_room_painting.png
""")

# --- 13. the jumper's toys: the bath, the sink and a bed -------------------------------------------
block("toys", 91, """
# The room's toys come one a jumper level, two dozen levels in: the console's "unlocktoys"
# brings them all (the room reloads).
""" + console(0, "unlocktoys") + """
7 expect-saved SortedItemUnlocked15 1
7 expect-saved SortedItemUnlocked22 1
12 expect-scene MainRoom
12.5 screenshot 44_toys.png
13 tap-object GamesButton
14.5 tap-object TabActivities
16 screenshot 45_games_activities.png
16.5 tap-object ButtonBath
# Four creatures are free to go: the picker asks who plays, and the strawberry is chosen.
17.5 tap-object PickerPrevious
18.5 tap-object PickerPlay
22 expect-log the Bath activity starts
22 expect-saved Bath_isPlayed 1
22.5 screenshot 46_bath.png
# The bath bomb is bought (three for 10 coins) as it is picked up; one goes into the tub.
23 drag-object BathItem1 Bathtub over 0.6
27.5 expect-log Bath: the water turns Purple
27.5 expect-saved BathBombPink_bath 2
27.5 expect-saved Coins 100
27.6 screenshot 47_bath_bomb.png
28 tap-object ActivityExitButton
30 expect-log the Bath activity ends
# The bathed strawberry steps out beside the elephant bed: carried into it, it sleeps.
30.5 drag 400 600 250 600 over 0.3
31.2 drag-object AnimalAdult Bed5 over 0.5
33 screenshot 48_bed.png
33 expect-saved-field ElephantBedData Seats.0.AnimalType 1
33 expect-saved-field ElephantBedData Seats.0.IsActive true
33 expect-saved-field ElephantBedData Seats.0.IsSelfEquiped false
34 tap-object GamesButton
35.5 tap-object TabActivities
37.5 tap-object ButtonTeeth
39 expect-saved Teeth_isPlayed 1
40 wait-log Music track: TeethCleaning
41 expect-scene TeethCleaning
42 screenshot 48_teeth_tools.png
42.5 tap-object Simple
43.5 tap-object Mint
45.1 drag-object Mint 398 720 over 2.0
48.7 drag 350 512 90 512 over 4.0
53 screenshot 49_teeth_brushed.png
63.5 expect-object TeethGerm
63.6 tap-object TeethGerm
66.1 tap-object TeethGerm
68.6 tap-object TeethGerm
69 expect-saved FirstTimeTeethCleaning 1
73.5 screenshot 50_teeth_splash.png
75.5 drag 100 300 400 700 over 1.0
89.5 expect-scene MainRoom
90 screenshot 51_room_after_teeth.png
""")

# --- 14. four more creatures from the console, hatched, fed and grown ---------------------------
# A press where the egg shows picks up whatever creature stands in front of it; on the bare
# egg it is a tap, and the egg counts one tap a second. Four presses less than a second
# apart clear the egg of a crowd and count at most one tap; the first tap follows within
# the second, so that by it exactly one has counted, and three more hatch the egg.
CLEAR_EGG = """# Whatever stands in front of the egg is picked up where the egg shows and carried off
# to the left; then four taps, one counted a second.
6.6 drag-object Egg 120 330 over 0.2
6.85 drag-object Egg 120 330 over 0.2
7.1 drag-object Egg 120 330 over 0.2
7.35 drag-object Egg 120 330 over 0.1
7.5 tap-object Egg
8.7 tap-object Egg
9.9 tap-object Egg
11.1 tap-object Egg
"""

def grow(kind, first=False, taps=0, aside=None, move="6 drag 200 800 350 800 over 0.3",
         feed_aside=""):
    """A block that lays the kind's egg from the console, hatches it with taps, feeds the
    newborn twice and grows it; `move` shifts the view a little so that the creatures
    carried aside land clear of the open door, `aside` holds the steps (from 6.6 s) that
    clear the egg of creatures, `feed_aside` the steps (from 15 s) that clear the newborn
    before the bottle comes."""
    aside = CLEAR_EGG if aside is None else aside
    why = ""
    if first:
        why = """# The later kinds come from the shop one at a time, many coins apart, long after a first
# session: the console lays their eggs.
"""
    block(kind, 55, why + console(0, "egg " + kind, "hatch") + """
# The egg is laid at the first free egg spot, the view brought to it; the view moves a
# little, and grown creatures standing in front of the egg are carried aside.
%(move)s
6.5 screenshot 54_%(kind)s_egg.png
%(aside)s%(taps)s
15 expect-object Newborn
15 screenshot 55_%(kind)s_newborn.png
%(feed_aside)s# Outside the first-run tutorial a newborn drinks twice, napping a few seconds between.
18 drag-object MilkBottle Newborn over 0.5
33 drag-object MilkBottle Newborn over 0.5
48.5 tap-object Newborn
52 expect-saved-field %(kind)sData LifeType 3
52 screenshot 56_%(kind)s_adult.png
""" % {"kind": kind, "move": move, "aside": aside, "feed_aside": feed_aside, "taps": "\n".join("%g tap-object Egg" % (13.6 - 1.2 * (taps - 1 - i)) for i in range(taps))})

# The star stands in front of the newborn; it is carried off before the bottle comes.
grow("farmer", first=True, feed_aside="16 drag 490 380 330 450 over 0.3\n")

# --- 15. the garden: the grown farmer brings the greenhouse, the room shows it ----------------
block("garden", 56, """
# The room shows the greenhouse the farmer brought, at its left end (the jumper's last toy,
# far to the right, is a greenhouse too): tapped where it stands.
0 screenshot 57_greenhouse.png
0.5 tap 230 280
3 expect-scene Gardening
3 expect-saved GardeningCurrentTutorialStep 0
4 screenshot 57_garden.png
4.5 tap-object GardeningHole_0
5.5 tap-object Seed_carrot
7 expect-log Garden: planted carrot
7 expect-saved GardeningCurrentTutorialStep 2
7.5 tap-object GardeningPlant_0
8.5 expect-object Tool_WateringCan
9 tap-object Tool_WateringCan
10 expect-saved WateringCan_gardeningTool 2
10.5 screenshot 58_garden_watered.png
# The carrot takes ten minutes, and the tutorial keeps the child in the garden (its Home
# button waits for the harvest): the room's deep link leaves, hours pass on the clock and
# the garden's link opens it again.
11 open-url babies://deeplink/open?sceneName=MainRoom
16 expect-scene MainRoom
16.5 advance-clock 10800
17 open-url babies://deeplink/open?sceneName=Gardening
20 expect-scene Gardening
20.5 screenshot 59_garden_ripe.png
21 tap-object GardeningPlant_0
23 expect-log Garden: harvested carrot
23 expect-saved GardeningPlantAmount_carrot 2
24 tap-object RecipesButton
25.5 expect-object CraftButton_CarrotCake
26 tap-object CraftButton_CarrotCake
28 expect-log Garden: cooked CarrotCake
28 expect-saved CarrotCake_foodItem 2
28 expect-saved IsGardeningTutorialFinished 1
28 screenshot 60_garden_cooked.png
29 tap-object RecipesCloseButton
30 tap-object HomeButton
# With food cooked, Home asks to feed the creatures: Feed leads to the feeding chair.
31.5 expect-object LinkConfirmButton
31.6 screenshot 61_garden_feed.png
32 tap-object LinkConfirmButton
37 expect-scene MainRoom
37 expect-saved-field GardeningSpot_0 type 12
# Four adults and more: the picker asks who eats; the farmer is one to the right.
40 expect-object PickerPlay
40 screenshot 62_feeding_picker.png
40.5 tap-object PickerNext
41.5 tap-object PickerPlay
42 expect-log BabySelectionManager: farmer goes to
46 expect-log the FeedingChair activity starts
46 expect-saved Eating_isPlayed 1
46 expect-object FeedingItem_CarrotCake
46.5 screenshot 63_feeding_chair.png
47 drag-object FeedingItem_CarrotCake AnimalAdult over 0.6
48.5 expect-log ToyFeedingChair: the creature eats CarrotCake
50.5 expect-saved CarrotCake_foodItem 1
50.5 screenshot 64_fed.png
51 tap-object ActivityExitButton
53 expect-log the FeedingChair activity ends
""")

# --- 16. postcards, which the grown farmer opens -------------------------------------------------
block("postcards", 30, """
0 tap-object GamesButton
1.2 drag 270 420 270 520 over 0.5
3 tap-object ButtonPostcard
6 expect-scene Masks
6 expect-saved Postcard_isPlayed 1
6.5 screenshot 66_postcard_grid.png
7 tap-object AnimalCell0
9.5 expect-object SelectedAnimal
10 tap-object MaskButton_0
10.5 expect-log Postcard: mask 0 is worn
11 tap-object DoneButton
13 tap-object StickerButton_0
13.8 expect-object Sticker_0
14 screenshot 67_postcard_decorated.png
14.5 tap-object DoneButton
21.5 expect-scene MainRoom
21.5 expect-log Postcard: wrote Hatstrawberry.png
21.5 expect-file Hatstrawberry.png PNG
22 screenshot 68_room_after_postcard.png
""")


# --- 17. the ladybug, dragon and butterfly ------------------------------------------------------
# The room is dragged high, over the wall, where no creature is picked up.
for kind in ("ladybug", "dragon", "butterfly"):
    grow(kind)

# --- 18. the mirror the grown ladybug brings, and face paint ------------------------------------
def to_left_end(at):
    """Drags that bring the room to its left end, where the view stops wherever it started:
    high, over the wall, where no creature is picked up."""
    return "".join("%g drag 60 800 500 800 over 0.3\n" % (at + 0.5 * i) for i in range(22))

block("face paint", 72, """
# The ladybug's growth brought the mirror's gift box near the room's left end: the room is
# dragged to its end and one drag back.
""" + to_left_end(0) + """11.2 drag 450 800 10 800 over 0.3
12.2 expect-object GiftBox_MakeUpMirror
12.2 screenshot 80_mirror_gift.png
12.5 tap-object GiftBox_MakeUpMirror
13.5 expect-saved MakeUpMirror 1
13.5 expect-object MakeUpMirror
14 screenshot 81_mirror.png
""" + shift(12, """
# With the mirror in the room the games popup's face paint entry opens; more than three
# adults: the picker asks who plays, and the ladybug is two to the left.
3 tap-object GamesButton
4.5 tap-object TabActivities
6.5 tap-object ButtonMakeUp
7.5 expect-object PickerPlay
8 tap-object PickerPrevious
9 tap-object PickerPrevious
10 screenshot 82_facepaint_picker.png
10.5 tap-object PickerPlay
11 expect-saved MakeUp_isPlayed 1
16 expect-scene MakeUp
16 expect-object MakeUpAnimal
16.5 tap-object TypeButton_Blush
18 screenshot 83_facepaint.png
18.5 drag-object MakeUpTool0 170 487 200 475 170 487 200 475 170 487 200 475 170 487 200 475 170 487 200 475 170 487 200 475 170 487 over 1.2
20.0 drag-object MakeUpTool0 170 487 200 475 170 487 200 475 170 487 200 475 170 487 200 475 170 487 200 475 170 487 200 475 170 487 over 1.2
23.3 wait-log the Left Main area is painted
24.3 drag-object MakeUpTool0 370 487 400 475 370 487 400 475 370 487 400 475 370 487 400 475 370 487 400 475 370 487 400 475 370 487 over 1.2
25.8 drag-object MakeUpTool0 370 487 400 475 370 487 400 475 370 487 400 475 370 487 400 475 370 487 400 475 370 487 400 475 370 487 over 1.2
29.1 wait-log MakeUp: Blush blush_rose is on
30 screenshot 84_blush_on.png
30.5 tap-object HomeButton
30.6 expect-saved AnimalMakeUp {\\"ladybug\\":{\\"Blush\\":\\"blush_rose\\"}}
35 expect-scene MainRoom
36 screenshot 85_room_after_face_paint.png
"""))


# --- 19. the runner, which the grown dragon opens ----------------------------------------------
block("runner", 60, """
0 tap-object GamesButton
1.5 drag 270 420 270 780 over 0.5
3.5 tap-object ButtonRunner
# More than three adults: the picker asks who rides; the dragon is four to the right.
4.5 expect-object RunnerSelectionPopup
5 tap-object RunnerSelectionNext
5.8 tap-object RunnerSelectionNext
6.6 tap-object RunnerSelectionNext
7.4 tap-object RunnerSelectionNext
8.2 screenshot 87_runner_picker.png
8.5 tap-object RunnerSelectionPlay
9 wait-log Runner: dragon rides the level "minigames/runner/levels/EasierLevel"
9 expect-saved Runner_isPlayed 1
10 expect-scene Runner
# Seeded, the meadow comes first: a bar to duck under, then a crate to jump, and the
# balloon floats through the clouds to the finish.
11 screenshot 88_runner.png
11.6 hold 90 90 1.2
15.6 tap-object JumpButton
24 wait-log Runner: won with score 92
24.2 expect-log Runner: crossed the finish with 22 coins
24.2 expect-object WinPopup
24.2 screenshot 89_runner_won.png
24.2 expect-saved HasShaker_dragon 1
24.2 expect-saved RunnerScore 92
24.4 expect-saved Coins 184
24.5 tap-object WinPopupCloseButton
30 expect-scene MainRoom
30.5 screenshot 90_room_after_runner.png
""")

# --- 20. an egg reward: the pexa's stickers on the restaurant map ----------------------------------
block("egg reward", 40, """
# The map's first visit bought the Fast Food restaurant, which readied the pexa's egg box
# there: opened, it unlocks the pexa's egg and brings out its three stickers.
0 tap-object GamesButton
1.5 drag 270 420 270 780 over 0.5
3.5 tap-object ButtonFood
7 expect-scene FoodGameMap
8 screenshot 91_map_egg_box.png
8.5 expect-object GiftBox_pexa
9 tap-object GiftBox_pexa
10 expect-saved-field EggRewardAnimalDatapexa IsEggUnlocked true
10 expect-object InfoPopup
10.2 screenshot 92_pexa_unlocked.png
10.5 tap-object InfoPopup
12.5 expect-object Sticker_pexa_0
12.6 screenshot 93_pexa_stickers.png
13 tap-object Sticker_pexa_0
14.5 tap-object Sticker_pexa_1
16 tap-object Sticker_pexa_2
18 expect-saved-field EggRewardAnimalDatapexa CollectedStickers [true,true,true]
19 tap-object HomeButton
25 expect-scene MainRoom
26 expect-saved-field pexaData Type 28
26 screenshot 94_pexa_egg.png
""")

# --- 21. the merge game, which the grown butterfly opens --------------------------------------
block("merge", 48, """
# The first visit is the tutorial (level 0), whose goal is the pirate: a hand points at
# each step. Two eggs hatched and merged, the obstacle that comes broken and the scientist
# moved to the freed platform, two more eggs make a second scientist, the two a moon.
0 tap-object GamesButton
1.5 drag 270 420 270 780 over 0.5
3.5 tap-object ButtonMerge
7 expect-scene MergeMinigame
7 expect-saved Merge_isPlayed 1
7 expect-log Merge: level 0, mode Tutorial
7.2 screenshot 95_merge_tutorial.png
8 tap-object MergeEgg0
8.3 tap-object MergeEgg0
8.6 tap-object MergeEgg0
8.9 tap-object MergeEgg0
9.2 tap-object MergeEgg0
9.5 expect-log Merge: tutorial step FirstMerge
11.5 tap-object MergeEgg1
11.8 tap-object MergeEgg1
12.1 tap-object MergeEgg1
12.4 tap-object MergeEgg1
12.7 tap-object MergeEgg1
14 screenshot 96_merge_drag_hint.png
14.5 drag-object MergeCreature1 MergeCreature0 over 0.5
15.5 expect-log Merge: tutorial step ObstacleSpawned
17.5 tap-object MergeObstacle2
17.8 tap-object MergeObstacle2
18.5 screenshot 97_merge_rescue_hint.png
19 drag-object MergeCreature0 MergePlatform2 over 0.5
20 expect-log Merge: tutorial step ObstacleDestroyed
22 tap-object MergeEgg1
22.3 tap-object MergeEgg1
22.6 tap-object MergeEgg1
22.9 tap-object MergeEgg1
23.2 tap-object MergeEgg1
25 tap-object MergeEgg0
25.3 tap-object MergeEgg0
25.6 tap-object MergeEgg0
25.9 tap-object MergeEgg0
26.2 tap-object MergeEgg0
28 drag-object MergeCreature0 MergeCreature1 over 0.5
30 drag-object MergeCreature1 MergeCreature2 over 0.5
# The tutorial's power-up lifts the moon to the pirate, the level's goal.
34 tap-object MergePowerUp3
36 expect-log Merge: made pirate (level 3)
36 wait-log Merge: level 0 won
# The gift box it brings opens the win popup by itself: level 0's clothes and a gift for
# the second room.
39 expect-object WinPopup
39.2 screenshot 99_merge_won.png
39.2 expect-saved MergeMinigameLevel 1
39.2 expect-saved MergesHighscores 15
39.2 expect-saved UnlockedClothes {\\"Tiara\\":[\\"tiara_silver\\"],\\"Hat\\":[\\"tophat_black\\"],\\"Glasses\\":[\\"glasses_heart\\"]}
39.5 tap-object WinHomeButton
46 expect-scene MainRoom
46.5 screenshot 99_room_after_merge.png
""")

# --- 22. the second room's toys: the vacuum the merge game gave, the kitchen -------------------
def to_door(at, shot=None):
    """The main room dragged to its left end, then six drags back to the door (tapped at its
    top, above the creatures that pass in front, after the screenshot `shot` if given): the
    second room. The drags start left of the food tray's column."""
    return to_left_end(at) + "".join("%g drag 450 800 10 800 over 0.3\n" % (at + 11.5 + i) for i in range(6)) + \
        ("%g screenshot %s\n" % (at + 17, shot) if shot else "") + "%g tap 264 560\n" % (at + 17.5)

# The merge game's level 0 gave the vacuum's gift box, which waits by the second room's
# door; the vacuum drives about by itself. (The kitchen stays shut: its gift box, which the
# second room's tutorial brought, opens to nothing, "Tried spawning kitchen but its
# disabled"; the room loads the kitchen only once it is claimed, and only a loaded kitchen
# claims it.)
block("second room toys", 30, to_door(0, "99_door.png") + """
23.5 expect-scene SecondRoom
24 expect-object GiftBox_ItemLevel0
24 screenshot 99_vacuum_gift.png
24.5 tap-object GiftBox_ItemLevel0
26 expect-object VacuumCleaner
26 expect-saved MergeUnlockedItem0 1
28 screenshot 99_vacuum.png
""")

# --- 23. the second room's tea table and washing machine --------------------------------------
# The merge game's other toys come one a level, far past one session: the console's
# "unlockmerge" brings them all (the room reloads), the tea table and the washing machine
# among them. The room is dragged along past the washing machine to the tea table; the fox
# that stands near it is picked up where it stands and carried toward the table, the room
# dragged on (along the floor) and then onto a seat, where it sits down to its tea while the teapot puffs.
block("tea table", 40, console(0, "unlockmerge") + """
6 expect-saved MergeUnlockedItem2 1
6 expect-saved MergeUnlockedItem4 1
8 expect-scene SecondRoom
9 screenshot 99_merge_toys.png
9.5 drag 60 800 500 800 over 0.3
10.5 drag 60 800 500 800 over 0.3
11.5 drag 60 800 500 800 over 0.3
12.5 drag 60 800 500 800 over 0.3
14 expect-object WashingMachine
14 screenshot 99_washing_machine.png
14.5 drag 60 800 500 800 over 0.3
15.3 drag 60 800 500 800 over 0.3
16.1 drag 60 800 260 800 over 0.3
16.8 drag-object AnimalAdult 380 450 over 0.4
18 drag 450 800 250 800 over 0.3
18.7 expect-object TeaTableSeat0
18.8 drag-object AnimalAdult TeaTableSeat0 over 0.6
21 expect-log a creature sits down to its tea
22 screenshot 99_tea_table.png
""")


# --- 24. the washing machine: the fox in its cap washed ---------------------------------------
# Only washable clothes come off in the machine (the scientist's tiara would stay on), so the
# fox is dressed first: the second room's games popup has no wardrobe to fill, and the
# picker's choice (the fox, three to the left) goes to the dress-up scene, which comes home
# to the main room; through the door again the fox, in its red cap, is back where it sat (the
# vacuum that wanders the room may carry it off, sweeping up what the creatures dropped for a
# coin a piece: the skip is checked by what it pays, not by the coins left).
# The washer stands back toward the door: the room is dragged back there (over the wall,
# below the food tray) most of the way it was dragged from it, the egg shop's button for the grown fox brings it into the view, and it is put on
# the washer. Off comes the cap and into the drum, a tap starts the wash (30 s and a minute
# for the cap), a tap on the countdown offers the skip for 30 coins (no rewarded ads here), and
# after the skip the fox jumps off and a tap on the machine gives its cap back.
block("washing machine", 100, """
0 tap-object GamesButton
1.5 tap-object TabActivities
3 tap-object ButtonDressUp
4 expect-object PickerPlay
5 tap-object PickerPrevious
5.8 tap-object PickerPrevious
6.6 tap-object PickerPrevious
7.5 screenshot 99_fox_picked.png
8 tap-object PickerPlay
8.5 expect-log fox goes to the DressUp scene
15 expect-scene DressUp
16 tap-object ClothType_Hats
17 tap-object Cloth_cap_red
18.5 screenshot 99_fox_cap.png
19 tap-object HomeButton
29 expect-scene MainRoom
29 expect-saved-field AnimalClothes fox.Hat cap_red
""" + to_door(30) + """54 expect-scene SecondRoom
55 drag 60 800 500 800 over 0.3
56 drag 60 800 500 800 over 0.3
57 drag 60 800 500 800 over 0.3
58 drag 60 800 500 800 over 0.3
60 drag 60 800 500 800 over 0.3
61 drag 60 800 360 800 over 0.3
62 screenshot 99_fox_at_tea.png
62.5 drag 260 560 60 560 over 0.3
63.3 drag 500 560 60 560 over 0.3
66 expect-object WashingMachine
66.5 tap-object ShopButton
68 tap-object ShopItem_fox
70 expect-log fox
70.5 drag-object AnimalAdult WashingMachine over 1
75 screenshot 99_washing_loading.png
78.5 tap-object WashingMachine
81 expect-log WashingMachine: washing the fox for 90 s
81 expect-saved WashingAnimal 11
81 expect-saved WashingMachineWorkDuration 90
81 expect-saved WashingMachineStartTime
81 expect-saved WashingMachineWorkEnd
81.5 screenshot 99_washing_countdown.png
83 tap-object RoomItems/Timer
84 expect-object CoinsButton
84 screenshot 99_washing_skip.png
84.5 tap-object CoinsButton
85.5 expect-log WashingMachine: the wash is skipped
85.5 expect-log Coins popup: paid 30 coins
90 expect-log WashingMachine: the wash is over
93 tap-object WashingMachine
94 expect-log WashingMachine: the fox has its clothes back
94 expect-saved-field AnimalClothes fox.Hat cap_red
94.5 drag 100 750 300 750 over 0.3
95.5 screenshot 99_washed.png
""")

def main(out):
    lines = [HEADER.rstrip("\n")]
    t = 0.0
    shots = 0
    problems = []
    for name, length, steps, comment in blocks:
        last = float("-inf")
        # One finger plays the steps in a window (the X pointer): a touch that starts
        # while the one before is still down would be lost there.
        finger_free, finger_step = float("-inf"), None
        lines.append("")
        lines.append("# --- " + name + " (from " + ("%g" % t) + " s)")
        if comment:
            for c in comment.strip().split("\n"):
                lines.append("# " + c)
        for raw in steps.strip().split("\n"):
            raw = raw.strip()
            if not raw:
                continue
            if raw.startswith("#"):
                lines.append(raw)
                continue
            at, rest = raw.split(" ", 1)
            # The script runs its lines in file order: a step timed before the one above
            # it would run late, and the player warns about it at every run.
            if float(at) < last:
                problems.append("block '%s': '%s' is timed before the step above it (%g s)" % (name, raw, last))
            if float(at) > length:
                problems.append("block '%s': '%s' lies past the block's %g s" % (name, raw, length))
            last = float(at)
            verb = rest.split(" ", 1)[0]
            if verb in ("tap", "tap-object", "drag", "drag-object", "hold"):
                if float(at) < finger_free:
                    problems.append("block '%s': '%s' starts while the finger of '%s' is still down" % (name, raw, finger_step))
                over = re.search(r" over ([0-9.]+)$", rest)
                held = float(rest.split()[-1]) if verb == "hold" else 0.0
                finger_free, finger_step = float(at) + (float(over.group(1)) if over else held), raw
            # Screenshots are numbered in the order they are taken.
            shot = re.match(r"screenshot \d+_(\S+)$", rest)
            if shot:
                shots += 1
                rest = "screenshot %02d_%s" % (shots, shot.group(1))
            lines.append("%g %s" % (round(t + float(at), 3), rest))
        t += length
        if os.environ.get("STOP") == name:
            break
    if problems:
        sys.exit("whole_game_session.py: " + "\n  ".join([""] + problems))
    lines.append("%g quit" % (t + 0.5))
    open(out, "w").write("\n".join(lines) + "\n")

main(sys.argv[1])
