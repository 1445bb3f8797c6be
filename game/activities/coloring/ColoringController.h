// ColoringController: the coloring book scene "Drawing". It shows the picture buttons,
// opens one picture per visit (paying coins or watching an ad for a locked one), paints
// with the pencil, the brush or the bucket into the regions' render textures through the
// draw camera, and leaves by Home (no file) or Done (the saver writes "Picture<index>.png"
// and the room of that picture shows it).
//
// Painting: a press picks the region under the finger and aims the draw camera (which
// never clears its target) at that region's texture; each held frame stamps a circle at
// the finger and a rectangle joining it to the previous point. The bucket grows one
// circle until it floods the region. Nine stamps are made once and reused in turn.
//
//   controller->OpenPicture(0);
//   controller->SetCurrentPaintingTool(PaintingTools::Brush);
//   controller->SetDrawColor(engine::Color::Red());
//   controller->RenderPainting();            // Done
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/activities/coloring/ColoringData.h"
#include "game/framework/Scenes.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class Material;
class ParticleSystem;
class Transform;
}  // namespace engine
class CoinsBar;
class CollectableStarButton;
class ColoringBackground;
class ColoringPart;
class ColoringSave;
class ColoringShape;
class ColoringUIController;
class MinigameWayHome;
class PictureDrawArea;
class RewardsData;
enum class MinigameSounds;

class ColoringController : public engine::Behaviour {
public:
    static constexpr int SHAPE_POOL_SIZE = 5;
    static constexpr int RECTANGLE_POOL_SIZE = 4;
    static constexpr int DRAW_TEXTURE_SIZE = 128;
    static constexpr float RAYCAST_DISTANCE = 20.0f;
    static constexpr float BUCKET_PARTICLES_Z_POS = -8.1f;
    static constexpr float PENCIL_DRAW_SIZE = 48.0f;
    static constexpr float BRUSH_DRAW_SIZE = 256.0f;
    static constexpr float BUCKET_FILL_TIME = 0.25f;
    static constexpr float LOOP_VOLUME = 0.17f;
    static constexpr float UNLOAD_DELAY = 0.1f;

    // --- set with the scene --------------------------------------------------------------
    engine::Color selectionTopColor = engine::Color::White();
    engine::Color selectionBottomColor = engine::Color::White();
    engine::Color drawingTopColor = engine::Color::White();
    engine::Color drawingBottomColor = engine::Color::White();
    std::shared_ptr<const ColoringDrawingsData> drawingsData;
    std::shared_ptr<const ColoringPaletteData> drawingColorsData;
    std::shared_ptr<const RewardsData> rewardsData;
    engine::Camera* gameCamera = nullptr;
    engine::Camera* drawCamera = nullptr;  // renders only the stamps, into the region's texture
    ColoringSave* saver = nullptr;
    ColoringUIController* uiController = nullptr;
    ColoringBackground* background = nullptr;
    CollectableStarButton* starButton = nullptr;
    CoinsBar* coinsBar = nullptr;
    engine::Transform* pictureParent = nullptr;
    engine::PlaceholderLook circleLook;     // 128 pixels wide at 100 pixels a unit
    engine::PlaceholderLook rectangleLook;  // pivot on its left edge
    engine::ParticleSystem* drawParticles = nullptr;
    std::vector<engine::ParticleSystem*> bucketParticles;
    engine::Transform* bucketParticlesParent = nullptr;

    // --- state ---------------------------------------------------------------------------
    int pictureIndex = -1;
    RoomID selectedDrawingRoom = RoomID::Main;
    bool isGamePlay = false;
    bool isShowingAd = false;
    bool usedHomeButton = false;
    PaintingTools currentTool = PaintingTools::Pencil;
    PaletteTypes currentPaletteType = PaletteTypes::Color;
    engine::Color drawColor = engine::Color::White();
    std::shared_ptr<engine::Material> drawMaterial;
    engine::Color materialColor = engine::Color::White();
    engine::Ref<PictureDrawArea> picture;

    engine::Vector2 lastDrawPos;
    bool wasDrawingLastFrame = false;
    float drawSize = PENCIL_DRAW_SIZE;
    float drawLengthBase = 100.0f;
    float rectLengthBase = 0.78125f;
    float drawParticlesZPos = 0.0f;
    SoundHandle coloringSound;
    MinigameSounds currentSound{};
    engine::Vector3 coloringShapeFillScale{45.0f, 45.0f, 45.0f};
    std::vector<ColoringShape*> circlePool;
    std::vector<ColoringShape*> rectanglePool;
    int circlePoolItetaror = 0;
    int rectanglePoolIterator = 0;

    ColoringController();
    ~ColoringController() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OpenPicture(int index);
    void OnDrawingOpen(int index) { OpenPicture(index); }
    void OnDrawingUnlock(int index);
    void UnlockDrawing(int index);
    void SetDrawColor(const engine::Color& colour);
    void SetDrawMaterial(std::shared_ptr<engine::Material> material, const engine::Color& colour);
    void SetPaletteType(PaletteTypes type);
    void SetCurrentPaintingTool(PaintingTools tool);
    void TryShowPaletteUnlockAd();
    void CollectStar();
    void GoToHome();
    void RenderPainting();
    void UnloadPicture();
    Scenes GetRoomScene() const;
    void Clear();
    void UpdateLayouts();

    // The painting machinery, driven by Update from the pointer (public for tests).
    void SetUpCameraForColoringPart(const engine::Vector3& screenPoint);
    void DrawUpdate(const engine::Vector3& screenPoint);
    void EndStroke();
    void SetDrawParticlesColor(const engine::Color& colour);
    void ResetShapePositions();
    // The scene the way home loads.
    Scenes LeaveTarget() const;
    bool Leaving() const;

private:
    ColoringShape* NextCircle();
    ColoringShape* NextRectangle();
    void PaintShape(ColoringShape& shape) const;
    void StopLoopSound();
    void LeaveScene();
    void ShowStarMarks();
    void BuildShapePools();
    engine::Routine FinishPainting(bool capture);

    std::unique_ptr<MinigameWayHome> wayHome_;
    bool leaving_ = false;
};
