// The coloring book's content: its pictures (assets/activities/coloring/Drawings.json) and
// its palette of plain colours and effects (assets/activities/coloring/Palette.json).
//
//   auto drawings = ColoringDrawingsData::Load();
//   const DrawingData* picture = drawings->GetPaintingDataByIndex(0);
//   auto palette = ColoringPaletteData::Load();
//   for (const PaletteColorData& colour : palette->drawingColors) ...
//
// A picture's template is the asset "Drawing/<templateName>" (its regions, frame and hint).
// Pictures are numbered 0, 1, 2 ... without gaps; those of the second room come last.
// A missing or damaged asset is logged and reads as empty.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/GameLists.h"

namespace engine {
class Material;
}

enum class PaintingTools { Pencil = 0, Brush = 1, Bucket = 2 };
enum class PaletteTypes { Color = 0, Effect = 1 };

struct DrawingData {
    std::string templateName;
    int paintingIndex = 0;
    engine::PlaceholderLook drawingSprite;
    engine::PlaceholderLook frameSprite;
    bool isLockedByDefault = true;
    engine::Vector2 buttonSize{150.0f, 120.0f};
    engine::Vector2 positionOffset;
    RoomID drawingPlace = RoomID::Main;
};

class ColoringDrawingsData {
public:
    static constexpr const char* RESOURCE_PATH = "activities/coloring/Drawings";
    static constexpr const char* TEMPLATE_FOLDER = "Drawing/";

    std::vector<DrawingData> drawings;

    static std::shared_ptr<const ColoringDrawingsData> Load(const char* path = RESOURCE_PATH);
    // The first record with that painting index, or null.
    const DrawingData* GetPaintingDataByIndex(int index) const;
};

struct PaletteColorData {
    engine::Color color = engine::Color::White();
    bool isLocked = false;
};

struct PaletteEffectData : PaletteColorData {
    engine::Vector2 iconScale;
    engine::Vector2 iconOffset;
    // The drawing material: stamps painted with it carry its gradient.
    std::shared_ptr<engine::Material> material;
};

class ColoringPaletteData {
public:
    static constexpr const char* RESOURCE_PATH = "activities/coloring/Palette";

    std::vector<PaletteColorData> drawingColors;
    std::vector<PaletteEffectData> drawingEffects;

    static std::shared_ptr<const ColoringPaletteData> Load(const char* path = RESOURCE_PATH);
};
