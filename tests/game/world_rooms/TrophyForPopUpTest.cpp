/*
 * Checks how the trophy picture reacts to being switched on: it chooses a look by the saved trophy
 * level, or switches its own object off when there is nothing to show. Each case takes a fresh
 * inactive picture from Picture() and activates it, while the saved level and the stored flag
 * carry over from one case to the next.
 */
#include "game/world/rooms/TrophyForPopUp.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/framework/PlayerDataManager.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

class TrophyForPopUpTest : public DataLayerTest {
protected:
    TrophyForPopUp& Picture() {
        engine::GameObject* go = engine::ui::CreateUiObject("Trophy");
        // Inactive before the component is added, so activation finds the image and looks already
        // filled in.
        go->SetActive(false);
        auto* picture = go->AddComponent<TrophyForPopUp>();
        picture->trophy = go->AddComponent<engine::ui::Image>();
        // The green values 0.5, 0.7 and 0.85 all differ, so that channel alone identifies the
        // look.
        for (const auto& colour : {engine::Color(0.8f, 0.5f, 0.2f, 1), engine::Color(0.7f, 0.7f, 0.7f, 1),
                                   engine::Color(1.0f, 0.85f, 0.0f, 1)}) {
            engine::PlaceholderLook look;
            look.color = colour;
            picture->trophies.push_back(look);
        }
        return *picture;
    }
};

TEST_F(TrophyForPopUpTest, LevelZeroHidesAndTheTopLevelShowsOnceThenStaysHidden) {
    TrophyForPopUp& none = Picture();
    none.GetGameObject().SetActive(true);
    EXPECT_FALSE(none.GetGameObject().ActiveSelf());

    PlayerDataManager::Instance().SetTrophieLevel(3);
    TrophyForPopUp& top = Picture();
    top.GetGameObject().SetActive(true);
    EXPECT_TRUE(top.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(top.trophy->GetColor().g, 0.85f);  // the third picture
    EXPECT_EQ(Stored(TrophyForPopUp::ALL_TROPHIES_COLLECTED), "1");

    // Same level 3, but the flag stored by the previous picture now keeps this one hidden.
    TrophyForPopUp& again = Picture();
    again.GetGameObject().SetActive(true);
    EXPECT_FALSE(again.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace data_layer_test
